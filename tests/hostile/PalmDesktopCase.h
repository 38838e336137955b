// A Palm Desktop installation in a Wine prefix below a case's work folder, and what the
// program makes of it: the user directory that TUserData reads, and the install queue.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "palmdesktop/AutoInst.h"
#include "platform/RunError.h"
#include "platform/wine/WineFiles.h"
#include "platform/wine/WineRegistry.h"
#include "support/FileBytes.h"
#include "support/RecordingMessageBox.h"
#include "support/TempWinePrefix.h"

namespace hostile {

namespace palm {

namespace fs = std::filesystem;

inline fs::path Prefix(const fs::path& work) {
    return work / "prefix";
}
// Where the settings put Palm Desktop: "C:\Program Files\Palm".
inline fs::path Desktop(const fs::path& work) {
    return Prefix(work) / "drive_c/Program Files/Palm";
}

// A prefix with drive C:, the desktop folder, `userReg` as the settings and `usersDat` as the
// user file (none when `usersDat` is empty and `writeUsersDat` false).
inline void Install(const fs::path& work, const std::string& userReg,
                    const std::vector<std::uint8_t>& usersDat, bool writeUsersDat = true) {
    fs::create_directories(Desktop(work));
    fs::create_directories(Prefix(work) / "dosdevices");
    fs::create_directory_symlink("../drive_c", Prefix(work) / "dosdevices/c:");
    testing_support::WriteFileBytes(Prefix(work) / "user.reg", userReg);
    if (writeUsersDat)
        testing_support::WriteFileBytes(Desktop(work) / "users.dat", usersDat);
}

inline std::string Settings(const testing_support::PalmDesktopSetup& setup = {}) {
    return testing_support::PalmUserReg(setup);
}

// The directory as the program reads it: its users, the last user and any box, or the error.
inline std::string Users(const fs::path& work) {
    platform::WineRegistry settings(Prefix(work).string());
    platform::WineFiles files(Prefix(work).string());
    testing_support::RecordingMessageBox boxes;
    std::string outcome;
    try {
        palmdesktop::TUserData users({settings, files, boxes});
        outcome = std::to_string(users.GetUserCount()) + " users";
        for (int i = 0; i < users.GetUserCount(); ++i) {
            outcome += (i == 0 ? ": " : ", ") + std::to_string(users.GetUserID(i)) + " " +
                       users.GetUserName(i) + " in " + users.GetUserDirectory(i);
        }
        outcome += "; last " + std::to_string(users.GetLastUserIndex());
    } catch (const platform::RunError& e) {
        outcome = std::string("error: ") + e.what();
    }
    for (const auto& box : boxes.shown)
        outcome += "; box \"" + box.text + "\"";
    return outcome;
}

// Queues work/<name> for the user at `index` and tells the result and the install flag.
inline std::string Queue(const fs::path& work, int index, const std::string& name = "logo.pdb") {
    platform::WineRegistry settings(Prefix(work).string());
    platform::WineFiles files(Prefix(work).string());
    testing_support::RecordingMessageBox boxes;
    palmdesktop::TUserData users({settings, files, boxes});
    const bool queued = users.InstallFile(index, name, testing_support::ReadFileBytes(work / name));
    const std::string flagName = "Install" + std::to_string(users.GetUserID(index));
    std::string flag = "no flag";
    if (auto root = settings.OpenCurrentUserKey("Software\\U.S. Robotics")) {
        if (auto hotSync = root->OpenSubKey("Pilot Desktop\\HotSync Manager")) {
            if (hotSync->ReadString(flagName, 8))
                flag = "flag " + flagName;
        }
    }
    return std::string("queued ") + (queued ? "true" : "false") + ", " + flag;
}

}  // namespace palm

}  // namespace hostile
