// The file services the install queue needs: host paths for the Windows paths that Palm
// Desktop's settings hold, one-level folder creation and a replacing write of a whole file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

class FileServices {
public:
    virtual ~FileServices() = default;

    // The host path for a Windows path from Palm Desktop's settings ("C:\Program
    // Files\Palm\users.dat"). Under Wine the drive goes through the prefix's dosdevices links and
    // each component is matched case-insensitively; empty when Wine could not resolve the path.
    virtual std::string HostPath(const std::string& path) = 0;

    // Creates one folder level (a Windows path, as HostPath takes it); false when it exists
    // already or its parent is missing.
    virtual bool CreateFolder(const std::string& path) = 0;

    // Writes the bytes as the file `to` (a host path), replacing it: written under a temporary
    // name in its folder, flushed to disk and moved over `to` when complete. False on any
    // failure, with no partial file left under the name `to` nor a temporary one beside it.
    virtual bool WriteFile(const std::string& to, std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace platform
