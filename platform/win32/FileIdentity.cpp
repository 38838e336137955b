#include "platform/FileIdentity.h"

#include "platform/FsPath.h"
#include "platform/win32/WinApi.h"

namespace platform {

namespace {

// The file's information by handle; false when the file cannot be looked at.
bool InformationOf(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    // No access asked, sharing everything: only the file's information is read, and a file
    // another program holds open can still be identified. Backup semantics open folders too.
    HANDLE file = ::CreateFileW(ToFsPath(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const BOOL known = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    return known != 0;
}

FileIdentity IdentityIn(const BY_HANDLE_FILE_INFORMATION& info) {
    return {info.dwVolumeSerialNumber,
            (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!InformationOf(path, info))
        return std::nullopt;
    return IdentityIn(info);
}

std::optional<FileStamp> StampOf(const std::string& path) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!InformationOf(path, info))
        return std::nullopt;
    return FileStamp{
        IdentityIn(info), (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
        static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                  info.ftLastWriteTime.dwLowDateTime)};
}

}  // namespace platform
