// The directory list's folder pictures, the program's own (its icon resources, drawn from the
// same pictures as the Linux window's): an open folder for the path down to the current
// folder, a closed one for its subfolders.
#pragma once

#include "winui/WinApi.h"

namespace winui {

class FolderPictures {
public:
    // From the module's resources (none: nothing is drawn).
    explicit FolderPictures(HINSTANCE instance);
    ~FolderPictures();
    FolderPictures(const FolderPictures&) = delete;
    FolderPictures& operator=(const FolderPictures&) = delete;

    // Draws the picture with its top left corner at (left, top), `size` pixels square.
    void Draw(HDC dc, int left, int top, int size, bool open) const;

private:
    HICON closed_ = nullptr;
    HICON open_ = nullptr;
};

}  // namespace winui
