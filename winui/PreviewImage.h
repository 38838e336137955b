// A preview (Image1, EnlargedImage): the logo drawn from its picture, enlarged by the largest
// whole factor its control's size allows, centred, with no smoothing (form/PreviewScale.h).
// Before the first logo and after a failed load it shows nothing (the panel's face).
//
// A preview that edits (SetEditing) draws the faint grid between its pixels and takes the
// mouse: the left button pressed on the picture captures the mouse until it comes up, and the
// stroke goes to its PreviewDrawing in logo pixels, mapped from the control's device pixels
// (which follow the window's DPI, as the control's size does).
#pragma once

#include <cstdint>
#include <optional>

#include "logo/Picture.h"
#include "logo/PictureEdit.h"
#include "winui/WinApi.h"

namespace winui {

// Where an editing preview's strokes go: one press, the moves, one release, each at a logo
// pixel (column, row).
class PreviewDrawing {
public:
    virtual ~PreviewDrawing() = default;
    // The left button went down on the picture's pixel `at` (always inside the picture).
    virtual void StrokeBegin(logo::Point at) = 0;
    // The mouse, the button held, reached another pixel; outside the picture past an edge.
    virtual void StrokeMove(logo::Point at) = 0;
    // The button came up at `at`, or the preview lost the mouse (another window took it, or
    // the preview stopped editing) with the mouse last at `at`: the stroke is over.
    virtual void StrokeEnd(logo::Point at) = 0;
};

class PreviewImage {
public:
    // Registers the window class once per process and returns its name. A window of the class
    // is made with its PreviewImage as the creation parameter and draws it.
    static const wchar_t* RegisterClass(HINSTANCE instance);

    // Shows `picture` whole; nullptr: no picture, the control shows the panel's face again.
    void Show(const logo::Picture* picture);

    // Edits (`drawing` takes the strokes) or only shows (nullptr, the start). A stroke under way
    // ends when editing stops.
    void SetEditing(PreviewDrawing* drawing);
    bool Editing() const { return drawing_ != nullptr; }
    // Whether a stroke is under way: the preview holds the mouse.
    bool Stroking() const { return stroking_; }

    bool HasPicture() const { return picture_.has_value(); }
    // Draws the picture with its top left corner at (left, top), each logo pixel `factor`
    // pixels wide and high; nothing when there is none.
    void Draw(HDC dc, int left, int top, int factor) const;
    bool IsBlack(int x, int y) const { return picture_ && picture_->IsBlack(x, y); }

    // The grid an editing preview draws between its pixels, one device pixel wide, where they
    // are at least kGridMinFactor device pixels wide: light grey across white, dark grey across
    // black, so that it shows on both without hiding either. 0xRRGGBB.
    static constexpr int kGridMinFactor = 4;
    static constexpr std::uint32_t kGridOnWhite = 0xD8D8D8;
    static constexpr std::uint32_t kGridOnBlack = 0x505050;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND window, HDC dc) const;
    // The picture with the grid between its pixels.
    void DrawWithGrid(HDC dc, int left, int top, int factor) const;
    // The logo pixel under a point of the control's client area; beyond the picture's edges
    // (a negative column, say) for a point outside it.
    logo::Point PixelAt(LPARAM point) const;
    void Press(LPARAM point);
    void Move(LPARAM point);
    // The stroke ends at the last pixel reached; the capture goes if the preview holds it.
    void EndStroke();

    std::optional<logo::Picture> picture_;
    HWND window_ = nullptr;
    PreviewDrawing* drawing_ = nullptr;
    bool stroking_ = false;
    logo::Point last_;
};

}  // namespace winui
