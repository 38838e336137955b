// Windows path helpers for the platform's Windows code.
#pragma once

#include <string>

#include "platform/win32/WinApi.h"

namespace platform {

// The program's UTF-8 path for the wide Windows calls.
std::wstring Wide(const std::string& path);

// The folder that holds the last component of a Windows path, as a path a temporary file can
// be made in: "C:\Palm" for "C:\Palm\a.pdb", "C:\" for "C:\a.pdb", "\" for "\a.pdb", "C:" for
// "C:a.pdb" and "." for "a.pdb". Both "\" and "/" separate components.
std::string FolderOfPath(const std::string& path);

// A new empty file of a name no other file in `folder` has ("brv1A2F.tmp"), opened for writing
// without sharing; its path goes to `path`. INVALID_HANDLE_VALUE, with the system's error
// (GetLastError), when the folder takes no new file. Unlike GetTempFileNameW, which writes
// into a buffer of MAX_PATH characters, it takes folders of any length.
HANDLE CreateUniqueFile(const std::string& folder, std::string& path);

}  // namespace platform
