// The file services on Windows: paths are Windows paths already, folders and copies are the
// system's own.
#pragma once

#include <string>

#include "platform/FileServices.h"

namespace platform {

class WinFiles : public FileServices {
public:
    // The path itself: no mapping on Windows.
    std::string HostPath(const std::string& path) override;

    // CreateDirectoryA: one level only.
    bool CreateFolder(const std::string& path) override;

    // CopyFileA to a temporary name in the target's folder, then MoveFileExA over the target,
    // so that a failed copy never leaves a partial file under the target's name.
    bool CopyFile(const std::string& from, const std::string& to) override;
};

}  // namespace platform
