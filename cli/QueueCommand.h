// queue [--user NAME | --user-id ID | --jpilot]: what waits for the next sync, for every
// install target or the one chosen; remove FILE (--user NAME | --user-id ID | --jpilot): take
// one waiting file back out of a target's queue.
#pragma once

#include <string>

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

// Removes `file` (a name as queue lists it) from the chosen target's queue. Returns the exit
// status: a file that does not wait there is a failure naming it.
int RunRemove(const std::string& file, const TargetChoice& choice);

}  // namespace cli
