// Which user a typed name picks: the one rule behind the window's user box and the command
// line's --user. Names are compared as Unicode: the users of exactly that name, and, where the
// caller allows it and no name is exact, the users whose names differ from it only in case, by
// the system's rule (platform::SameUserNameInAnyCase).
// The window takes an exact name only (what its box shows); the command line also takes a
// name typed in another case, as long as it picks one user.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace palmdesktop {

enum class NameCase { kExact, kExactElseAnyCase };

struct UsersByName {
    std::vector<int> indices;  // the users picked, in the list's order; none when no name fits
    bool anyCase = false;      // picked by a name that differs only in case
};

// The users of `names` (UTF-8) that `typed` (UTF-8) picks under `rule`.
UsersByName FindUsersByName(const std::vector<std::string>& names, std::string_view typed,
                            NameCase rule);

}  // namespace palmdesktop
