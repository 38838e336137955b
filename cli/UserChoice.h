// The Palm Desktop user that add queues for: named (--user NAME) or by ID (--user-id ID).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "palmdesktop/AutoInst.h"

namespace cli {

struct UserChoice {
    std::optional<std::string> name;  // as typed, in the terminal's encoding
    std::optional<std::uint16_t> id;

    // How the choice is named in messages: the name as typed, or "user ID 3".
    std::string Subject() const;
};

// The index of the chosen user. A name picks users by the window's rule, as Unicode, also
// taking a name in another case (palmdesktop/UserByName.h): the user of exactly that name;
// when there is none, the one user whose name differs only in case. Throws CommandError when
// no user matches, or when several match and the choice would be a guess.
int ChooseUser(const palmdesktop::TUserData& users, const UserChoice& choice);

}  // namespace cli
