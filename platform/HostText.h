// How the program spells file names and paths: UTF-8 on every host. On Windows the platform's
// calls take them through the wide API, so that every name the system holds (also one the ANSI
// code page cannot spell) can be listed, read and written. Palm Desktop's own strings (its
// registry values and users.dat) stay single bytes in its ANSI code page;
// FileServices::HostPath turns a path made of them into a host path.
#pragma once

#include <string>

namespace platform {

// The characters that end a folder or drive in a host path: "\", "/" and the drive colon on
// Windows; only "/" elsewhere, where ":" and "\" are ordinary characters of a file name.
#ifdef _WIN32
inline constexpr const char* kHostPathSeparators = "\\/:";
#else
inline constexpr const char* kHostPathSeparators = "/";
#endif

}  // namespace platform
