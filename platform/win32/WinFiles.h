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

    // A host path: written under a temporary name in the target's folder and moved over the
    // target when complete (AtomicFileWriter), so that a failed write never leaves a partial
    // file under the target's name.
    void WriteFile(const std::string& to, std::span<const std::uint8_t> bytes) override;
    // WriteWholeFiles: one wait for the disk for the whole batch.
    std::vector<std::string> WriteFiles(std::span<const FileToWrite> files) override;
};

}  // namespace platform
