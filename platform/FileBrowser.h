// The file-system calls of browsing: listing a folder, the process's working directory, the
// drives, and the checks a typed path must pass. POSIX and Windows implementations live in
// posix/ and win32/ (MakeHostFileBrowser in HostServices.h); tests may wrap one to change what
// it reports. Paths and names are the program's strings in the host's spelling (HostText.h).
// Failures that the user must see raise the run time's I/O error (InOutError) with the code
// of the failed directory change.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PathSyntax.h"

namespace platform {

// A drive of the drive selector: where it starts, and its volume label ("" when it has none).
struct DriveInfo {
    std::string root;   // "C:\", or a mount point such as "/" or "/media/usb"
    std::string label;  // "System", ""

    bool operator==(const DriveInfo&) const = default;
};

class FileBrowser {
public:
    virtual ~FileBrowser() = default;

    // The host's path rules.
    virtual const PathSyntax& Syntax() const = 0;

    // The names of the regular files in `folder` that `keep` accepts, in no particular order;
    // without folders, hidden files (POSIX: a leading "."; Windows: the hidden or system
    // attribute), devices and pipes. A symbolic link counts as what it points to. A folder
    // that cannot be read lists nothing. `keep` sees every name before any further system call
    // is made for it, so that a mask spares the calls for the names it refuses.
    virtual std::vector<std::string> ListFiles(
        const std::string& folder, const std::function<bool(std::string_view)>& keep) = 0;

    // The names of the folders in `folder`, without hidden ones and without "." and "..", in
    // no particular order. A folder that cannot be read lists nothing.
    virtual std::vector<std::string> ListFolders(const std::string& folder) = 0;

    // The process's working directory, absolute and clean (PathSyntax.h); the root of the
    // first drive when it cannot be read (it was removed, say).
    virtual std::string WorkingDirectory() = 0;

    // Makes `folder` the working directory; throws InOutError when that fails.
    virtual void SetWorkingDirectory(const std::string& folder) = 0;

    // The drives the drive selector offers. POSIX: the root first, then the mounted volumes a
    // user would browse, without labels. Windows: every drive letter in order ("C:\"), with
    // its volume label where the drive is ready.
    virtual std::vector<DriveInfo> Drives() = 0;

    // The folder that choosing the drive of `root` (from Drives) opens: on Windows the
    // process's current folder on that drive, which the system keeps per drive; elsewhere, and
    // when that folder is gone, the root itself.
    virtual std::string DriveFolder(const std::string& root) { return root; }

    // Throws the InOutError that making `folder` the working directory would raise (a drive
    // that is not ready gives io_code::kNotReady), without changing it.
    virtual void CheckFolder(const std::string& folder) = 0;

    // Throws the InOutError of a name that does not exist or cannot be reached.
    virtual void CheckExists(const std::string& path) = 0;

    // True when `path` names a folder.
    virtual bool IsFolder(const std::string& path) = 0;
};

}  // namespace platform
