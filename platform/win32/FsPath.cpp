#include "platform/FsPath.h"

#include <limits>
#include <string_view>

#include "platform/win32/WinApi.h"

namespace platform {

namespace {

// Beyond this length a path needs the "\\?\" form: the system's calls take at most MAX_PATH
// characters otherwise, and CreateDirectoryW leaves room for an 8.3 name behind a folder's
// (MAX_PATH - 12).
constexpr std::size_t kShortPathLimit = MAX_PATH - 12;

// The most characters the system takes in a path, in the long form.
constexpr std::size_t kLongestPath = 32767;

// "\\?\C:\..." and "\\?\UNC\server\share\...": the system takes the rest as it is.
constexpr std::wstring_view kVerbatim = L"\\\\?\\";
constexpr std::wstring_view kVerbatimUnc = L"\\\\?\\UNC\\";
// "\\.\COM1", "\\.\C:": devices, which have no long form.
constexpr std::wstring_view kDevice = L"\\\\.\\";
constexpr std::wstring_view kUncStart = L"\\\\";

std::wstring Widen(const std::string& path) {
    const int size = static_cast<int>(path.size());
    const int wideSize = ::MultiByteToWideChar(CP_UTF8, 0, path.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path.data(), size, wide.data(), wideSize);
    return wide;
}

// The absolute, clean form of `path` as the system makes it (GetFullPathNameW, in a buffer of
// the size it asks for); empty when it cannot.
std::wstring FullPath(const std::wstring& path) {
    DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    while (size != 0) {
        std::wstring full(size, L'\0');
        const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
        if (length < size) {
            full.resize(length);
            return full;
        }
        size = length;  // the working folder changed meanwhile: ask again with the new size
    }
    return {};
}

// A path too long for the plain form in the "\\?\" form; others as they are. A path longer
// than the system takes at all is given as no path, which every call refuses: some systems
// (Wine) would otherwise cut it short and reach another file.
std::wstring ForSystemCalls(std::wstring wide) {
    if (wide.size() >= kLongestPath - kVerbatimUnc.size())
        return {};
    if (wide.starts_with(kVerbatim) || wide.starts_with(kDevice))
        return wide;
    if (wide.size() < kShortPathLimit &&
        ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr) <= kShortPathLimit) {
        return wide;
    }
    std::wstring full = FullPath(wide);
    if (full.size() >= kLongestPath - kVerbatimUnc.size())
        return {};
    if (full.size() >= 3 && full[1] == L':')
        return std::wstring(kVerbatim) + full;
    if (full.starts_with(kUncStart))
        return std::wstring(kVerbatimUnc) + full.substr(kUncStart.size());
    return wide;
}

}  // namespace

std::filesystem::path ToFsPath(const std::string& path) {
    if (path.empty() || path.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::filesystem::path(path);
    return std::filesystem::path(ForSystemCalls(Widen(path)));
}

std::string FromFsPath(const std::filesystem::path& path) {
    std::wstring_view wide = path.native();
    // The program's own paths never carry the long form: "\\?\UNC\server\x" is "\\server\x".
    std::wstring unc;
    if (wide.starts_with(kVerbatimUnc)) {
        unc = std::wstring(kUncStart) + std::wstring(wide.substr(kVerbatimUnc.size()));
        wide = unc;
    } else if (wide.starts_with(kVerbatim)) {
        wide.remove_prefix(kVerbatim.size());
    }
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
