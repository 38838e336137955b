// The process's working directory, which follows the browsing lists, and the checks a typed
// path must pass before the lists move. Failures raise the run time's I/O error with the
// system's code (platform::InOutError).
#pragma once

#include <string>

namespace ui {

// The working directory; "/" when it cannot be read (it was removed).
std::string CurrentDirectory();

// Makes `directory` the working directory; throws InOutError when that fails.
void ChangeDirectory(const std::string& directory);

// Throws the InOutError that changing into `directory` would raise, without changing.
void CheckDirectory(const std::string& directory);

// Throws the InOutError of a name that does not exist (or cannot be reached).
void CheckExists(const std::string& path);

// True when `path` names a folder.
bool IsDirectory(const std::string& path);

}  // namespace ui
