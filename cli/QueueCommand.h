// queue [--user NAME | --user-id ID | --jpilot]: what waits for the next sync, for every
// install target or the one chosen; remove FILE... (--user NAME | --user-id ID | --jpilot):
// take waiting files back out of a target's queue.
#pragma once

#include <string>
#include <vector>

#include "cli/UserChoice.h"

namespace cli {

// Which install targets a command looks at: every one, one Palm Desktop user, or J-Pilot.
struct TargetChoice {
    UserChoice user;      // a user when it names one
    bool jpilot = false;  // J-Pilot alone

    bool Everything() const { return !jpilot && !user.name && !user.id; }
};

// Lists, per target, the files waiting: for a Palm Desktop user the files of the install
// folder and whether the user's install flag is raised; for J-Pilot the lines of its install
// list and whether each file is there. A logo database shows its database name. Returns the
// exit status.
int RunQueue(const TargetChoice& choice);

// Removes each of `files` (names as queue lists them) from the chosen target's queue, one
// after the other; one that cannot be removed is reported and the others still go. Returns
// the exit status: a file that does not wait there is a failure naming it.
int RunRemove(const std::vector<std::string>& files, const TargetChoice& choice);

}  // namespace cli
