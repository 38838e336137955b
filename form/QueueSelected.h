// Add to Palm for a selection of several logos: all queued for one target in one batch
// (palmdesktop::AddAllToPalm, so Palm Desktop's flag is raised once for them all), each its own
// database, and what came of it in the window's words. A logo that could not be read or
// queued does not hold the others back; the outcome line counts it and its tooltip says why.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "form/SelectedLogos.h"
#include "palmdesktop/InstallTargets.h"

namespace form {

struct SelectionQueued {
    std::size_t queued = 0;  // logos the target took
    std::size_t missed = 0;  // logos selected that were not read or not taken
    // When any was queued, the outcome line: "12 logos queued for Ben Okafor · 14 files wait",
    // the database's own name for one alone, and " · 2 files not queued" after it for those
    // missed; its tooltip: the install folder (and the host's path where that differs), then
    // each database queued as it lies there and each file missed with why.
    std::string line;
    std::string detail;
    // When none was queued: each file missed with why, for a warning box.
    std::string warning;
};

// The logos of `selected` queued for the target at `index`, shown as `userName`, stamped with
// `now`. The caller has refused a selection in which two would make one database
// (SameDatabaseRefusal).
SelectionQueued QueueSelected(palmdesktop::InstallTargets& targets, int index,
                              const std::string& userName, const SelectedLogos& selected,
                              std::chrono::system_clock::time_point now);

}  // namespace form
