// add FILE... --user NAME | --user-id ID: what "Add to Palm" does, for the Palm Desktop user
// chosen by name or ID (UserChoice.h); add FILE... --jpilot: the same for J-Pilot's install
// queue.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "cli/LogoOptions.h"
#include "cli/UserChoice.h"

namespace cli {

// Reads the logos, makes their databases in memory and queues them for the user in one step
// (palmdesktop::AddAllToPalm): every file written into the user's install folder first, then
// the user's install flag raised once. Nothing is written into the Palm Desktop folder itself,
// so no file of a user is replaced there. A logo that cannot be read or queued is reported and
// the others still go; two logos that would make one database name are refused before anything
// is queued. Returns the exit status: a failure of any logo is a failure.
int RunAdd(const std::vector<std::string>& files, const UserChoice& choice,
           const LogoOptions& options, std::chrono::system_clock::time_point when);

// Reads the logos and queues their databases for J-Pilot (palmdesktop/JPilotQueue.h) the same
// way; prints where each copy waits for the next sync. Returns the exit status: no J-Pilot
// folder is a failure.
int RunAddForJPilot(const std::vector<std::string>& files, const LogoOptions& options,
                    std::chrono::system_clock::time_point when);

}  // namespace cli
