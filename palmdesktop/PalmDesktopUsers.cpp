#include "palmdesktop/PalmDesktopUsers.h"

#include "palmdesktop/NotQueued.h"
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
    std::string why;
    const bool queued = users_.InstallFile(index, fileName, database, &why);
    QueueResult result{.queued = queued,
                       .folder = HostText(users_.InstallFolder(index)),
                       .fileName = TUserData::InstallName(fileName),
                       .hostFolder = {}};
    if (!queued)
        throw QueueError(NotQueuedText(fileName, Name(index), result.folder, why));
    std::string host = users_.InstallFolderOnHost(index);
    if (host != result.folder)
        result.hostFolder = std::move(host);
    return result;
}

std::vector<BatchQueueResult> PalmDesktopUsers::QueueAll(int index,
                                                         std::span<const NamedDatabase> databases) {
    std::vector<std::string> why;
    const std::vector<bool> queued = users_.InstallFiles(index, databases, &why);
    const std::string folder = HostText(users_.InstallFolder(index));
    std::string host = users_.InstallFolderOnHost(index);
    if (host == folder)
        host.clear();
    std::vector<BatchQueueResult> results;
    results.reserve(databases.size());
    for (std::size_t i = 0; i < databases.size(); ++i) {
        BatchQueueResult& done = results.emplace_back(
            BatchQueueResult{{.queued = queued[i],
                              .folder = folder,
                              .fileName = TUserData::InstallName(databases[i].fileName),
                              .hostFolder = host},
                             {}});
        if (!queued[i]) {
            done.failure = std::make_exception_ptr(QueueError(NotQueuedText(
                databases[i].fileName, Name(index), folder, i < why.size() ? why[i] : "")));
        }
    }
    return results;
}

QueueContents PalmDesktopUsers::Waiting(int index) {
    QueueContents contents;
    const std::string folder = users_.QueueHostFolder(index);
    for (const std::string& name : users_.WaitingFiles(index))
        contents.files.push_back({name, folder + "/" + name, true});
    contents.flagRaised = users_.InstallFlagRaised(index);
    return contents;
}

void PalmDesktopUsers::Remove(int index, const std::string& file) {
    const std::string where = Name(index) + " in " + Where(index);
    switch (users_.RemoveWaitingFile(index, file)) {
        case TUserData::Removal::kRemoved:
            return;
        case TUserData::Removal::kFlagKept:
            throw QueueError(file + " was removed, but the install flag of " + where +
                             " could not be set back to 0");
        case TUserData::Removal::kNotWaiting:
            throw QueueError(file + " does not wait for " + where);
        case TUserData::Removal::kNotRemoved:
            throw QueueError(file + " could not be removed from " + where);
    }
}

}  // namespace palmdesktop
