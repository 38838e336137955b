// Where the Wine prefix of the current user lies, and whether a wineserver holds it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// $WINEPREFIX, or ~/.wine when it is not set (or empty), as Wine itself chooses.
std::string WinePrefixFromEnvironment();

// The lock files that a wineserver running on `prefix` holds an fcntl write lock on. Its
// folder is named after the prefix folder's device and inode ("server-<dev>-<inode>", in hex)
// and lies below:
// - Debian's Wine: the folder named in the file "<prefix>/wineserver", below $TMPDIR (when
//   set) or /tmp;
// - upstream Wine: /tmp/.wine-<uid>.
// Empty when the prefix folder does not exist.
std::vector<std::string> WineServerLockFiles(const std::string& prefix);

// True when a wineserver holds the prefix: one of its lock files is write-locked by another
// process. A lock file that exists but cannot be checked counts as held, so that a caller
// goes through Wine rather than edit files under a server's feet.
bool WineServerHoldsPrefix(const std::string& prefix);

}  // namespace platform
