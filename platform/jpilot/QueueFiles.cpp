#include "platform/jpilot/QueueFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/ByteFile.h"
#include "platform/RunError.h"

namespace platform {

namespace {

// Folders made for the queue hold the user's files: private to their owner.
constexpr mode_t kPrivateFolderMode = 0700;
// Files get the usual mode; the umask applies.
constexpr mode_t kFileMode = 0666;
// The lock file holds nothing; only its owner opens it.
constexpr mode_t kLockFileMode = 0600;

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const noexcept { return fd_; }
    // Closes now, reporting the failure (a write the system still held may be lost).
    int Close() noexcept {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Writes all bytes from the current position, retrying interrupted and short writes; returns
// the errno value of the failure, or 0. `written` tells how many bytes went in.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void CreateFolders(const std::string& path) {
    if (IsFolder(path))
        return;
    // Every parent first, from the top; a "/" at the start or doubled is skipped.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string parent = path.substr(0, slash);
        if (parent.back() != '/' && ::mkdir(parent.c_str(), kPrivateFolderMode) != 0 &&
            errno != EEXIST) {
            ThrowErrno(errno);
        }
    }
    if (::mkdir(path.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
        ThrowErrno(errno);
    if (!IsFolder(path))
        ThrowErrno(ENOTDIR);
}

std::optional<std::vector<std::uint8_t>> ReadFileIfPresent(const std::string& path,
                                                           std::uint64_t maxSize) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        ThrowErrno(errno);
    }
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0)
        ThrowErrno(errno);
    if (!S_ISREG(st.st_mode))
        throw InOutError(io_code::kAccessDenied);
    if (static_cast<std::uint64_t>(st.st_size) > maxSize)
        return std::vector<std::uint8_t>(maxSize + 1);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t block[4096];
    for (;;) {
        ssize_t n = ::read(file.Get(), block, sizeof block);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            return bytes;
        if (bytes.size() + static_cast<std::size_t>(n) > maxSize)  // grown since the fstat
            return std::vector<std::uint8_t>(maxSize + 1);
        bytes.insert(bytes.end(), block, block + n);
    }
}

void AppendToFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kFileMode));
    if (file.Get() < 0)
        ThrowErrno(errno);
    // One write call puts the whole text at the end at once; only a full disk or a signal
    // cuts it short, and then the rest follows (or the part is cut off below).
    std::size_t written = 0;
    int error = WriteAll(file.Get(), bytes, written);
    if (error == 0 && ::fsync(file.Get()) != 0)
        error = errno;
    if (error != 0) {
        if (written > 0) {
            // In append mode the offset stands right behind the bytes just written.
            off_t end = ::lseek(file.Get(), 0, SEEK_CUR);
            if (end >= static_cast<off_t>(written)) {
                // Best effort: the write's own error is the one reported.
                [[maybe_unused]] const int ignored =
                    ::ftruncate(file.Get(), end - static_cast<off_t>(written));
            }
        }
        ThrowErrno(error);
    }
    if (file.Close() != 0)
        ThrowErrno(errno);
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        ThrowErrno(errno);
    std::vector<std::string> names;
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        std::string name = entry->d_name;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode)) {
            names.push_back(std::move(name));
        }
    }
    ::closedir(dir);
    if (error != 0)
        ThrowErrno(error);
    return names;
}

bool CreateNewFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode));
    if (file.Get() < 0) {
        if (errno == EEXIST)
            return false;
        ThrowErrno(errno);
    }
    std::size_t written = 0;
    int error = WriteAll(file.Get(), bytes, written);
    if (error == 0 && ::fsync(file.Get()) != 0)
        error = errno;
    if (error == 0 && file.Close() != 0)
        error = errno;
    if (error != 0) {
        ::unlink(path.c_str());
        ThrowErrno(error);
    }
    return true;
}

void ReplaceFileThroughLinks(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string target = path;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), std::free);
    if (real)
        target = real.get();
    struct stat before {};
    const bool existed = ::stat(target.c_str(), &before) == 0;
    WriteWholeFile(target, bytes);
    // The new file was made with the mode a new file gets; it takes the old one's.
    if (existed && ::chmod(target.c_str(), before.st_mode & 07777) != 0)
        ThrowErrno(errno);
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

FolderLock::FolderLock(const std::string& lockFile) {
    file_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kLockFileMode);
    if (file_ < 0)
        ThrowErrno(errno);
    struct stat st {};
    if (::fstat(file_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(file_);
        throw InOutError(io_code::kAccessDenied);
    }
    while (::flock(file_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            int error = errno;
            ::close(file_);
            ThrowErrno(error);
        }
    }
}

FolderLock::~FolderLock() {
    ::close(file_);  // releases the lock
}

}  // namespace platform
