// users: the Palm Desktop folder and its users (index, ID, name, folder), "*" marking the
// last user, read exactly as the window reads them.
#pragma once

namespace cli {

// Returns the exit status.
int RunUsers();

}  // namespace cli
