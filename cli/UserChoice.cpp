/*
 * Turns the user picked on the command line into an index in Palm Desktop's user table, or throws
 * CommandError saying why it cannot. An ID takes precedence over a name. Matches are collected
 * over the whole table instead of stopping at the first, since two users may share a name or an
 * ID, and such a tie is refused with a hint at another way to choose.
 */
#include "cli/UserChoice.h"

#include <string_view>
#include <vector>

#include "cli/CommandError.h"
#include "cli/Console.h"
#include "palmdesktop/UserByName.h"
#include "platform/Terminal.h"
#include "platform/TextEncoding.h"

namespace cli {

namespace {

std::string SeeUsers() {
    return " (see '" + std::string(kProgramName) + " users')";
}

// The indices of the users for which `matches(index)` holds.
template <typename Matches>
std::vector<int> UsersWhere(const palmdesktop::TUserData& users, Matches matches) {
    std::vector<int> found;
    for (int i = 0; i < users.GetUserCount(); ++i) {
        if (matches(i))
            found.push_back(i);
    }
    return found;
}

int ChooseByName(const palmdesktop::TUserData& users, const std::string& typed) {
    std::vector<std::string> names;
    // One entry per user in table order, so a position in this vector is also the user's index.
    // Table names and the typed name are both brought to UTF-8 before they are compared.
    for (int i = 0; i < users.GetUserCount(); ++i)
        names.push_back(platform::AnsiToUtf8(users.GetUserName(i)));
    const palmdesktop::UsersByName found =
        palmdesktop::FindUsersByName(names, platform::Utf16ToUtf8(platform::ArgumentToUtf16(typed)),
                                     palmdesktop::NameCase::kExactElseAnyCase);
    if (found.indices.size() == 1)
        return found.indices.front();
    // For a typed "Ann", two users called "Ann" end here; "ANN" and "ann" with no exact "Ann" set
    // anyCase and end in the next branch.
    if (found.indices.size() > 1 && !found.anyCase) {
        throw CommandError(std::to_string(found.indices.size()) +
                           " Palm Desktop users have this name; choose one with --user-id" +
                           SeeUsers());
    }
    if (found.indices.size() > 1) {
        throw CommandError("no Palm Desktop user has exactly this name, and " +
                           std::to_string(found.indices.size()) +
                           " differ from it only in case; give one exactly, or choose one with "
                           "--user-id" +
                           SeeUsers());
    }
    throw CommandError("no Palm Desktop user has this name" + SeeUsers());
}

int ChooseById(const palmdesktop::TUserData& users, std::uint16_t id) {
    const std::vector<int> found =
        UsersWhere(users, [&](int i) { return users.GetUserID(i) == id; });
    if (found.size() == 1)
        return found.front();
    if (found.size() > 1) {
        throw CommandError(std::to_string(found.size()) +
                           " Palm Desktop users have this ID; choose one with --user" + SeeUsers());
    }
    throw CommandError("no Palm Desktop user has this ID" + SeeUsers());
}

}  // namespace

std::string UserChoice::Subject() const {
    // Same precedence as in ChooseUser, so a message names the key that was really searched for.
    if (id)
        return "user ID " + std::to_string(*id);
    return name.value_or("");
}

int ChooseUser(const palmdesktop::TUserData& users, const UserChoice& choice) {
    if (choice.id)
        return ChooseById(users, *choice.id);
    return ChooseByName(users, choice.name.value_or(""));
}

}  // namespace cli
