// A private folder made fresh under the system's temporary folder ($TMPDIR, /tmp, %TEMP%) and
// removed, with everything in it, when the object goes: the place where "Add to Palm" writes
// the database before queueing it, so that no file of the Palm Desktop folder is ever replaced.
#pragma once

#include <string>

namespace platform {

class TempFolder {
public:
    // Throws InOutError when the folder cannot be made.
    TempFolder();
    // Removes the folder and its contents unless Remove() did; failures are ignored here.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const noexcept { return path_; }

    // Removes the folder and its contents; throws InOutError on failure.
    void Remove();

private:
    std::string path_;
    bool removed_ = false;
};

}  // namespace platform
