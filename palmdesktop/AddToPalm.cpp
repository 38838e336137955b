#include "palmdesktop/AddToPalm.h"

#include "logo/LogoDatabase.h"

namespace palmdesktop {

AddOutcome AddToPalm(InstallTargets& targets, int index, const logo::Logo& logo,
                     const std::string& logoFileName, std::chrono::system_clock::time_point now) {
    AddOutcome outcome;
    // A logo database goes as it is, under its own name; a logo file becomes one.
    outcome.databaseName = logo.database ? logoFileName : logo::DatabaseFileName(logoFileName);

    // The database's bytes go to the target whole; it writes its own file where it waits. A
    // logo read from a database and not edited goes as it was read.
    const std::vector<std::uint8_t> database = logo::EncodeLogoDatabase(logo, logoFileName, now);
    const QueueResult result = targets.Queue(index, outcome.databaseName, database);

    outcome.queued = result.queued;
    outcome.installFolder = result.folder;
    outcome.queuedName = result.fileName;
    outcome.hostFolder = result.hostFolder;
    return outcome;
}

}  // namespace palmdesktop
