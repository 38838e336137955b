// A private folder made fresh under the system's temporary folder and removed, with
// everything in it, when the object goes (also when a signal ends the program, see
// RemovalOnSignal.h): the place where "Add to Palm" writes the database before queueing it, so
// that no file of the Palm Desktop folder is ever replaced.
//
// The system's temporary folder is $TMPDIR, or /tmp when it is unset or empty, on POSIX hosts;
// the user's temporary folder (%TEMP%) on Windows. Its path is made absolute, so that the
// private folder's path is a host path however TMPDIR is written.
#pragma once

#include <string>

#include "platform/RemovalOnSignal.h"
#include "platform/RunError.h"

namespace platform {

// The system's temporary folder cannot hold the private folder (missing, not a folder, not
// writable): the I/O error, and the temporary folder it concerns, so that it is the one named.
class TempFolderError : public InOutError {
public:
    TempFolderError(int code, std::string folder) : InOutError(code), folder_(std::move(folder)) {}
    const std::string& Folder() const noexcept { return folder_; }

private:
    std::string folder_;
};

class TempFolder {
public:
    // Throws TempFolderError when the folder cannot be made.
    TempFolder();
    // Removes the folder and its contents unless Remove() did; failures are ignored here.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's absolute path.
    const std::string& Path() const noexcept { return path_; }

    // Removes the folder and its contents; throws InOutError on failure.
    void Remove();

private:
    std::string path_;
    bool removed_ = false;
    RemovalOnSignal removal_;
};

}  // namespace platform
