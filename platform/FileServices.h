// The file services the install queue needs: host paths for the Windows paths that Palm
// Desktop's settings hold, one-level folder creation and a replacing write of a whole file;
// and for the files that wait in an install folder, their listing and removal.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ByteFile.h"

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
    // name in its folder, flushed to disk and moved over `to` when complete. Raises the run
    // time's errors on any failure, with no partial file left under the name `to` nor a
    // temporary one beside it.
    virtual void WriteFile(const std::string& to, std::span<const std::uint8_t> bytes) = 0;

    // Writes several files as WriteFile writes each, one failing leaving the others to go;
    // the host's services wait for the disk once for them all (WriteWholeFiles). Per file in
    // order, why it was not written (the text of the error WriteFile would raise), empty when
    // it was. By default, WriteFile for each.
    virtual std::vector<std::string> WriteFiles(std::span<const FileToWrite> files);

    // The names of the regular files in a host folder, sorted; empty when the folder is
    // missing. Raises InOutError when it exists and cannot be read.
    virtual std::vector<std::string> FileNames(const std::string& folder);

    // Removes the file at a host path; false when it could not be removed.
    virtual bool RemoveFile(const std::string& path);
};

}  // namespace platform
