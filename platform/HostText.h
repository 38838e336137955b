// How this host spells file names. On Windows the program works in the system's ANSI code
// page, one byte per character, as Palm Desktop's registry values and users.dat do, and Windows
// hands it file names in that code page. Elsewhere file names are UTF-8.
#pragma once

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

}  // namespace platform
