// std::filesystem paths for the program's path strings, and back. The program's paths are
// UTF-8 strings (HostText.h). On Windows the C++ library would read a narrow string in the ANSI
// code page, so these two convert through UTF-16 explicitly, both ways. A Windows path longer
// than the system's calls take in their plain form (MAX_PATH) is given to them made absolute in
// the "\\?\" form, which reaches 32767 characters; the program's own strings never carry it.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

std::filesystem::path ToFsPath(const std::string& path);

std::string FromFsPath(const std::filesystem::path& path);

}  // namespace platform
