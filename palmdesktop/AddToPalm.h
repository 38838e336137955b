// "Add to Palm" as one step, shared by the window and `brivelink-cli add`: the logo database
// is encoded in memory and its bytes handed to one install target (a Palm Desktop user,
// J-Pilot), which writes its file where it waits. Nothing is ever written into the Palm
// Desktop folder itself, so no file of the user's there is replaced.
#pragma once

#include <chrono>
#include <string>

#include "logo/Logo.h"
#include "palmdesktop/InstallTargets.h"

namespace palmdesktop {

struct AddOutcome {
    bool queued = false;        // the target took the database (copied and flagged, or listed)
    std::string databaseName;   // the database's file name: "logo.pdb" for "logo.nol"
    std::string installFolder;  // where it went, or would have gone, in the host's text
    std::string queuedName;     // its file name there (a queue may give it a name of its own)
    std::string hostFolder;     // installFolder as the host names it, where that differs

    bool operator==(const AddOutcome&) const = default;
};

// Encodes the database of `logo` for the logo file `logoFileName` (its name without folder)
// stamped with `now` (a logo read from a database goes under its own file name, as its bytes
// while it is unedited: logo::EncodeLogoDatabase)
// and queues it for the target at `index` under the database's file name. A target that does
// not take the database is an outcome, not an error. Throws the range errors of the encoding
// (logo::EncodeLogoDatabase), before anything is written, and the run-time errors of the
// target's queueing.
AddOutcome AddToPalm(InstallTargets& targets, int index, const logo::Logo& logo,
                     const std::string& logoFileName, std::chrono::system_clock::time_point now);

}  // namespace palmdesktop
