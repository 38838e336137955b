// A registry hive file (user.reg) held for one read-change-write, so that two of our processes
// changing it at once cannot lose each other's change.
//
// The lock is an flock on the hive file itself (the file a symbolic link leads to). Wine takes
// no lock of any kind on its hives (wineserver owns them alone while it runs, and marks that
// with an fcntl lock on the "lock" file in its own server folder), and on Linux flock and fcntl
// locks do not see each other, so the lock only ever makes our own processes wait for each
// other; Wine never waits for it. Nothing is added to the prefix for it. As a replaced hive is
// a new file, a process that was waiting may find its lock on the file that was replaced; it
// then takes the lock again on the file now in place.
//
// The new text goes where Wine would put it: through a symbolic link into the file it leads
// to, written under a temporary name in that file's own folder and renamed over it; a file
// with several hard links is written in place, so that every name keeps seeing the one file
// (a rename would leave the other names on the old text).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class HiveFile {
public:
    // Opens the hive at `path` (following links) and locks it, waiting at most `wait` for
    // another of our processes to finish with it. nullptr when the file is missing, is not a
    // regular file, or stays locked.
    static std::unique_ptr<HiveFile> Lock(const std::string& path, std::chrono::milliseconds wait);

    // Lock, with `onLocked` run at each attempt once the file opened is locked and before the
    // check that the path still names that file: the moment at which another process may just
    // have replaced it, which a test can bring about there.
    static std::unique_ptr<HiveFile> Lock(const std::string& path, std::chrono::milliseconds wait,
                                          const std::function<void()>& onLocked);

    ~HiveFile();  // lets go of the lock
    HiveFile(const HiveFile&) = delete;
    HiveFile& operator=(const HiveFile&) = delete;

    // The whole file; nullopt when it cannot be read.
    std::optional<std::string> Read();

    // Replaces the file's text `oldText` (as Read() returned it) with `text`; false when it
    // could not be written, and the file then holds `oldText` still.
    bool Replace(std::string_view oldText, std::string_view text);

private:
    HiveFile(std::string target, int file);

    bool ReplaceInPlace(std::string_view oldText, std::string_view text);

    std::string target_;  // the hive file itself, links resolved
    int file_;            // open for reading, holding the lock
};

}  // namespace platform
