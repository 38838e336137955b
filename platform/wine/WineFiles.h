// The file services of a Wine prefix: Windows paths ("C:\Program Files\Palm\users.dat") lead
// through the prefix's drive links (dosdevices/c: -> ../drive_c) to host paths.
#pragma once

#include <string>

#include "platform/FileServices.h"

namespace platform {

class WineFiles : public FileServices {
public:
    explicit WineFiles(std::string prefix);

    // `path` is a Windows path in the ANSI code page, as Palm Desktop's settings hold one; it is
    // resolved as Wine resolves it for Palm Desktop:
    // - "X:..." starts at the drive link <prefix>/dosdevices/x:; a path without a drive letter
    //   is on drive C: ("\Palm", "/Palm" and "Palm" all name C:\Palm);
    // - "\" and "/" both separate components; empty and "." components are dropped and ".."
    //   goes up one level (never above the drive's root);
    // - trailing dots and spaces of a component are dropped, as Windows drops them ("BenS." is
    //   "BenS"); a component left empty is dropped like ".";
    // - each component names the entry that matches it exactly, else the first one that matches
    //   it case-insensitively, as Wine looks names up; one that matches nothing stays as
    //   written (converted to UTF-8, from the code page, AnsiCodePage.h).
    // Empty when Wine could not resolve the path: the empty path, a UNC or device path
    // ("\\server\share", "\\?\C:\..."), a character no Windows name holds (< > " | ? * and
    // control characters, ":" past the drive), or a drive without a link in dosdevices.
    std::string HostPath(const std::string& path) override;

    // A Windows path, as HostPath takes it.
    bool CreateFolder(const std::string& path) override;
    // A host path (HostPath's result joined with a file name).
    void WriteFile(const std::string& to, std::span<const std::uint8_t> bytes) override;
    // WriteWholeFiles: one wait for the disk for the whole batch.
    std::vector<std::string> WriteFiles(std::span<const FileToWrite> files) override;

private:
    std::string prefix_;
};

}  // namespace platform
