#include "platform/wine/HiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <span>
#include <thread>

#include "platform/ByteFile.h"
#include "platform/RunError.h"
#include "platform/SideBySide.h"

namespace platform {

namespace {

// How long a process waiting for the lock sleeps between tries. The lock is held for the
// moments of one edit.
constexpr std::chrono::milliseconds kLockRetry{5};
constexpr std::size_t kReadChunk = 256 * 1024;
// The new text is written in pieces of this size: one write of a whole hive of a hundred
// megabytes took longer, by the wall clock, than the same bytes in pieces (measured on Linux
// 6.18, ext4).
constexpr std::size_t kWriteChunk = 1024 * 1024;
// How long before a read a file must have been written last for its times to tell a later
// change: far more than the clock tick that file times are kept in.
constexpr std::chrono::milliseconds kSettledAfter{100};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<std::string> RealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

// Reads up to `size` bytes at `offset`; fewer only at the end of the file, -1 on failure.
ssize_t ReadAt(int file, char* data, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(file, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// ReadAt for a large read, in two halves read side by side: most of the time of reading a
// large hive is the system copying it into fresh memory, which two threads do in about half
// the time. The bytes read are those one ReadAt would give: a file that ends within the first
// half ends there.
ssize_t ReadLargeAt(int file, char* data, std::size_t size, off_t offset) {
    if (size < kWorthASecondThread)
        return ReadAt(file, data, size, offset);
    const std::size_t half = size / 2;
    ssize_t first = -1;
    ssize_t second = -1;
    RunSideBySide([&] { first = ReadAt(file, data, half, offset); },
                  [&] {
                      second =
                          ReadAt(file, data + half, size - half, offset + static_cast<off_t>(half));
                  });
    if (first < 0 || static_cast<std::size_t>(first) < half)
        return first;
    return second < 0 ? second : first + second;
}

// Writes all of `bytes` at `offset`; false on any failure.
bool WriteAt(int file, std::string_view bytes, std::size_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(file, bytes.data() + done, bytes.size() - done,
                             static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

HiveFile::Stamp StampOf(const struct stat& st) {
    return {st.st_size, st.st_mtim, st.st_ctim};
}

// The bytes of a file held in memory, as a source of the registry model.
class HeldBytes : public RegistrySource {
public:
    explicit HeldBytes(std::unique_ptr<FileBytes> bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t Size() const override { return bytes_->View().size(); }
    bool Read(std::uint64_t at, std::span<char> out) const override {
        const std::string_view text = bytes_->View();
        if (at > text.size() || out.size() > text.size() - at)
            return false;
        std::copy_n(text.data() + at, out.size(), out.data());
        return true;
    }
    std::optional<std::string_view> Held() const override { return bytes_->View(); }

private:
    std::unique_ptr<FileBytes> bytes_;
};

// The hive file itself, as a source of the registry model: an open file of its own, read where
// asked while it stays as it was read (`stamp`).
class OpenHive : public RegistrySource {
public:
    OpenHive(int file, HiveFile::Stamp stamp) : file_(file), stamp_(stamp) {}
    ~OpenHive() override { ::close(file_); }
    OpenHive(const OpenHive&) = delete;
    OpenHive& operator=(const OpenHive&) = delete;

    std::uint64_t Size() const override { return static_cast<std::uint64_t>(stamp_.size); }
    bool Read(std::uint64_t at, std::span<char> out) const override {
        return ReadAt(file_, out.data(), out.size(), static_cast<off_t>(at)) ==
                   static_cast<ssize_t>(out.size()) &&
               Unchanged();
    }
    // True while the file is as it was read. Once no name leads to it any more (another file
    // was renamed over it) its change time moves with its link count, but nobody writes it.
    bool Unchanged() const {
        struct stat st {};
        if (::fstat(file_, &st) != 0)
            return false;
        HiveFile::Stamp now = StampOf(st);
        if (st.st_nlink == 0)
            now.changed = stamp_.changed;
        return now == stamp_;
    }
    int File() const { return file_; }

private:
    int file_;
    HiveFile::Stamp stamp_;
};

}  // namespace

bool HiveFile::Stamp::operator==(const Stamp& other) const {
    return size == other.size && SameTime(modified, other.modified) &&
           SameTime(changed, other.changed);
}

std::unique_ptr<HiveFile> HiveFile::Open(const std::string& path) {
    std::optional<std::string> target = RealPath(path);
    if (!target)
        return nullptr;
    // O_NONBLOCK: a FIFO in the hive's place must not block the open.
    int file = ::open(target->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0)
        return nullptr;
    struct stat held {};
    if (::fstat(file, &held) != 0 || !S_ISREG(held.st_mode)) {
        ::close(file);
        return nullptr;
    }
    return std::unique_ptr<HiveFile>(new HiveFile(std::move(*target), file));
}

std::unique_ptr<HiveFile> HiveFile::Lock(const std::string& path, std::chrono::milliseconds wait) {
    return Lock(path, wait, nullptr, {});
}

std::unique_ptr<HiveFile> HiveFile::Lock(const std::string& path, std::chrono::milliseconds wait,
                                         std::unique_ptr<HiveFile> opened) {
    return Lock(path, wait, std::move(opened), {});
}

std::unique_ptr<HiveFile> HiveFile::Lock(const std::string& path, std::chrono::milliseconds wait,
                                         const std::function<void()>& onLocked) {
    return Lock(path, wait, nullptr, onLocked);
}

std::unique_ptr<HiveFile> HiveFile::Lock(const std::string& path, std::chrono::milliseconds wait,
                                         std::unique_ptr<HiveFile> opened,
                                         const std::function<void()>& onLocked) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        std::unique_ptr<HiveFile> hive = opened ? std::move(opened) : Open(path);
        if (!hive)
            return nullptr;
        switch (hive->TakeLock(path, deadline, onLocked)) {
            case Locking::kLocked:
                return hive;
            case Locking::kReplaced:
                continue;
            case Locking::kFailed:
                return nullptr;
        }
    }
}

HiveFile::Locking HiveFile::TakeLock(const std::string& path,
                                     std::chrono::steady_clock::time_point deadline,
                                     const std::function<void()>& onLocked) {
    for (;;) {
        if (::flock(file_, LOCK_EX | LOCK_NB) == 0) {
            if (onLocked)
                onLocked();
            // The file locked must still be the one the path names: another process may have
            // replaced it while this one waited.
            struct stat held {};
            struct stat named {};
            if (::fstat(file_, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
                SameFile(named, held))
                return Locking::kLocked;
            ::flock(file_, LOCK_UN);
            return Locking::kReplaced;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Locking::kFailed;
        if (std::chrono::steady_clock::now() >= deadline)
            return Locking::kFailed;
        std::this_thread::sleep_for(kLockRetry);
    }
}

HiveFile::HiveFile(std::string target, int file) : target_(std::move(target)), file_(file) {}

HiveFile::~HiveFile() {
    ::close(file_);  // the lock goes with the file
}

FileBytes::FileBytes(std::size_t size) : size_(size), mapped_(std::max<std::size_t>(size, 1)) {
    void* memory =
        ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    data_ = static_cast<char*>(memory);
}

FileBytes::~FileBytes() {
    ::munmap(data_, mapped_);
}

std::shared_ptr<const RegistrySource> HiveFile::Read() {
    // Stamped before reading: a change while the file is read makes it differ.
    struct stat st {};
    if (::fstat(file_, &st) != 0)
        return nullptr;
    read_ = StampOf(st);
    const auto lastWritten = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_ctim.tv_sec) +
            std::chrono::nanoseconds(st.st_ctim.tv_nsec)));
    readSettled_ = lastWritten + kSettledAfter < std::chrono::system_clock::now();
    if (readSettled_) {
        // The source reads through a file of its own, which outlives this one (and its lock).
        const int own = ::fcntl(file_, F_DUPFD_CLOEXEC, 0);
        if (own < 0)
            return nullptr;
        return std::make_shared<OpenHive>(own, read_);
    }
    auto held = ReadWhole(static_cast<std::size_t>(st.st_size));
    if (!held)
        return nullptr;
    return std::make_shared<HeldBytes>(std::move(held));
}

std::unique_ptr<FileBytes> HiveFile::ReadWhole(std::size_t size) {
    auto bytes = std::make_unique<FileBytes>(size);
    const ssize_t n = ReadLargeAt(file_, bytes->Data(), bytes->View().size(), 0);
    if (n < 0)
        return nullptr;
    bytes->Truncate(static_cast<std::size_t>(n));
    if (static_cast<std::size_t>(n) < size)
        return bytes;
    // The file may have grown since it was looked at.
    std::string more;
    std::array<char, kReadChunk> chunk;
    for (off_t offset = n;;) {
        const ssize_t got = ReadAt(file_, chunk.data(), chunk.size(), offset);
        if (got < 0)
            return nullptr;
        if (got == 0)
            break;
        more.append(chunk.data(), static_cast<std::size_t>(got));
        offset += got;
    }
    if (more.empty())
        return bytes;
    auto whole = std::make_unique<FileBytes>(bytes->View().size() + more.size());
    std::copy(bytes->View().begin(), bytes->View().end(), whole->Data());
    std::copy(more.begin(), more.end(), whole->Data() + bytes->View().size());
    return whole;
}

bool HiveFile::UnchangedSinceRead(const std::string& path) const {
    struct stat held {};
    struct stat named {};
    return readSettled_ && ::fstat(file_, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           SameFile(held, named) && Stamp{held.st_size, held.st_mtim, held.st_ctim} == read_;
}

bool HiveFile::Holds(const RegistrySource* source, std::span<const TextRun> text) {
    std::array<char, kReadChunk> chunk;
    off_t offset = 0;
    bool same = true;
    const bool read = ReadRuns(source, text, [&](std::string_view run) {
        while (same && !run.empty()) {
            const std::size_t size = std::min(run.size(), chunk.size());
            same = ReadAt(file_, chunk.data(), size, offset) == static_cast<ssize_t>(size) &&
                   run.compare(0, size, std::string_view(chunk.data(), size)) == 0;
            run.remove_prefix(size);
            offset += static_cast<off_t>(size);
        }
    });
    char beyond = 0;
    return read && same && ReadAt(file_, &beyond, 1, offset) == 0;  // and nothing more
}

bool HiveFile::Replace(const RegistrySource* source, std::span<const TextRun> oldText,
                       std::span<const TextRun> text) {
    struct stat st {};
    if (::fstat(file_, &st) != 0)
        return false;
    if (st.st_nlink > 1) {
        // The old text and the new are both read before a byte is written: the new one's
        // unchanged places are in the very file that is written over.
        std::string old;
        std::string next;
        if (!ReadRuns(source, oldText, [&](std::string_view run) { old += run; }) ||
            !ReadRuns(source, text, [&](std::string_view run) { next += run; }))
            return false;
        return ReplaceInPlace(old, next);
    }
    const auto* file = dynamic_cast<const OpenHive*>(source);
    try {
        AtomicFileWriter writer(target_);
        writer.TakeOwnerAndModeOfTarget();  // a private hive (mode 600) stays private
        auto write = [&writer](std::string_view run) {
            for (std::size_t at = 0; at < run.size(); at += kWriteChunk) {
                const std::string_view piece = run.substr(at, kWriteChunk);
                writer.Write(
                    std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()));
            }
        };
        for (const TextRun& run : text) {
            if (!run.held.empty()) {
                write(run.held);
            } else if (file) {
                writer.Copy(file->File(), run.at, run.size);
            } else if (!ReadRuns(source, std::span(&run, 1), write)) {
                return false;
            }
        }
        // What was copied is what was read: the file the source reads has not changed since.
        if (file && !file->Unchanged())
            return false;
        writer.Commit();
    } catch (const RunError&) {
        return false;
    }
    return true;
}

// Only the bytes from the first one that changes are written. When that fails (a full disk,
// the file size limit), the old bytes go back over what was written (they fitted before) and
// the file is cut to its old length.
bool HiveFile::ReplaceInPlace(std::string_view oldText, std::string_view newText) {
    int file = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return false;
    // The bytes up to the first one that differs from the old text are skipped.
    const std::size_t common = static_cast<std::size_t>(
        std::mismatch(newText.begin(), newText.end(), oldText.begin(), oldText.end()).first -
        newText.begin());
    const std::size_t size = newText.size();
    bool written = WriteAt(file, newText.substr(common), common);
    written = written &&
              (size >= oldText.size() || ::ftruncate(file, static_cast<off_t>(size)) == 0) &&
              ::fsync(file) == 0;
    if (!written) {
        WriteAt(file, oldText.substr(common), common);
        [[maybe_unused]] int ignored = ::ftruncate(file, static_cast<off_t>(oldText.size()));
    }
    ::close(file);
    return written;
}

}  // namespace platform
