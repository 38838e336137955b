// "Add to Palm" as one step, shared by the window and `brivelink-cli add`: the logo database
// is encoded in memory and its bytes handed to one install target (a Palm Desktop user,
// J-Pilot), which writes its file where it waits. Nothing is ever written into the Palm
// Desktop folder itself, so no file of the user's there is replaced.
#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <span>
#include <string>
#include <vector>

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

// The file name a logo's database is queued under (AddOutcome::databaseName): a logo database's
// own name, else the one DatabaseFileName makes of the logo file's name.
std::string DatabaseNameOf(const logo::Logo& logo, const std::string& logoFileName);

// A logo of a batch: the logo, and the name of its file without folder.
struct LogoToAdd {
    const logo::Logo& logo;
    std::string logoFileName;
};

// Two logos of a batch that would make one database file (AddAllToPalm would queue the later
// over the earlier, and the outcome would depend on their order): the logos' indexes.
struct SameDatabase {
    std::size_t earlier = 0;
    std::size_t later = 0;
};

// Every later logo whose database has the name of an earlier one's, in the order of the later
// ones, each with the first earlier logo of its name. Names are compared as an install folder
// on Windows tells files apart: under the name HotSync Manager can open (TUserData::InstallName)
// and in any case, so "A.ngg" and "a.nol" meet in "a.pdb".
std::vector<SameDatabase> FindSameDatabases(std::span<const LogoToAdd> logos);

// Why a batch with such a pair is refused, said of the later logo's file: "b.pdb is already the
// database of B.nol, so nothing was queued", `earlierFile` as the caller names that file.
std::string SameDatabaseText(const std::string& databaseName, const std::string& earlierFile);

// What became of one logo of a batch: its outcome, and what its encoding or queueing raised
// (the outcome then not queued).
struct BatchAddOutcome {
    AddOutcome outcome;
    std::exception_ptr failure;
};

// Add to Palm for every logo of a batch, for the target at `index`: each is encoded as AddToPalm
// encodes one (a range error is that logo's failure, before anything is written), and all are
// queued at once (InstallTargets::QueueAll: Palm Desktop raises its flag once for them all). One
// logo failing leaves the others to go. The caller refuses a batch FindSameDatabases finds
// pairs in. Per logo in order, what became of it.
std::vector<BatchAddOutcome> AddAllToPalm(InstallTargets& targets, int index,
                                          std::span<const LogoToAdd> logos,
                                          std::chrono::system_clock::time_point now);

}  // namespace palmdesktop
