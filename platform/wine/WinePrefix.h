// Where the Wine prefix of the current user lies, and which wineservers hold it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// $WINEPREFIX, or ~/.wine when it is not set (or empty), as Wine itself chooses.
std::string WinePrefixFromEnvironment();

// A wineserver's folder is named after the prefix folder's device and inode
// ("server-<dev>-<inode>", in hex) and holds the file "lock", on which the running server keeps
// an fcntl write lock. It lies:
// - with Debian's Wine, below the folder named in the file "<prefix>/wineserver" ("wine-XXXXXX"),
//   below the TMPDIR of whoever started the server, or /tmp when that was not set. A client
//   looks only below its own TMPDIR: with another TMPDIR it misses the server and starts a
//   second one;
// - with upstream Wine, below /tmp/.wine-<uid>, whatever TMPDIR.
// Since the starter's TMPDIR can be anything, the running wineservers are also found by their
// current folder, which is their server folder.

// A wineserver found holding a prefix.
struct WineServer {
    std::string folder;  // its server folder
    // The TMPDIR that leads a Wine client to this server (Debian's layout); nullopt where a
    // client finds it whatever its TMPDIR (upstream's layout).
    std::optional<std::string> tempDir;
    // False when no TMPDIR leads a client there: Debian's layout under a folder name other than
    // the one "<prefix>/wineserver" gives.
    bool reachable = true;
};

// Every server folder of `prefix` that exists: below $TMPDIR and /tmp under the name that
// "<prefix>/wineserver" gives, below /tmp/.wine-<uid>, and the current folders of this user's
// processes that are server folders of the prefix. Empty when the prefix folder does not exist.
std::vector<std::string> WineServerFolders(const std::string& prefix);

// The wineservers holding the prefix: the server folders whose lock file another process holds
// a write lock on. A lock file that exists but cannot be checked counts as held, so that a
// caller goes through Wine rather than edit files under a server's feet.
std::vector<WineServer> RunningWineServers(const std::string& prefix);

// True when a wineserver holds the prefix.
bool WineServerHoldsPrefix(const std::string& prefix);

}  // namespace platform
