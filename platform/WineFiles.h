// The file services of a Wine prefix: Windows paths ("C:\Program Files\Palm\users.dat") lead
// through the prefix's drive links (dosdevices/c: -> ../drive_c) to host paths.
#pragma once

#include <string>

#include "platform/FileServices.h"

namespace platform {

class WineFiles : public FileServices {
public:
    explicit WineFiles(std::string prefix);

    // A path that starts with "/" is a host path and passes unchanged. Otherwise it is a
    // Windows path in the ANSI code page, with "\" or "/" between its components:
    // - "X:..." starts at the drive link <prefix>/dosdevices/x: (a missing link gives a path
    //   that does not exist, so that using it fails);
    // - "\..." (no drive) starts at the root of drive C:, the drive Wine starts programs on;
    // - anything else is relative to the current folder.
    // Empty and "." components are dropped and ".." goes up one level (never above the drive's
    // root), as Windows normalises paths. Each component names the entry that matches it
    // exactly or else the first one that matches it case-insensitively, as Wine looks names
    // up; a component that matches nothing stays as written (converted to UTF-8). The empty
    // path gives the empty path.
    std::string HostPath(const std::string& path) override;

    // Both take program paths (Windows or host), as HostPath.
    bool CreateFolder(const std::string& path) override;
    bool CopyFile(const std::string& from, const std::string& to) override;

private:
    std::string prefix_;
};

}  // namespace platform
