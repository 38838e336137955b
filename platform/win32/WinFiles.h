// The file services on Windows, through the wide API. Palm Desktop's paths are Windows paths
// in its ANSI code page; HostPath gives them in the program's spelling (UTF-8).
#pragma once

#include <string>

#include "platform/FileServices.h"

namespace platform {

class WinFiles : public FileServices {
public:
    // The ANSI path converted to UTF-8; no other mapping on Windows.
    std::string HostPath(const std::string& path) override;

    // CreateDirectoryW of the path (ANSI, as Palm Desktop's): one level only.
    bool CreateFolder(const std::string& path) override;

    // Between host paths: CopyFileW to a temporary name in the target's folder, then
    // MoveFileExW over the target, so that a failed copy never leaves a partial file under the
    // target's name.
    bool CopyFile(const std::string& from, const std::string& to) override;
};

}  // namespace platform
