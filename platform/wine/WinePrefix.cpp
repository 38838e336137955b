#include "platform/wine/WinePrefix.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/Environment.h"
#include "platform/PathSyntax.h"

namespace platform {

namespace {

constexpr const char* kDefaultTempDir = "/tmp";
constexpr const char* kDefaultPrefixName = "/.wine";
constexpr const char* kDebianServerNameFile = "/wineserver";
constexpr const char* kUpstreamServerRoot = "/tmp/.wine-";  // followed by the user ID
constexpr const char* kLockFileName = "/lock";
constexpr const char* kProcessFolder = "/proc";
constexpr const char* kCurrentFolderLink = "/cwd";

std::string HomeDirectory() {
    if (std::optional<std::string> home = EnvironmentValue("HOME"))
        return *home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "";
}

// The first line of a small file, without surrounding white space; empty when unreadable.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    auto first = line.find_first_not_of(" \t\r");
    auto last = line.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : line.substr(first, last - first + 1);
}

// The folder name that Debian's Wine keeps in "<prefix>/wineserver"; empty when there is none
// or it is not a plain name.
std::string DebianFolderName(const std::string& prefix) {
    std::string name = FirstLine(prefix + kDebianServerNameFile);
    if (name == "." || name == ".." || name.find('/') != std::string::npos)
        return "";
    return name;
}

std::string UpstreamServerRoot() {
    return kUpstreamServerRoot + std::to_string(::getuid());
}

std::string Parent(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

bool AllDigits(const char* name) {
    if (!*name)
        return false;
    for (; *name; ++name) {
        if (*name < '0' || *name > '9')
            return false;
    }
    return true;
}

// The current folders of this user's processes that are named `serverName`: the folders of
// the running wineservers of the prefix, wherever their TMPDIR put them.
std::vector<std::string> ProcessFoldersNamed(const std::string& serverName) {
    std::vector<std::string> folders;
    std::unique_ptr<DIR, int (*)(DIR*)> processes(::opendir(kProcessFolder), ::closedir);
    if (!processes)
        return folders;
    while (const dirent* entry = ::readdir(processes.get())) {
        if (!AllDigits(entry->d_name))
            continue;
        std::string link = std::string(kProcessFolder) + "/" + entry->d_name + kCurrentFolderLink;
        char target[4096];
        ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;  // another user's process, or one that has ended
        std::string folder(target, static_cast<std::size_t>(n));
        if (folder.front() == '/' && PathSyntax::Posix().LastPart(folder) == serverName)
            folders.push_back(std::move(folder));
    }
    return folders;
}

// True when another process holds a write lock on the server folder's lock file, or the file
// exists but cannot be checked.
bool LockIsHeld(const std::string& folder) {
    const std::string lock = folder + kLockFileName;
    int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno != ENOENT && errno != ENOTDIR;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;  // the whole file
    bool held = ::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

}  // namespace

std::string WinePrefixFromEnvironment() {
    if (std::optional<std::string> prefix = EnvironmentValue("WINEPREFIX"))
        return *prefix;
    return HomeDirectory() + kDefaultPrefixName;
}

std::vector<std::string> WineServerFolders(const std::string& prefix) {
    struct stat st {};
    if (::stat(prefix.c_str(), &st) != 0)
        return {};
    char serverName[64];
    std::snprintf(serverName, sizeof serverName, "server-%llx-%llx",
                  static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));

    std::vector<std::string> candidates;
    if (std::string debianName = DebianFolderName(prefix); !debianName.empty()) {
        if (std::optional<std::string> tmp = EnvironmentValue("TMPDIR"))
            candidates.push_back(*tmp + "/" + debianName + "/" + serverName);
        candidates.push_back(std::string(kDefaultTempDir) + "/" + debianName + "/" + serverName);
    }
    candidates.push_back(UpstreamServerRoot() + "/" + serverName);
    for (std::string& folder : ProcessFoldersNamed(serverName))
        candidates.push_back(std::move(folder));

    // The same folder may be named several ways ($TMPDIR=/tmp, links): each is listed once.
    std::vector<std::string> folders;
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (std::string& folder : candidates) {
        struct stat found {};
        if (::stat(folder.c_str(), &found) != 0 || !S_ISDIR(found.st_mode))
            continue;
        std::pair id(found.st_dev, found.st_ino);
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
            continue;
        seen.push_back(id);
        folders.push_back(std::move(folder));
    }
    return folders;
}

std::vector<WineServer> RunningWineServers(const std::string& prefix) {
    const std::string debianName = DebianFolderName(prefix);
    std::vector<WineServer> servers;
    for (const std::string& folder : WineServerFolders(prefix)) {
        if (!LockIsHeld(folder))
            continue;
        WineServer server{folder, std::nullopt, true};
        const std::string root = Parent(folder);
        if (root != UpstreamServerRoot()) {
            server.reachable =
                !debianName.empty() && PathSyntax::Posix().LastPart(root) == debianName;
            server.tempDir = Parent(root);
        }
        servers.push_back(std::move(server));
    }
    return servers;
}

bool WineServerHoldsPrefix(const std::string& prefix) {
    return !RunningWineServers(prefix).empty();
}

}  // namespace platform
