// The end of the outcome line after "Add to Palm": how many files now wait in the target's
// queue (" · 3 files wait").
#pragma once

#include <string>

#include "palmdesktop/InstallTargets.h"

namespace form {

// " · ", between the parts of the outcome line.
inline constexpr const char* kOutcomeSeparator = " \xC2\xB7 ";

// " · 3 files wait": the files now waiting in the queue of the target at `index` (J-Pilot's
// lines whose file is there). "" when the queue cannot be read: the logos were queued all the
// same.
std::string WaitingText(palmdesktop::InstallTargets& targets, int index);

}  // namespace form
