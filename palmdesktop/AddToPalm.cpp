#include "palmdesktop/AddToPalm.h"

#include "logo/LogoDatabase.h"
#include "palmdesktop/AutoInst.h"
#include "platform/FsPath.h"
#include "platform/TempFolder.h"

namespace palmdesktop {

AddOutcome AddToPalm(TUserData& users, int userIndex, logo::LogoKind kind,
                     const logo::LogoBuffers& buffers, const std::string& logoFileName,
                     std::chrono::system_clock::time_point now) {
    AddOutcome outcome;
    outcome.databaseName = logo::DatabaseFileName(logoFileName);
    outcome.installFolder = users.InstallFolder(userIndex);

    // The database keeps its own file name in the folder, so that the queued copy has it.
    platform::TempFolder folder;
    const std::string database = platform::FromFsPath(
        platform::ToFsPath(folder.Path()) / platform::ToFsPath(outcome.databaseName));
    logo::WriteLogoDatabase(database, kind, buffers, logoFileName, now);
    outcome.queued = users.InstallFile(userIndex, database);
    folder.Remove();
    return outcome;
}

}  // namespace palmdesktop
