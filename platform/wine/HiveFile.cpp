#include "platform/wine/HiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <span>
#include <thread>

#include "platform/ByteFile.h"
#include "platform/RunError.h"

namespace platform {

namespace {

// How long a process waiting for the lock sleeps between tries. The lock is held for the
// moments of one edit.
constexpr std::chrono::milliseconds kLockRetry{5};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<std::string> RealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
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

}  // namespace

std::unique_ptr<HiveFile> HiveFile::Lock(const std::string& path, std::chrono::milliseconds wait) {
    return Lock(path, wait, {});
}

std::unique_ptr<HiveFile> HiveFile::Lock(const std::string& path, std::chrono::milliseconds wait,
                                         const std::function<void()>& onLocked) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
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
        if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
            if (onLocked)
                onLocked();
            // The file locked must still be the one the path names: another process may have
            // replaced it while this one waited.
            struct stat named {};
            if (::stat(path.c_str(), &named) == 0 && SameFile(named, held))
                return std::unique_ptr<HiveFile>(new HiveFile(std::move(*target), file));
            ::close(file);
            continue;
        }
        const int error = errno;
        ::close(file);
        if (error != EWOULDBLOCK && error != EINTR)
            return nullptr;
        if (std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        std::this_thread::sleep_for(kLockRetry);
    }
}

HiveFile::HiveFile(std::string target, int file) : target_(std::move(target)), file_(file) {}

HiveFile::~HiveFile() {
    ::close(file_);  // the lock goes with the file
}

std::optional<std::string> HiveFile::Read() {
    struct stat st {};
    if (::fstat(file_, &st) != 0)
        return std::nullopt;
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[64 * 1024];
    for (off_t offset = 0;;) {
        ssize_t n = ::pread(file_, chunk, sizeof chunk, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return text;
        text.append(chunk, static_cast<std::size_t>(n));
        offset += n;
    }
}

bool HiveFile::Replace(std::string_view oldText, std::string_view text) {
    struct stat st {};
    if (::fstat(file_, &st) != 0)
        return false;
    if (st.st_nlink > 1)
        return ReplaceInPlace(oldText, text);
    try {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        WriteWholeFile(target_, std::span(bytes, text.size()));
    } catch (const RunError&) {
        return false;
    }
    return true;
}

// Only the bytes from the first one that changes are written. When that fails (a full disk,
// the file size limit), the old bytes go back over what was written (they fitted before) and
// the file is cut to its old length.
bool HiveFile::ReplaceInPlace(std::string_view oldText, std::string_view text) {
    int file = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return false;
    const std::size_t common = static_cast<std::size_t>(
        std::mismatch(oldText.begin(), oldText.end(), text.begin(), text.end()).first -
        oldText.begin());
    bool written = WriteAt(file, text.substr(common), common) &&
                   (text.size() >= oldText.size() ||
                    ::ftruncate(file, static_cast<off_t>(text.size())) == 0) &&
                   ::fsync(file) == 0;
    if (!written) {
        WriteAt(file, oldText.substr(common), common);
        [[maybe_unused]] int ignored = ::ftruncate(file, static_cast<off_t>(oldText.size()));
    }
    ::close(file);
    return written;
}

}  // namespace platform
