#include "platform/FsPath.h"

#include <limits>

#include "platform/win32/WinApi.h"

namespace platform {

std::filesystem::path ToFsPath(const std::string& path) {
    if (path.empty() || path.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::filesystem::path(path);
    const int size = static_cast<int>(path.size());
    const int wideSize = ::MultiByteToWideChar(CP_UTF8, 0, path.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path.data(), size, wide.data(), wideSize);
    return std::filesystem::path(wide);
}

std::string FromFsPath(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return path.string();
    const int size = static_cast<int>(wide.size());
    const int narrowSize =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(narrowSize), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, narrow.data(), narrowSize, nullptr,
                          nullptr);
    return narrow;
}

}  // namespace platform
