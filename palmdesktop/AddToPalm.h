// "Add to Palm" as one step, shared by the window and `brivelink-cli add`: the logo database
// is written into a private temporary folder under its own file name, queued for one install
// target (a Palm Desktop user, J-Pilot) and the folder removed again. Nothing is ever written
// into the Palm Desktop folder itself, so no file of the user's there is replaced.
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

    bool operator==(const AddOutcome&) const = default;
};

// Writes the database of `logo` for the logo file `logoFileName` (its name without folder)
// stamped with `now` (a logo read from a database: that database's bytes, under its own name),
// queues it for the target at `index` and removes the temporary folder. A target that does not take
// the database is an outcome, not an error. Throws the run-time errors of the writing
// (logo::WriteLogoDatabase), of the target's queueing and of the folder's making and removal; no
// temporary folder is left behind then either.
AddOutcome AddToPalm(InstallTargets& targets, int index, const logo::Logo& logo,
                     const std::string& logoFileName, std::chrono::system_clock::time_point now);

}  // namespace palmdesktop
