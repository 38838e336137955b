// The directory list's folder pictures, as the system draws them: an open folder for the path
// down to the current folder, a closed one for its subfolders.
#pragma once

#include "winui/WinApi.h"

namespace winui {

class FolderPictures {
public:
    // Small icons (16 x 16 at 96 DPI) from the system's shell.
    FolderPictures();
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
