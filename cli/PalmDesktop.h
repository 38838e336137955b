// The Palm Desktop installation, reached as the window reaches it: the settings store and file
// services of the Wine prefix that holds Palm Desktop, and the user directory read through
// them. Message boxes of the directory go to the given log.
#pragma once

#include <memory>

#include "cli/MessageLog.h"
#include "palmdesktop/AutoInst.h"
#include "platform/FileServices.h"
#include "platform/SettingsStore.h"

namespace cli {

class PalmDesktop {
public:
    // Reads the settings and users.dat. Throws the run-time errors of reading users.dat.
    explicit PalmDesktop(MessageLog& messages);
    ~PalmDesktop();

    palmdesktop::TUserData& Users() noexcept { return *users_; }

private:
    std::unique_ptr<platform::SettingsStore> settings_;
    std::unique_ptr<platform::FileServices> files_;
    std::unique_ptr<palmdesktop::TUserData> users_;
};

// The name of the file whose reading may fail in the constructor, as the subject of its error.
inline constexpr const char* kUsersFileName = "users.dat";

}  // namespace cli
