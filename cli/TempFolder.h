// A private folder made fresh under the system's temporary folder ($TMPDIR, /tmp, %TEMP%) and
// removed, with everything in it, when the object goes: the place where "add" writes the
// database before queueing it, so that no file of the Palm Desktop folder is ever replaced.
#pragma once

#include <string>

namespace cli {

class TempFolder {
public:
    // Throws InOutError when the folder cannot be made.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const noexcept { return path_; }

private:
    std::string path_;
};

}  // namespace cli
