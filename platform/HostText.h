// How this host spells file names. On Windows the program works in the system's ANSI code
// page, one byte per character, as Palm Desktop's registry values and users.dat do, and Windows
// hands it file names in that code page. Elsewhere file names are UTF-8.
#pragma once

#include <string>

namespace platform {

#ifdef _WIN32
inline constexpr bool kHostNamesAreUtf8 = false;
#else
inline constexpr bool kHostNamesAreUtf8 = true;
#endif

// The characters that end a folder or drive in a host path: "\", "/" and the drive colon on
// Windows; only "/" elsewhere, where ":" and "\" are ordinary characters of a file name.
#ifdef _WIN32
inline constexpr const char* kHostPathSeparators = "\\/:";
#else
inline constexpr const char* kHostPathSeparators = "/";
#endif

// A host path's file name: what follows its last separator (kHostPathSeparators), so that a
// queued file keeps its whole name on this host.
inline std::string HostFileName(const std::string& path) {
    auto last = path.find_last_of(kHostPathSeparators);
    return last == std::string::npos ? path : path.substr(last + 1);
}

}  // namespace platform
