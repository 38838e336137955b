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
// bytes it is made of (TextRuns): the places of the old file that an edit left as they were
// are copied from it by the system (copy_file_range), and only the runs an edit made are
// written, so that a hive of a hundred megabytes is neither held in memory nor copied through
// it. A hive with several links, written in place, is held whole while it is written: its old
// bytes are what goes back when the write fails.
//
// Read gives the file as a source for the registry model (RegistryText.h), which reads it again
// where a lookup or an edit reaches. The source keeps the file open, so a file replaced since
// (as Wine and this program replace it) still reads as it was; a file changed in place since
// the read (its size or times moved) no longer reads at all. A file written shortly before the
// read, whose times cannot tell a later change in place, is read into memory whole instead.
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

#include "platform/wine/RegistryText.h"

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

    // The file as a source of the registry model: the file itself, or, for one written
    // shortly before (see UnchangedSinceRead), its bytes read into memory. nullptr when it
    // cannot be read.
    std::shared_ptr<const RegistrySource> Read();

    // True when `path` still names this file and it has not been written since Read() began
    // (same size, same change times): a look that reads no byte, for readers and for a writer
    // under the lock alike, which compares the bytes themselves (Holds) only when this cannot
    // tell. The system keeps file times in clock ticks of a few milliseconds, so a write in the
    // tick of the read may leave them as they were: a file written shortly before it was read is
    // never taken as unchanged. Every later write moves the change time past the read.
    bool UnchangedSinceRead(const std::string& path) const;

    // True when the file's bytes are the runs of `text` (of `source`) one after the other. Read
    // in pieces: nothing the size of the file is held.
    bool Holds(const RegistrySource* source, std::span<const TextRun> text);

    // Replaces the file's text, the runs of `oldText` (as Holds() found it), with the runs of
    // `text`, both of `source`; false when it could not be written, and the file then holds
    // `oldText` still. The new file keeps the old one's owner and permissions.
    bool Replace(const RegistrySource* source, std::span<const TextRun> oldText,
                 std::span<const TextRun> text);

    // A file as looked at: its size and times.
    struct Stamp {
        off_t size = -1;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };

private:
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

    // The whole file, `size` bytes or however many it holds by now, read into memory.
    std::unique_ptr<FileBytes> ReadWhole(std::size_t size);
    bool ReplaceInPlace(std::string_view oldText, std::string_view newText);

    std::string target_;        // the hive file itself, links resolved
    int file_;                  // open for reading, holding the lock once locked
    Stamp read_;                // the file as Read() found it
    bool readSettled_ = false;  // last written well before Read()
};

}  // namespace platform
