// A private, freshly made folder for a file that must not meet any file of the user's: made
// with owner-only access under the system's temporary folder, removed with its contents.
#pragma once

#include <string>

namespace ui {

class TemporaryFolder {
public:
    // Throws platform::InOutError when the folder cannot be made.
    TemporaryFolder();
    // Removes the folder and its contents unless Remove() did; failures are ignored here.
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }

    // Removes the folder and its contents; throws platform::InOutError on failure.
    void Remove();

private:
    std::string path_;
    bool removed_ = false;
};

}  // namespace ui
