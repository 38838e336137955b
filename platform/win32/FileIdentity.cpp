#include "platform/FileIdentity.h"

#include "platform/FsPath.h"
#include "platform/win32/WinApi.h"

namespace platform {

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    // No access asked, sharing everything: only the file's information is read, and a file
    // another program holds open can still be identified. Backup semantics open folders too.
    HANDLE file = ::CreateFileW(ToFsPath(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL known = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

}  // namespace platform
