#include "cli/AddCommand.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "cli/CommandError.h"
#include "cli/Console.h"
#include "cli/LogoFile.h"
#include "cli/MessageLog.h"
#include "cli/PalmDesktop.h"
#include "logo/LogoReader.h"
#include "logo/Picture.h"
#include "palmdesktop/AddToPalm.h"

namespace cli {

namespace {

inline constexpr int kNoUser = -1;

// The index of the user of exactly this name (case and all), or kNoUser.
int FindUser(const palmdesktop::TUserData& users, const std::string& name) {
    for (int i = 0; i < users.GetUserCount(); ++i) {
        if (users.GetUserName(i) == name)
            return i;
    }
    return kNoUser;
}

}  // namespace

int RunAdd(const std::string& file, const std::string& userName,
           std::chrono::system_clock::time_point when) {
    MessageLog messages;
    logo::Picture preview;
    logo::LogoReader reader(preview, messages, [](bool) {});
    try {
        LoadLogo(reader, messages, file);
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }

    std::unique_ptr<PalmDesktop> desktop;
    try {
        desktop = std::make_unique<PalmDesktop>(messages);
    } catch (const std::exception& error) {
        PrintError(kUsersFileName, error.what());
        return exit_code::kFailure;
    }
    // A box here means no Palm Desktop installation was found.
    if (messages.PrintPending())
        return exit_code::kFailure;
    palmdesktop::TUserData& users = desktop->Users();
    int index = FindUser(users, userName);
    if (index == kNoUser) {
        PrintError(userName, "no Palm Desktop user has this name (see '" +
                                 std::string(kProgramName) + " users')");
        return exit_code::kFailure;
    }

    try {
        palmdesktop::AddOutcome outcome = palmdesktop::AddToPalm(
            users, index, reader.Kind(), reader.Buffers(), LogoFileName(file), when);
        messages.PrintPending();
        if (!outcome.queued) {
            throw CommandError("could not queue " + outcome.databaseName + " for " + userName +
                               " in " + outcome.installFolder);
        }
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }
    return exit_code::kSuccess;
}

}  // namespace cli
