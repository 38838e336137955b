// A preview (Image1, EnlargedImage): the logo drawn from its picture, enlarged by the largest
// whole factor its control's size allows, centred, with no smoothing (form/PreviewScale.h).
// Before the first logo and after a failed load it shows nothing (the panel's face).
#pragma once

#include <optional>

#include "logo/Picture.h"
#include "winui/WinApi.h"

namespace winui {

class PreviewImage {
public:
    // Registers the window class once per process and returns its name. A window of the class
    // is made with its PreviewImage as the creation parameter and draws it.
    static const wchar_t* RegisterClass(HINSTANCE instance);

    // Shows `picture` whole; nullptr: no picture, the control shows the panel's face again.
    void Show(const logo::Picture* picture);

    bool HasPicture() const { return picture_.has_value(); }
    // Draws the picture with its top left corner at (left, top), each logo pixel `factor`
    // pixels wide and high; nothing when there is none.
    void Draw(HDC dc, int left, int top, int factor) const;
    bool IsBlack(int x, int y) const { return picture_ && picture_->IsBlack(x, y); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND window, HDC dc) const;

    std::optional<logo::Picture> picture_;
    HWND window_ = nullptr;
};

}  // namespace winui
