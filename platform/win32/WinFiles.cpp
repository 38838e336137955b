#include "platform/win32/WinFiles.h"

#include "platform/win32/WinApi.h"
#include "platform/win32/WinPath.h"

namespace platform {

namespace {

// The prefix of the temporary copies (GetTempFileNameA uses three letters).
constexpr char kTempPrefix[] = "brv";

}  // namespace

std::string WinFiles::HostPath(const std::string& path) {
    return path;
}

bool WinFiles::CreateFolder(const std::string& path) {
    return ::CreateDirectoryA(path.c_str(), nullptr) != 0;
}

bool WinFiles::CopyFile(const std::string& from, const std::string& to) {
    // GetTempFileNameA creates an empty file under a name unique in the folder; it fails when
    // the folder is missing.
    char tempPath[MAX_PATH] = {};
    if (::GetTempFileNameA(FolderOfPath(to).c_str(), kTempPrefix, 0, tempPath) == 0) {
        return false;
    }
    if (!::CopyFileA(from.c_str(), tempPath, FALSE) ||
        !::MoveFileExA(tempPath, to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileA(tempPath);
        return false;
    }
    return true;
}

}  // namespace platform
