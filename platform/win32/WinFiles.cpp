#include "platform/win32/WinFiles.h"

#include <filesystem>

#include "platform/ByteFile.h"
#include "platform/FsPath.h"
#include "platform/RunError.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinPath.h"

namespace platform {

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

void WinFiles::WriteFile(const std::string& to, std::span<const std::uint8_t> bytes) {
    WriteWholeFile(to, bytes);
}

std::vector<std::string> WinFiles::WriteFiles(std::span<const FileToWrite> files) {
    return WriteWholeFiles(files);
}

}  // namespace platform
