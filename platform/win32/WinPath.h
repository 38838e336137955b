// Windows path helpers for the platform's Windows code.
#pragma once

#include <string>

namespace platform {

// The program's UTF-8 path for the wide Windows calls.
std::wstring Wide(const std::string& path);

// The folder that holds the last component of a Windows path, as a path a temporary file can
// be made in: "C:\Palm" for "C:\Palm\a.pdb", "C:\" for "C:\a.pdb", "\" for "\a.pdb", "C:" for
// "C:a.pdb" and "." for "a.pdb". Both "\" and "/" separate components.
std::string FolderOfPath(const std::string& path);

}  // namespace platform
