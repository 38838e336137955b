#include "platform/ByteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

#include "platform/RunError.h"

namespace platform {

namespace {

[[noreturn]] void ThrowErrno(int errnoValue) {
    throw InOutError(InOutCodeFromErrno(errnoValue));
}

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

std::string NameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The longest file name (one path component) of the usual file systems, in bytes.
constexpr std::size_t kMaxNameBytes = 255;
// What a temporary name adds to the target's name: "." before it, "." and the random part
// behind it.
constexpr std::size_t kTempNameExtra = 14;
// The temporary name's stem beside a target whose name leaves no room for kTempNameExtra: with
// the random part it is far shorter than such a name.
constexpr const char* kShortTempStem = ".brivelink-";

// Names an AtomicFileWriter tries before it gives up on a folder full of its temporary names.
constexpr int kTempNameAttempts = 100;

// Twelve random hexadecimal digits for a temporary file's name.
std::string RandomSuffix() {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    char text[16];
    std::snprintf(text, sizeof text, "%012llx",
                  static_cast<unsigned long long>(engine() & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace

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
}

InputFile::~InputFile() {
    ::close(file_);
}

std::size_t InputFile::Read(std::span<std::uint8_t> out) {
    return ReadUntilEnd(out.size(), [&](std::size_t done) {
        return ::read(file_, out.data() + done, out.size() - done);
    });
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

AtomicFileWriter::AtomicFileWriter(std::string path, Use use)
    : path_(std::move(path)), use_(use), file_(-1) {
    if (use_ == Use::kPassing) {
        file_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file_ >= 0) {
            writingPath_ = path_;
            removal_.Register(writingPath_, RemovalOnSignal::Kind::kFile);
            return;
        }
        // Something of that name exists (or the folder refuses): the temporary file replaces it
        // on commit, or reports why the file cannot be created.
    }
    CreateTemporary();
}

void AtomicFileWriter::CreateTemporary() {
    // A hidden name beside the target with a random part, created exclusively and with the
    // mode a plainly created file gets (the umask applies): no file of the same name is ever
    // opened, nor a link followed.
    const std::string name = NameOf(path_);
    const std::string stem =
        FolderOf(path_) + "/" +
        (name.size() + kTempNameExtra > kMaxNameBytes ? kShortTempStem : "." + name + ".");
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        std::string temp = stem + RandomSuffix();
        file_ = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file_ >= 0) {
            writingPath_ = std::move(temp);
            removal_.Register(writingPath_, RemovalOnSignal::Kind::kFile);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    throw FileCreateError(path_);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (file_ >= 0)
        ::close(file_);
    if (!writingPath_.empty())
        ::unlink(writingPath_.c_str());
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(file_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            throw InOutError(io_code::kDiskFull);
        done += static_cast<std::size_t>(n);
    }
}

void AtomicFileWriter::Commit() {
    if (use_ == Use::kKept && ::fsync(file_) != 0)
        ThrowErrno(errno);
    int closeResult = ::close(file_);
    file_ = -1;
    if (closeResult != 0)
        ThrowErrno(errno);
    if (writingPath_ != path_ && ::rename(writingPath_.c_str(), path_.c_str()) != 0)
        ThrowErrno(errno);
    writingPath_.clear();
    removal_.Cancel();
}

void DeleteFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0)
        ThrowErrno(errno);
}

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    AtomicFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

}  // namespace platform
