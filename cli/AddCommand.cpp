#include "cli/AddCommand.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "cli/CommandError.h"
#include "cli/Console.h"
#include "cli/LogoFile.h"
#include "cli/MessageLog.h"
#include "cli/PalmDesktop.h"
#include "cli/TerminalText.h"
#include "logo/LogoDatabase.h"
#include "logo/LogoReader.h"
#include "logo/Picture.h"
#include "platform/FsPath.h"
#include "platform/TempFolder.h"

namespace cli {

namespace {

// The install folder InstallFile copies into, as Palm Desktop names it.
std::string InstallFolder(const palmdesktop::TUserData& users, int index) {
    return users.GetPath() + "\\" + users.GetUserDirectory(index) + "\\Install";
}

}  // namespace

int RunAdd(const std::string& file, const UserChoice& choice,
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
    int index = 0;
    try {
        index = ChooseUser(users, choice);
    } catch (const CommandError& error) {
        PrintError(choice.Subject(), error.what());
        return exit_code::kFailure;
    }

    try {
        std::string name = LogoFileName(file);
        std::string databaseName = logo::DatabaseFileName(name);
        platform::TempFolder folder;
        std::string database = platform::FromFsPath(platform::ToFsPath(folder.Path()) /
                                                    platform::ToFsPath(databaseName));
        logo::WriteLogoDatabase(database, reader.Kind(), reader.Buffers(), name, when);
        bool queued = users.InstallFile(index, database);
        messages.PrintPending();
        if (!queued) {
            throw CommandError("could not queue " + databaseName + " for " +
                               ForTerminal(users.GetUserName(index)).bytes + " in " +
                               ForTerminal(InstallFolder(users, index)).bytes);
        }
    } catch (const platform::TempFolderError& error) {
        // The system's temporary folder failed, not the logo.
        PrintError("temporary folder " + error.Folder(), error.what());
        return exit_code::kFailure;
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }
    return exit_code::kSuccess;
}

}  // namespace cli
