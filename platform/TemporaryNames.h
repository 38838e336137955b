// The names of this program's own temporary files. A write puts its file under a temporary
// name beside the target and renames it when complete; a run killed outright (kill -9) can
// leave one behind, which a later write removes once it is old enough. Until then it is ours,
// not a file the user queued: the queue's listing and its count leave it out.
#pragma once

#include <string_view>

namespace platform {

// True when `fileName` (a name without folder) has the form of the temporary names this
// program gives its files: ".NAME.PID-RANDOM" or ".brivelink-PID-RANDOM" on POSIX hosts,
// "brvXXXX.tmp" on Windows.
bool IsTemporaryName(std::string_view fileName);

}  // namespace platform
