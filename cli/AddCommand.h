// add FILE --user NAME | --user-id ID: what "Add to Palm" does, for the Palm Desktop user
// chosen by name or ID (UserChoice.h); add FILE --jpilot: the same for J-Pilot's install queue.
#pragma once

#include <chrono>
#include <string>

#include "cli/LogoOptions.h"
#include "cli/UserChoice.h"

namespace cli {

// Reads the logo, makes its database in memory and queues it for the user under the database's
// own file name (palmdesktop::AddToPalm). Nothing is written into the Palm Desktop folder
// itself, so no file of a user is replaced there. Returns the exit status: a failed queueing
// is a failure.
int RunAdd(const std::string& file, const UserChoice& choice, const LogoOptions& options,
           std::chrono::system_clock::time_point when);

// Reads the logo and queues its database for J-Pilot (palmdesktop/JPilotQueue.h), the same
// way; prints where the copy waits for the next sync. Returns the exit status: no J-Pilot
// folder is a failure.
int RunAddForJPilot(const std::string& file, const LogoOptions& options,
                    std::chrono::system_clock::time_point when);

}  // namespace cli
