// Image1: the logo at real size, drawn from a one-bit picture with no smoothing. Before the
// first pixel is set it shows nothing (the panel's face); the first pixel makes the picture,
// all white. At more than 96 DPI the picture is enlarged by whole pixels only.
#pragma once

#include <array>
#include <cstdint>

#include "logo/Picture.h"
#include "winui/WinApi.h"

namespace winui {

class PreviewImage : public logo::PreviewSurface {
public:
    // Registers the window class once per process and returns its name. A window of the class
    // is made with its PreviewImage as the creation parameter and draws it.
    static const wchar_t* RegisterClass(HINSTANCE instance);

    void SetPixel(int x, int y, bool black) override;
    // No picture: the control shows the panel's face again.
    void Clear() override;

    bool HasPicture() const { return hasPicture_; }
    bool IsBlack(int x, int y) const;

    // The whole-pixel factor for a DPI: 1 up to 191 DPI, 2 from 192, and so on.
    static int ScaleFor(int dpi);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND window, HDC dc) const;

    static constexpr int kRowBytes = 12;  // 72 bits, padded to a multiple of four bytes
    // Top-down rows; a set bit is a white pixel, as in the colour table below.
    std::array<std::uint8_t, kRowBytes * logo::kHeight> bits_{};
    bool hasPicture_ = false;
    HWND window_ = nullptr;
};

}  // namespace winui
