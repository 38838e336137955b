#include "platform/win32/WinFiles.h"

#include <filesystem>

#include "platform/FsPath.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinPath.h"

namespace platform {

namespace {

// The prefix of the temporary copies (GetTempFileNameW uses three letters).
constexpr wchar_t kTempPrefix[] = L"brv";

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
    // GetTempFileNameW creates an empty file under a name unique in the folder; it fails when
    // the folder is missing.
    wchar_t tempPath[MAX_PATH] = {};
    if (::GetTempFileNameW(Wide(FolderOfPath(to)).c_str(), kTempPrefix, 0, tempPath) == 0) {
        return false;
    }
    if (!::CopyFileW(Wide(from).c_str(), tempPath, FALSE) ||
        !::MoveFileExW(tempPath, Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(tempPath);
        return false;
    }
    return true;
}

}  // namespace platform
