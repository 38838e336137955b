// Reading a folder for the browsing lists. Names are the bytes the file system holds; the
// lists sort them and leave out what the user should not see.
#pragma once

#include <string>
#include <vector>

#include "ui/FileMask.h"

namespace ui {

// The order of the browsing lists: by name without regard to ASCII case, ties broken by the
// bytes, so that the order is total and stable.
bool NameLess(const std::string& a, const std::string& b);

// The regular files of `directory` (symbolic links to regular files included) whose names
// match `mask`, without hidden files (names starting with "."), sorted by NameLess. A folder
// that cannot be read lists nothing.
std::vector<std::string> ListFiles(const std::string& directory, const FileMask& mask);

// The folders of `directory` (symbolic links to folders included), without hidden ones and
// without "." and "..", sorted by NameLess. A folder that cannot be read lists nothing.
std::vector<std::string> ListSubdirectories(const std::string& directory);

}  // namespace ui
