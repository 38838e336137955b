#include "platform/win32/WinPath.h"

#include "platform/FsPath.h"

namespace platform {

std::wstring Wide(const std::string& path) {
    return ToFsPath(path).native();
}

std::string FolderOfPath(const std::string& path) {
    auto separator = path.find_last_of("\\/:");
    if (separator == std::string::npos)
        return ".";
    if (path[separator] == ':')
        return path.substr(0, separator + 1);
    std::string folder = path.substr(0, separator);
    // The root keeps its separator: "\" and "C:\" rather than "" and "C:".
    if (folder.empty() || folder.back() == ':')
        folder += path[separator];
    return folder;
}

}  // namespace platform
