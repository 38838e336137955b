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

std::shared_ptr<const FileBytes> HiveFile::Read() {
    // Stamped before reading: a change while the file is read makes it differ.
    struct stat st {};
    if (::fstat(file_, &st) != 0)
        return nullptr;
    read_ = {st.st_size, st.st_mtim, st.st_ctim};
    const auto lastWritten = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_ctim.tv_sec) +
            std::chrono::nanoseconds(st.st_ctim.tv_nsec)));
    readSettled_ = lastWritten + kSettledAfter < std::chrono::system_clock::now();
    auto bytes = std::make_shared<FileBytes>(static_cast<std::size_t>(st.st_size));
    const ssize_t n = ReadLargeAt(file_, bytes->Data(), bytes->View().size(), 0);
    if (n < 0)
        return nullptr;
    bytes->Truncate(static_cast<std::size_t>(n));
    if (n < st.st_size)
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
    auto whole = std::make_shared<FileBytes>(bytes->View().size() + more.size());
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

bool HiveFile::Holds(std::span<const std::string_view> text) {
    std::array<char, kReadChunk> chunk;
    off_t offset = 0;
    for (std::string_view run : text) {
        while (!run.empty()) {
            const std::size_t size = std::min(run.size(), chunk.size());
            if (ReadAt(file_, chunk.data(), size, offset) != static_cast<ssize_t>(size) ||
                run.compare(0, size, std::string_view(chunk.data(), size)) != 0)
                return false;
            run.remove_prefix(size);
            offset += static_cast<off_t>(size);
        }
    }
    char beyond = 0;
    return ReadAt(file_, &beyond, 1, offset) == 0;  // and nothing more
}

bool HiveFile::Replace(std::span<const std::string_view> oldText,
                       std::span<const std::string_view> text) {
    struct stat st {};
    if (::fstat(file_, &st) != 0)
        return false;
    if (st.st_nlink > 1) {
        std::string old;
        for (std::string_view run : oldText)
            old += run;
        return ReplaceInPlace(old, text);
    }
    try {
        AtomicFileWriter writer(target_);
        writer.TakeOwnerAndModeOfTarget();  // a private hive (mode 600) stays private
        for (std::string_view run : text) {
            for (std::size_t at = 0; at < run.size(); at += kWriteChunk) {
                const std::string_view piece = run.substr(at, kWriteChunk);
                writer.Write(
                    std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()));
            }
        }
        writer.Commit();
    } catch (const RunError&) {
        return false;
    }
    return true;
}

// Only the bytes from the first one that changes are written. When that fails (a full disk,
// the file size limit), the old bytes go back over what was written (they fitted before) and
// the file is cut to its old length.
bool HiveFile::ReplaceInPlace(std::string_view oldText, std::span<const std::string_view> text) {
    int file = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return false;
    // The runs up to the first byte that differs from the old text are skipped.
    std::size_t common = 0;
    std::size_t run = 0;
    std::size_t within = 0;  // bytes of text[run] that are common
    for (; run < text.size(); ++run) {
        const std::string_view rest = oldText.substr(common);
        within = static_cast<std::size_t>(
            std::mismatch(text[run].begin(), text[run].end(), rest.begin(), rest.end()).first -
            text[run].begin());
        common += within;
        if (within < text[run].size())
            break;
        within = 0;
    }
    bool written = true;
    std::size_t size = common;
    for (std::size_t i = run; written && i < text.size(); ++i) {
        const std::string_view bytes = i == run ? text[i].substr(within) : text[i];
        written = WriteAt(file, bytes, size);
        size += bytes.size();
    }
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
