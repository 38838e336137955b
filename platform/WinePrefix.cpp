#include "platform/WinePrefix.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace platform {

namespace {

constexpr const char* kDefaultTempDir = "/tmp";
constexpr const char* kDefaultPrefixName = "/.wine";
constexpr const char* kDebianServerNameFile = "/wineserver";
constexpr const char* kLockFileName = "/lock";

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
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

}  // namespace

std::string WinePrefixFromEnvironment() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return prefix;
    return HomeDirectory() + kDefaultPrefixName;
}

std::vector<std::string> WineServerLockFiles(const std::string& prefix) {
    struct stat st {};
    if (::stat(prefix.c_str(), &st) != 0)
        return {};
    char serverDir[64];
    std::snprintf(serverDir, sizeof serverDir, "/server-%llx-%llx",
                  static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));

    std::vector<std::string> roots;
    std::string debianName = FirstLine(prefix + kDebianServerNameFile);
    if (!debianName.empty() && debianName != "." && debianName != "..") {
        if (debianName.front() == '/') {
            roots.push_back(debianName);
        } else if (debianName.find('/') == std::string::npos) {
            if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) {
                roots.push_back(std::string(tmp) + "/" + debianName);
            }
            roots.push_back(std::string(kDefaultTempDir) + "/" + debianName);
        }
    }
    roots.push_back(std::string(kDefaultTempDir) + "/.wine-" + std::to_string(::getuid()));

    std::vector<std::string> locks;
    for (const auto& root : roots)
        locks.push_back(root + serverDir + kLockFileName);
    return locks;
}

bool WineServerHoldsPrefix(const std::string& prefix) {
    for (const auto& lock : WineServerLockFiles(prefix)) {
        int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                continue;
            return true;
        }
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 0;
        probe.l_len = 0;  // the whole file
        bool held = ::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
        ::close(fd);
        if (held)
            return true;
    }
    return false;
}

}  // namespace platform
