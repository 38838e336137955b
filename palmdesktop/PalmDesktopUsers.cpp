#include "palmdesktop/PalmDesktopUsers.h"

#include "platform/HostText.h"
#include "platform/TextEncoding.h"

namespace palmdesktop {

namespace {

// Palm Desktop's names and paths are Windows-1252 text; the host's are UTF-8.
std::string HostText(const std::string& ansi) {
    return platform::AnsiToUtf8(ansi);
}

}  // namespace

int PalmDesktopUsers::Count() const {
    return users_.GetUserCount();
}

std::string PalmDesktopUsers::Name(int index) const {
    return HostText(users_.GetUserName(index));
}

std::string PalmDesktopUsers::Where(int index) const {
    return HostText(users_.InstallFolder(index));
}

int PalmDesktopUsers::DefaultIndex() const {
    return users_.GetLastUserIndex();
}

QueueResult PalmDesktopUsers::Queue(int index, const std::string& fileName,
                                    std::span<const std::uint8_t> database) {
    bool queued = users_.InstallDatabase(index, fileName, database);
    QueueResult result{queued, HostText(users_.InstallFolder(index)),
                       TUserData::InstallName(fileName)};
    std::string host = users_.HostInstallFolder(index);
    if (host != result.folder)
        result.hostFolder = std::move(host);
    return result;
}

}  // namespace palmdesktop
