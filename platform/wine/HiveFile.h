// A registry hive file (user.reg), opened once for everything one process does with it: read,
// checked for changes, locked for one read-change-write, so that two of our processes changing
// it at once cannot lose each other's change.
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
// (a rename would leave the other names on the old text). The text is given as the runs of
// bytes it is made of, written one after the other, so that a hive of a hundred megabytes is
// never copied into one string to be written.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The bytes of a file as read, in memory of their own that nothing filled with zeros first
// (for a hive of a hundred megabytes that costs about as much as the read itself). Not in
// large pages: the first large pages a process takes are put together for it on the spot,
// which made a single read slower, not faster (measured on Linux 6.18).
class FileBytes {
public:
    explicit FileBytes(std::size_t size);  // throws std::bad_alloc
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    char* Data() { return data_; }
    std::string_view View() const { return {data_, size_}; }
    // Keeps the first `size` bytes (no more than there are).
    void Truncate(std::size_t size) { size_ = std::min(size, size_); }

private:
    char* data_ = nullptr;
    std::size_t size_;
    std::size_t mapped_;
};

class HiveFile {
public:
    // Opens the hive at `path` (following links) for reading, without the lock. nullptr when the
    // file is missing or is not a regular file.
    static std::unique_ptr<HiveFile> Open(const std::string& path);

    // Opens the hive at `path` and locks it, waiting at most `wait` for another of our
    // processes to finish with it. nullptr when the file is missing, is not a regular file, or
    // stays locked.
    static std::unique_ptr<HiveFile> Lock(const std::string& path, std::chrono::milliseconds wait);

    // Lock, with `opened`, the hive as this process opened it before, locked first rather than
    // opened again.
    static std::unique_ptr<HiveFile> Lock(const std::string& path, std::chrono::milliseconds wait,
                                          std::unique_ptr<HiveFile> opened);

    // Lock, with `onLocked` run at each attempt once the file opened is locked and before the
    // check that the path still names that file: the moment at which another process may just
    // have replaced it, which a test can bring about there.
    static std::unique_ptr<HiveFile> Lock(const std::string& path, std::chrono::milliseconds wait,
                                          const std::function<void()>& onLocked);

    ~HiveFile();  // lets go of the lock
    HiveFile(const HiveFile&) = delete;
    HiveFile& operator=(const HiveFile&) = delete;

    // The whole file; nullptr when it cannot be read.
    std::shared_ptr<const FileBytes> Read();

    // True when `path` still names this file and it has not been written since Read() began
    // (same size, same change times): a look that reads no byte, for readers and for a writer
    // under the lock alike, which compares the bytes themselves (Holds) only when this cannot
    // tell. The system keeps file times in clock ticks of a few milliseconds, so a write in the
    // tick of the read may leave them as they were: a file written shortly before it was read is
    // never taken as unchanged. Every later write moves the change time past the read.
    bool UnchangedSinceRead(const std::string& path) const;

    // True when the file's bytes are the runs of `text` one after the other. Read in chunks:
    // nothing the size of the file is held.
    bool Holds(std::span<const std::string_view> text);

    // Replaces the file's text, the runs of `oldText` (as Holds() found it), with the runs of
    // `text`; false when it could not be written, and the file then holds `oldText` still.
    bool Replace(std::span<const std::string_view> oldText, std::span<const std::string_view> text);

private:
    struct Stamp {
        off_t size = -1;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };

    HiveFile(std::string target, int file);

    static std::unique_ptr<HiveFile> Lock(const std::string& path, std::chrono::milliseconds wait,
                                          std::unique_ptr<HiveFile> opened,
                                          const std::function<void()>& onLocked);

    enum class Locking { kLocked, kReplaced, kFailed };
    // Locks this open file, waiting until `deadline` at most, and runs `onLocked` (when given)
    // once it holds the lock. kReplaced when `path` names another file by then (it was replaced
    // meanwhile: this one is of no more use), kFailed when the file stays locked or cannot be
    // locked.
    Locking TakeLock(const std::string& path, std::chrono::steady_clock::time_point deadline,
                     const std::function<void()>& onLocked);

    bool ReplaceInPlace(std::string_view oldText, std::span<const std::string_view> text);

    std::string target_;        // the hive file itself, links resolved
    int file_;                  // open for reading, holding the lock once locked
    Stamp read_;                // the file as Read() found it
    bool readSettled_ = false;  // last written well before Read()
};

}  // namespace platform
