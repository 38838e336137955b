#include "platform/ByteFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PathSyntax.h"
#include "platform/RunError.h"
#include "platform/TemporaryNames.h"
#include "platform/WritingSteps.h"
#include "platform/posix/EndingSignalsDeferred.h"

namespace platform {

namespace {

// Calls `readSome(done)`, a read or pread of the part not yet read, until `size` bytes are in
// or the file ends; retries interrupted calls and short reads. Returns the bytes read.
template <typename ReadSome>
std::size_t ReadUntilEnd(std::size_t size, ReadSome readSome) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = readSome(done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The longest file name (one path component) of the usual file systems, in bytes.
constexpr std::size_t kMaxNameBytes = 255;
// What a temporary name adds to the target's name: "." before it, "." and the owner's process
// ID (at most 7 digits on Linux), "-" and the random part behind it.
constexpr std::size_t kTempNameExtra = 22;
constexpr std::size_t kRandomDigits = 12;
// The temporary name's stem beside a target whose name leaves no room for kTempNameExtra: with
// the random part it is far shorter than such a name.
constexpr const char* kShortTempStem = ".brivelink-";

// A leftover must be at least this old before it is removed: a few minutes, longer than any
// write of ours takes.
constexpr std::chrono::seconds kLeftoverAge{300};

// Names an AtomicFileWriter tries before it gives up on a folder full of its temporary names.
constexpr int kTempNameAttempts = 100;

// A temporary file's name ends in this process's ID, "-" and twelve random hexadecimal digits,
// so that a later run can tell a leftover whose owner is gone (killed with SIGKILL, or the
// machine stopped) from one that is being written.
std::string TempSuffix() {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    char text[48];
    std::snprintf(text, sizeof text, "%ld-%012llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(engine() & 0xFFFFFFFFFFFFull));
    return text;
}

// The owner's process ID when `name` is one of our temporary names (".NAME.PID-RANDOM" or
// the short stem's ".brivelink-PID-RANDOM"); 0 otherwise.
long TempNameOwner(std::string_view name) {
    if (name.size() < 2 + kRandomDigits || name.front() != '.')
        return 0;
    const std::string_view random = name.substr(name.size() - kRandomDigits);
    if (random.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return 0;
    name.remove_suffix(kRandomDigits);
    if (!name.ends_with('-'))
        return 0;
    name.remove_suffix(1);
    const std::size_t digits = name.find_last_not_of("0123456789") + 1;
    if (digits == name.size() || name.size() - digits > 7)
        return 0;
    const std::string_view stem = name.substr(0, digits);
    if (!stem.ends_with('.') && stem != kShortTempStem)
        return 0;
    return std::stol(std::string(name.substr(digits)));
}

// Removes the temporary files an earlier run of ours left in `folder` when it was killed:
// names of our own pattern only, files of this user older than kLeftoverAge, whose owner
// process is gone. A file of another program, one being written, or one whose owner's ID a
// new process has taken stays.
void RemoveLeftovers(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const long owner = TempNameOwner(entry->d_name);
        if (owner <= 0)
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            now - st.st_mtime < kLeftoverAge.count()) {
            continue;
        }
        if (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace

bool IsTemporaryName(std::string_view fileName) {
    return TempNameOwner(fileName) > 0;
}

InputFile::InputFile(const std::string& path) {
    // O_NONBLOCK keeps a FIFO from blocking the open; the type check below rejects it.
    file_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file_ < 0)
        throw FileOpenError(path);
    struct stat st {};
    if (::fstat(file_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(file_);
        throw FileOpenError(path);
    }
    sizeAtOpen_ = static_cast<std::uint64_t>(st.st_size);
}

InputFile::~InputFile() {
    ::close(file_);
}

std::size_t InputFile::Read(std::span<std::uint8_t> out) {
    const std::size_t read = ReadUntilEnd(out.size(), [&](std::size_t done) -> ssize_t {
        if (done > 0 && position_ + done == sizeAtOpen_)
            return 0;
        return ::read(file_, out.data() + done, out.size() - done);
    });
    position_ += read;
    return read;
}

RecordFile::RecordFile(const std::string& path) {
    file_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (file_ < 0)
        ThrowErrno(errno);
    struct stat st {};
    if (::fstat(file_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(file_);
        throw InOutError(io_code::kAccessDenied);
    }
}

std::uint64_t RecordFile::Size() {
    struct stat st {};
    if (::fstat(file_, &st) != 0)
        ThrowErrno(errno);
    return static_cast<std::uint64_t>(st.st_size);
}

RecordFile::~RecordFile() {
    ::close(file_);
}

std::size_t RecordFile::ReadAt(std::uint8_t* data, std::size_t size, std::uint64_t offset) {
    return ReadUntilEnd(size, [&](std::size_t done) {
        return ::pread(file_, data + done, size - done, static_cast<off_t>(offset + done));
    });
}

namespace writing {

bool IsOpen(NativeFile file) noexcept {
    return file >= 0;
}

NativeFile NoFile() noexcept {
    return -1;
}

NativeFile CreateNew(const std::string& path, RemovalOnSignal& removal) {
    // No signal between the creation and the registration: it would leave the file.
    EndingSignalsDeferred deferred;
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0)
        removal.Register(path, RemovalOnSignal::Kind::kFile);
    return file;
}

namespace {

// The start of a temporary name beside `target`: its folder and a hidden name made from the
// target's, or the short stem when that would be too long. Leftovers in the folder go first
// when `sweepLeftovers`.
std::string TemporaryStem(const std::string& target, bool sweepLeftovers) {
    const std::string name = PathSyntax::Posix().LastPart(target);
    const std::string folder = FolderOf(target);
    if (sweepLeftovers)
        RemoveLeftovers(folder);
    return folder + "/" +
           (name.size() + kTempNameExtra > kMaxNameBytes ? kShortTempStem : "." + name + ".");
}

}  // namespace

NativeFile CreateTemporaryBeside(const std::string& target, std::string& temporaryPath,
                                 RemovalOnSignal& removal, bool sweepLeftovers) {
    // A hidden name beside the target with a random part, created exclusively and with the
    // mode a plainly created file gets (the umask applies): no file of the same name is ever
    // opened, nor a link followed.
    const std::string stem = TemporaryStem(target, sweepLeftovers);
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        std::string temp = stem + TempSuffix();
        const int file = CreateNew(temp, removal);
        if (file >= 0) {
            temporaryPath = std::move(temp);
            return file;
        }
        if (errno != EEXIST)
            break;
    }
    throw FileCreateError(target);
}

bool KeepAside(const std::string& target, std::string& asidePath, RemovalOnSignal& removal) {
    const std::string stem = TemporaryStem(target, true);
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        std::string aside = stem + TempSuffix();
        EndingSignalsDeferred deferred;  // no signal between the link and its registration
        if (::link(target.c_str(), aside.c_str()) == 0) {
            removal.Register(aside, RemovalOnSignal::Kind::kFile);
            asidePath = std::move(aside);
            return true;
        }
        if (errno == ENOENT)
            return false;
        if (errno != EEXIST)
            break;
    }
    throw FileCreateError(target);
}

std::size_t WriteSome(NativeFile file, std::span<const std::uint8_t> bytes) {
    for (;;) {
        const ssize_t n = ::write(file, bytes.data(), bytes.size());
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            ThrowErrno(errno);
    }
}

std::uint64_t CopySome(NativeFile file, NativeFile from, std::uint64_t offset, std::uint64_t size) {
#ifdef __linux__
    for (;;) {
        auto at = static_cast<off_t>(offset);
        const ssize_t n = ::copy_file_range(from, &at, file, nullptr, size, 0);
        if (n > 0)
            return static_cast<std::uint64_t>(n);
        if (n == 0)
            throw InOutError(io_code::kReadPastEnd);
        if (errno == EINTR)
            continue;
        // Files the system cannot copy between (other file systems on older kernels, special
        // files): read and written below.
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            ThrowErrno(errno);
        break;
    }
#endif
    constexpr std::size_t kCopyPiece = 256 * 1024;
    std::vector<std::uint8_t> piece(
        static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyPiece)));
    ssize_t n = 0;
    do {
        n = ::pread(from, piece.data(), piece.size(), static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        ThrowErrno(errno);
    if (n == 0)
        throw InOutError(io_code::kReadPastEnd);
    const auto read = std::span(piece).first(static_cast<std::size_t>(n));
    std::size_t done = 0;
    while (done < read.size()) {
        const std::size_t written = WriteSome(file, read.subspan(done));
        if (written == 0)
            break;
        done += written;
    }
    return done;
}

void TakeOwnerAndMode(NativeFile file, const std::string& original) {
    struct stat st {};
    if (::stat(original.c_str(), &st) != 0)
        return;
    // The owner first: a change of owner may clear the set-ID bits, which the mode then gives
    // back.
    if (::fchown(file, st.st_uid, st.st_gid) != 0) {
        [[maybe_unused]] const int ignored = ::fchown(file, static_cast<uid_t>(-1), st.st_gid);
    }
    if (::fchmod(file, st.st_mode & 07777) != 0)
        ThrowErrno(errno);
}

void StartFlushing([[maybe_unused]] NativeFile file, [[maybe_unused]] std::uint64_t offset,
                   [[maybe_unused]] std::uint64_t size) noexcept {
#ifdef __linux__
    // Errors are the flush's to report.
    ::sync_file_range(file, static_cast<off_t>(offset), static_cast<off_t>(size),
                      SYNC_FILE_RANGE_WRITE);
#endif
}

void FlushToDisk(NativeFile file) {
    if (::fsync(file) != 0)
        ThrowErrno(errno);
}

bool CanFlushFolder() noexcept {
#ifdef __linux__
    return true;
#else
    return false;
#endif
}

void FlushFolderToDisk([[maybe_unused]] const std::string& folder) {
#ifdef __linux__
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        ThrowErrno(errno);
    const int result = ::syncfs(dir);
    const int error = errno;
    ::close(dir);
    if (result != 0)
        ThrowErrno(error);
#endif
}

void Close(NativeFile file) {
    if (::close(file) != 0)
        ThrowErrno(errno);
}

void MoveOver(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        ThrowErrno(errno);
}

void CloseQuietly(NativeFile file) noexcept {
    ::close(file);
}

void RemoveQuietly(const std::string& path) noexcept {
    ::unlink(path.c_str());
}

}  // namespace writing

void DeleteFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0)
        ThrowErrno(errno);
}

}  // namespace platform
