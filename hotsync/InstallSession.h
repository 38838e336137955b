// One HotSync session that installs databases: the link's opening, the handheld's system and
// user information, the conduit opened, then per database: a database of that name already on
// the handheld is replaced when it is a logo database (type Icon, creator Sorv) and left alone
// otherwise; the database is created and its records written with their attributes; then one
// line in the handheld's HotSync log and the end of the sync.
//
// A failure while a database is being made closes and deletes it again, so that the handheld
// keeps nothing half-written; a DLP error or a stop on this computer still ends the sync
// properly where the link allows it. The link is closed at the end in every case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hotsync/DatabaseImage.h"
#include "hotsync/Transport.h"

namespace hotsync {

enum class InstallState {
    kWaiting,    // not reached: the session ended before it
    kInstalled,  // on the handheld
    kLeftAlone,  // a database of another kind holds its name there
    kFailed,     // the session failed while it was being made; nothing of it is left
};

struct InstallResult {
    InstallState state = InstallState::kWaiting;
    std::string note;  // kLeftAlone: LeftAloneWords; kFailed: the error's words
};

struct InstallReport {
    bool connected = false;              // the handheld's user information was read
    std::string userName;                // UTF-8; empty when the handheld has none
    std::vector<InstallResult> results;  // one per database, in order
    std::string failure;                 // the error that ended the session early; empty when none
    bool stopped = false;                // the session was stopped on this computer
};

// What a view shows while the session runs. Called on the session's thread.
class InstallProgress {
public:
    virtual ~InstallProgress() = default;
    virtual void Connected(const std::string& userName) = 0;
    virtual void Installing(std::size_t index) = 0;
    virtual void Done(std::size_t index, const InstallResult& result) = 0;
};

// Runs the session on `link` for `databases`; never throws a SyncError (it ends in the report).
// `progress` may be null.
InstallReport RunInstall(Transport& link, std::span<const DatabaseImage> databases,
                         InstallProgress* progress);

// The text of the log line: "Brivelink installed telia, diagonal" (Windows-1252 names).
std::string InstallLogLine(const std::vector<std::string>& names);

// What was installed for whom, as the command line and the windows tell it: "telia installed
// for Ben Okafor", "telia, diagonal installed for ..."; names and user name in UTF-8, a handheld
// without a user name told as such.
std::string InstalledWords(const std::vector<std::string>& names, const std::string& userName);

}  // namespace hotsync
