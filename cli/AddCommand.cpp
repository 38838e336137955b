#include "cli/AddCommand.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "cli/CommandError.h"
#include "cli/Console.h"
#include "cli/LogoFile.h"
#include "cli/MessageLog.h"
#include "cli/PalmDesktop.h"
#include "logo/LogoDatabase.h"
#include "logo/Logo.h"
#include "platform/FsPath.h"
#include "platform/TempFolder.h"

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

// The install folder InstallFile copies into, as Palm Desktop names it.
std::string InstallFolder(const palmdesktop::TUserData& users, int index) {
    return users.GetPath() + "\\" + users.GetUserDirectory(index) + "\\Install";
}

}  // namespace

int RunAdd(const std::string& file, const std::string& userName,
           std::chrono::system_clock::time_point when) {
    logo::Logo logo;
    try {
        logo = LoadLogo(file);
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }

    MessageLog messages;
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
        std::string name = LogoFileName(file);
        std::string databaseName = logo::DatabaseFileName(name);
        platform::TempFolder folder;
        std::string database = platform::FromFsPath(platform::ToFsPath(folder.Path()) /
                                                    platform::ToFsPath(databaseName));
        logo::WriteLogoDatabase(database, logo, name, when);
        bool queued = users.InstallFile(index, database);
        messages.PrintPending();
        if (!queued) {
            throw CommandError("could not queue " + databaseName + " for " + userName + " in " +
                               InstallFolder(users, index));
        }
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }
    return exit_code::kSuccess;
}

}  // namespace cli
