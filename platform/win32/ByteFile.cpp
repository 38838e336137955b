#include "platform/ByteFile.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/FsPath.h"
#include "platform/RunError.h"
#include "platform/WritingSteps.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinPath.h"

namespace platform {

namespace {

// ReadFile and WriteFile take at most a DWORD of bytes per call.
constexpr std::size_t kMaxChunk = std::numeric_limits<DWORD>::max();

[[noreturn]] void ThrowLastError() {
    throw InOutError(InOutCodeFromWinError(::GetLastError()));
}

HANDLE Handle(NativeFile file) {
    return static_cast<HANDLE>(file);
}

// Reads until `size` bytes are in or the file ends, or a read has stopped short at `knownEnd`
// bytes (where the file is known to end); returns the bytes read.
std::size_t ReadFully(HANDLE file, std::uint8_t* data, std::size_t size,
                      std::uint64_t knownEnd = std::numeric_limits<std::uint64_t>::max()) {
    std::size_t done = 0;
    while (done < size && !(done > 0 && done == knownEnd)) {
        DWORD chunk = static_cast<DWORD>(std::min(size - done, kMaxChunk));
        DWORD n = 0;
        if (!::ReadFile(file, data + done, chunk, &n, nullptr)) {
            if (::GetLastError() == ERROR_HANDLE_EOF)
                break;
            ThrowLastError();
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

// Opens a file of the desktop's file system: a file on disk, not a pipe, console or device,
// which could block a read or never end.
HANDLE OpenDiskFile(const std::string& path, DWORD access, DWORD share) {
    HANDLE file = ::CreateFileW(Wide(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return file;
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        ::SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

}  // namespace

InputFile::InputFile(const std::string& path) {
    // Shared for reading only: other readers (a second add of the same logo) may open it
    // meanwhile, but no program may have it open for writing, nor open it so while it is read.
    HANDLE file = OpenDiskFile(path, GENERIC_READ, FILE_SHARE_READ);
    if (file == INVALID_HANDLE_VALUE)
        throw FileOpenError(path);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size)) {
        ::CloseHandle(file);
        throw FileOpenError(path);
    }
    file_ = file;
    sizeAtOpen_ = static_cast<std::uint64_t>(size.QuadPart);
}

InputFile::~InputFile() {
    ::CloseHandle(Handle(file_));
}

std::size_t InputFile::Read(std::span<std::uint8_t> out) {
    const std::size_t read = ReadFully(Handle(file_), out.data(), out.size(),
                                       sizeAtOpen_ - std::min(position_, sizeAtOpen_));
    position_ += read;
    return read;
}

RecordFile::RecordFile(const std::string& path) {
    HANDLE file =
        OpenDiskFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = ::GetLastError();
        // Another program holding the file without sharing writes denies the write access
        // asked for here; the run time reports that as access denied.
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
            throw InOutError(io_code::kAccessDenied);
        }
        throw InOutError(InOutCodeFromWinError(error));
    }
    file_ = file;
}

std::uint64_t RecordFile::Size() {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file_, &size))
        throw InOutError(InOutCodeFromWinError(::GetLastError()));
    return static_cast<std::uint64_t>(size.QuadPart);
}

RecordFile::~RecordFile() {
    ::CloseHandle(Handle(file_));
}

std::size_t RecordFile::ReadAt(std::uint8_t* data, std::size_t size, std::uint64_t offset) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(Handle(file_), at, nullptr, FILE_BEGIN))
        ThrowLastError();
    return ReadFully(Handle(file_), data, size);
}

namespace writing {

bool IsOpen(NativeFile file) noexcept {
    return Handle(file) != INVALID_HANDLE_VALUE;
}

NativeFile NoFile() noexcept {
    return INVALID_HANDLE_VALUE;
}

NativeFile CreateNew(const std::string& path, RemovalOnSignal& removal) {
    HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        removal.Register(path, RemovalOnSignal::Kind::kFile);
    return file;
}

NativeFile CreateTemporaryBeside(const std::string& target, std::string& temporaryPath,
                                 RemovalOnSignal& removal, bool) {
    std::string path;
    HANDLE file = CreateUniqueFile(FolderOfPath(target), path);
    if (file == INVALID_HANDLE_VALUE)
        throw FileCreateError(target);
    temporaryPath = std::move(path);
    removal.Register(temporaryPath, RemovalOnSignal::Kind::kFile);
    return file;
}

bool KeepAside(const std::string& target, std::string& asidePath, RemovalOnSignal& removal) {
    if (::GetFileAttributesW(Wide(target).c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        return false;
    }
    std::string path;
    HANDLE file = CreateUniqueFile(FolderOfPath(target), path);
    if (file == INVALID_HANDLE_VALUE)
        throw FileCreateError(target);
    ::CloseHandle(file);
    removal.Register(path, RemovalOnSignal::Kind::kFile);
    if (!::CopyFileW(Wide(target).c_str(), Wide(path).c_str(), FALSE)) {
        ::DeleteFileW(Wide(path).c_str());
        removal.Cancel();
        throw FileCreateError(target);
    }
    asidePath = std::move(path);
    return true;
}

std::size_t WriteSome(NativeFile file, std::span<const std::uint8_t> bytes) {
    const DWORD chunk = static_cast<DWORD>(std::min(bytes.size(), kMaxChunk));
    DWORD n = 0;
    if (!::WriteFile(Handle(file), bytes.data(), chunk, &n, nullptr))
        ThrowLastError();
    return n;
}

// Read and written in pieces: Windows has no call that copies a range of one open file to
// another.
std::uint64_t CopySome(NativeFile file, NativeFile from, std::uint64_t offset, std::uint64_t size) {
    constexpr std::size_t kCopyPiece = 256 * 1024;
    std::vector<std::uint8_t> piece(
        static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyPiece)));
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD n = 0;
    if (!::ReadFile(Handle(from), piece.data(), static_cast<DWORD>(piece.size()), &n, &at) &&
        ::GetLastError() != ERROR_HANDLE_EOF)
        ThrowLastError();
    if (n == 0)
        throw InOutError(io_code::kReadPastEnd);
    const auto read = std::span(piece).first(n);
    std::size_t done = 0;
    while (done < read.size()) {
        const std::size_t written = WriteSome(file, read.subspan(done));
        if (written == 0)
            break;
        done += written;
    }
    return done;
}

// A new file on Windows takes its security from its folder, as the replaced one did; the
// read-only attribute is the one permission a file of the program's carries, and none it
// writes is read-only.
void TakeOwnerAndMode(NativeFile, const std::string&) {}

// Windows has no call that starts writing a range without waiting for it; its cache manager
// writes a file behind the writer of its own accord.
void StartFlushing(NativeFile, std::uint64_t, std::uint64_t) noexcept {}

void FlushToDisk(NativeFile file) {
    if (!::FlushFileBuffers(Handle(file)))
        ThrowLastError();
}

// Flushing a whole volume takes an administrator's rights on Windows: each file is flushed.
bool CanFlushFolder() noexcept {
    return false;
}

void FlushFolderToDisk(const std::string&) {}

void Close(NativeFile file) {
    if (!::CloseHandle(Handle(file)))
        ThrowLastError();
}

void MoveOver(const std::string& from, const std::string& to) {
    if (!::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowLastError();
    }
}

void CloseQuietly(NativeFile file) noexcept {
    ::CloseHandle(Handle(file));
}

void RemoveQuietly(const std::string& path) noexcept {
    ::DeleteFileW(Wide(path).c_str());
}

}  // namespace writing

void DeleteFile(const std::string& path) {
    if (!::DeleteFileW(Wide(path).c_str()))
        ThrowLastError();
}

}  // namespace platform
