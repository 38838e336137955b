// "Add to Palm" as one step, shared by the window and `brivelink-cli add`: the logo database
// is written into a private temporary folder under its own file name, queued for one install
// target (a Palm Desktop user, or J-Pilot), and the folder removed again. Nothing is ever
// written into the Palm Desktop folder itself, so no file of the user's there is replaced.
#pragma once

#include <chrono>
#include <string>

#include "logo/LogoKind.h"
#include "logo/LogoReader.h"

namespace palmdesktop {

class InstallTargets;

struct AddOutcome {
    bool queued = false;        // the target took it (for Palm Desktop: copied into the
                                // install folder and the install flag raised)
    std::string databaseName;   // the database's file name: "logo.pdb" for "logo.nol"
    std::string installFolder;  // where it was queued (QueueResult::folder), host text
    std::string queuedName;     // the queued copy's name there: the database's file name,
                                // or one J-Pilot's queue numbered ("logo-2.pdb")

    bool operator==(const AddOutcome&) const = default;
};

// Writes the database of the logo in `buffers` (`kind`, not kNone) for the logo file
// `logoFileName` (its name without folder) stamped with `now`, queues it for the target at
// `targetIndex` (InstallTargets::Queue) and removes the temporary folder. A failed queueing
// that the target answers with queued = false is an outcome, not an error. Throws the run-time
// errors of the writing (logo::WriteLogoDatabase), of the folder's making and removal and
// those the target raises; no temporary folder is left behind then either.
AddOutcome AddToPalm(InstallTargets& targets, int targetIndex, logo::LogoKind kind,
                     const logo::LogoBuffers& buffers, const std::string& logoFileName,
                     std::chrono::system_clock::time_point now);

}  // namespace palmdesktop
