#include "palmdesktop/AddToPalm.h"

#include "logo/LogoDatabase.h"
#include "platform/ByteFile.h"
#include "platform/FsPath.h"
#include "platform/TempFolder.h"

namespace palmdesktop {

AddOutcome AddToPalm(InstallTargets& targets, int index, const logo::Logo& logo,
                     const std::string& logoFileName, std::chrono::system_clock::time_point now) {
    AddOutcome outcome;
    // A logo database goes as it is, under its own name; a logo file becomes one.
    outcome.databaseName = logo.database ? logoFileName : logo::DatabaseFileName(logoFileName);

    // The database keeps its own file name in the folder, so that the queued copy has it.
    platform::TempFolder folder;
    const std::string database = platform::FromFsPath(platform::ToFsPath(folder.Path()) /
                                                      platform::ToFsPath(outcome.databaseName));
    if (logo.database) {
        platform::AtomicFileWriter file(database, platform::AtomicFileWriter::Use::kPassing);
        file.Write(logo.database->bytes);
        file.Commit();
    } else {
        logo::WriteLogoDatabase(database, logo, logoFileName, now);
    }
    const QueueResult result = targets.Queue(index, database);
    folder.Remove();

    outcome.queued = result.queued;
    outcome.installFolder = result.folder;
    outcome.queuedName = result.fileName;
    return outcome;
}

}  // namespace palmdesktop
