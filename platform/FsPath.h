// std::filesystem paths for the program's path strings, and back. The program's paths are
// narrow strings in the host's spelling (HostText.h): UTF-8, or the ANSI code page on Windows.
// There the C++ library reads narrow strings in the ANSI code page but gives them back as
// UTF-8 (path::string()), so a name like "caf\xE9.nol" would not survive the round trip; these
// two convert through the ANSI code page both ways.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

std::filesystem::path ToFsPath(const std::string& path);

// Characters that the ANSI code page lacks become "?", as Windows' own conversion gives them.
std::string FromFsPath(const std::filesystem::path& path);

}  // namespace platform
