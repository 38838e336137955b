// users: the Palm Desktop folder and its users (index, ID, name, folder), "*" marking the
// last user, read exactly as the window reads them; then J-Pilot's folder when there is one.
// With J-Pilot's folder but no Palm Desktop installation, J-Pilot's folder alone.
#pragma once

namespace cli {

// Returns the exit status.
int RunUsers();

}  // namespace cli
