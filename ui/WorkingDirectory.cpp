/*
 * Wraps getcwd, chdir, stat and access: a failed call's errno is turned into a thrown InOutError,
 * except in the two queries that answer without throwing.
 */
#include "ui/WorkingDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/RunError.h"

namespace ui {

namespace {

[[noreturn]] void ThrowFromErrno(int errnoValue) {
    throw platform::InOutError(platform::InOutCodeFromErrno(errnoValue));
}

}  // namespace

std::string CurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    if (getcwd(buffer.data(), buffer.size()) == nullptr) {
        return "/";
    }
    return buffer.data();
}

void ChangeDirectory(const std::string& directory) {
    if (chdir(directory.c_str()) != 0) {
        ThrowFromErrno(errno);
    }
}

void CheckDirectory(const std::string& directory) {
    struct stat info {};
    if (stat(directory.c_str(), &info) != 0) {
        ThrowFromErrno(errno);
    }
    // stat succeeds on a plain file too, so the code chdir would give, ENOTDIR, is supplied here.
    if (!S_ISDIR(info.st_mode)) {
        ThrowFromErrno(ENOTDIR);
    }
    // Entering a folder needs search permission on it, which stat of the folder does not test.
    if (access(directory.c_str(), X_OK) != 0) {
        ThrowFromErrno(errno);
    }
}

void CheckExists(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        ThrowFromErrno(errno);
    }
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace ui
