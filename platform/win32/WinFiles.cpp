#include "platform/win32/WinFiles.h"

#include <filesystem>

#include "platform/FsPath.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinPath.h"

namespace platform {

namespace {

std::wstring Wide(const std::string& hostPath) {
    return ToFsPath(hostPath).native();
}

}  // namespace

std::string WinFiles::HostPath(const std::string& path) {
    if (path.empty())
        return path;
    const int size = static_cast<int>(path.size());
    const int wideSize = ::MultiByteToWideChar(CP_ACP, 0, path.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path.data(), size, wide.data(), wideSize);
    return FromFsPath(std::filesystem::path(wide));
}

bool WinFiles::CreateFolder(const std::string& path) {
    return ::CreateDirectoryW(Wide(HostPath(path)).c_str(), nullptr) != 0;
}

bool WinFiles::CopyFile(const std::string& from, const std::string& to) {
    // A new empty file under a name unique in the target's folder; none when the folder is
    // missing.
    std::string tempPath;
    HANDLE file = CreateUniqueFile(FolderOfPath(to), tempPath);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    const std::wstring temp = Wide(tempPath);
    if (!::CopyFileW(Wide(from).c_str(), temp.c_str(), FALSE) ||
        !::MoveFileExW(temp.c_str(), Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
