#include "palmdesktop/AddToPalm.h"

#include "logo/LogoDatabase.h"
#include "palmdesktop/InstallTargets.h"
#include "platform/FsPath.h"
#include "platform/TempFolder.h"

namespace palmdesktop {

AddOutcome AddToPalm(InstallTargets& targets, int targetIndex, logo::LogoKind kind,
                     const logo::LogoBuffers& buffers, const std::string& logoFileName,
                     std::chrono::system_clock::time_point now) {
    AddOutcome outcome;
    outcome.databaseName = logo::DatabaseFileName(logoFileName);

    // The database keeps its own file name in the folder, so that the queued copy has it.
    platform::TempFolder folder;
    const std::string database = platform::FromFsPath(platform::ToFsPath(folder.Path()) /
                                                      platform::ToFsPath(outcome.databaseName));
    logo::WriteLogoDatabase(database, kind, buffers, logoFileName, now);
    const QueueResult result = targets.Queue(targetIndex, database);
    outcome.queued = result.queued;
    outcome.installFolder = result.folder;
    outcome.queuedName = result.fileName;
    folder.Remove();
    return outcome;
}

}  // namespace palmdesktop
