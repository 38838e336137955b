// File arguments with wildcards. A Unix shell expands "*.ngg" before the program starts; cmd.exe
// hands it over as it is, and each Windows program matches it against the folder itself.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The files an argument names. On Windows an argument whose last component holds '*' or '?'
// and that names no file of its own is matched against its folder by the file system's rules
// (FindFirstFileW: case ignored), and gives the files that match, folders left out, each
// written with the argument's own folder part ("logos\*.ngg" -> "logos\a.ngg"), in the order
// of their names; nothing when none matches. Any other argument, and every argument elsewhere,
// where the shell has expanded the patterns already, is the one file it names.
std::vector<std::string> FilesMatching(const std::string& argument);

}  // namespace platform
