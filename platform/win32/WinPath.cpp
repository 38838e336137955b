#include "platform/win32/WinPath.h"

#include <cstdio>

#include "platform/FsPath.h"
#include "platform/TemporaryNames.h"

namespace platform {

namespace {

// "brvXXXX.tmp": four hexadecimal digits, as many names as GetTempFileNameW tries.
constexpr const char* kUniqueNameFormat = "brv%04X.tmp";
constexpr unsigned kUniqueNames = 0x10000;

}  // namespace

bool IsTemporaryName(std::string_view fileName) {
    // "brv", four hexadecimal digits in upper case, ".tmp", as kUniqueNameFormat makes them.
    constexpr std::string_view kStem = "brv";
    constexpr std::string_view kEnd = ".tmp";
    constexpr std::size_t kDigits = 4;
    if (fileName.size() != kStem.size() + kDigits + kEnd.size() || !fileName.starts_with(kStem) ||
        !fileName.ends_with(kEnd)) {
        return false;
    }
    return fileName.substr(kStem.size(), kDigits).find_first_not_of("0123456789ABCDEF") ==
           std::string_view::npos;
}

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

HANDLE CreateUniqueFile(const std::string& folder, std::string& path) {
    // Start where another process (or an earlier call) is unlikely to be.
    const unsigned start = ::GetCurrentProcessId() ^ ::GetTickCount();
    for (unsigned i = 0; i < kUniqueNames; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, kUniqueNameFormat, (start + i) % kUniqueNames);
        std::string candidate = folder;
        if (!candidate.empty() && candidate.back() != '\\' && candidate.back() != '/' &&
            candidate.back() != ':') {
            candidate += '\\';
        }
        candidate += name;
        HANDLE file = ::CreateFileW(ToFsPath(candidate).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            path = std::move(candidate);
            return file;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

}  // namespace platform
