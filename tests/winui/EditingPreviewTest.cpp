// An editing preview on its own, driven by the mouse messages the system sends it: the strokes
// it hands on in logo pixels, the mouse it holds meanwhile, and the grid it draws between its
// pixels. Runs under Wine; no display contents are read (the preview paints into a bitmap).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "form/PreviewScale.h"
#include "logo/Picture.h"
#include "winui/PreviewImage.h"

namespace {

// The strokes a preview handed on, as text: "begin 3,4", "move 4,4", "end 4,4".
class RecordingDrawing : public winui::PreviewDrawing {
public:
    void StrokeBegin(logo::Point at) override { Record("begin", at); }
    void StrokeMove(logo::Point at) override { Record("move", at); }
    void StrokeEnd(logo::Point at) override { Record("end", at); }

    std::vector<std::string> calls;

private:
    // Keeps the callbacks in arrival order as plain strings, so a whole stroke can be compared
    // with one expected list; a missing, extra or reordered call fails that comparison.
    void Record(const char* what, logo::Point at) {
        calls.push_back(std::string(what) + " " + std::to_string(at.x) + "," +
                        std::to_string(at.y));
    }
};

// A picture with a few black pixels, one of them in each corner.
logo::Picture Corners() {
    logo::Picture picture;
    // Naming std::pair in the first entry settles the element type for the bare braces after it.
    // The neighbours (10, 5) and (11, 5) give the grid test a boundary between two black pixels.
    for (const auto& [x, y] : {std::pair{0, 0}, {71, 0}, {0, 13}, {71, 13}, {10, 5}, {11, 5}})
        picture.SetPixel(x, y, true);
    return picture;
}

// A preview control of 436 x 98 pixels (the logo six times enlarged, at (2, 7)) in a window
// of its own, showing Corners().
class EditingPreviewTest : public ::testing::Test {
protected:
    // The margins are what the enlarged logo leaves over: (436 - 72 * 6) / 2 = 2 at the left and
    // (98 - 14 * 6) / 2 = 7 at the top. The tests work out their mouse points and bitmap offsets
    // from this value.
    static constexpr form::PreviewPlace kPlace = form::PlacePreview(436, 98);

    // The control gets the address of the preview as its creation parameter, so the preview has to
    // exist before the window does. The control is a child of the owner, which can take the mouse
    // away from it in a test.
    void SetUp() override {
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        owner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 500, 200, nullptr, nullptr,
                                  instance, nullptr);
        control = ::CreateWindowExW(0, winui::PreviewImage::RegisterClass(instance), L"",
                                    WS_CHILD | WS_VISIBLE, 10, 10, 436, 98, owner, nullptr,
                                    instance, &preview);
        ASSERT_NE(control, nullptr);
        const logo::Picture picture = Corners();
        preview.Show(&picture);
    }
    // Destroying the owner destroys its child control too, and this happens while the preview
    // member still exists.
    void TearDown() override { ::DestroyWindow(owner); }

    // The client point in the middle of logo pixel (x, y), or beyond the picture for a pixel
    // outside it.
    static LPARAM At(int x, int y) {
        // Half a pixel in from the corner keeps the point clear of rounding at the edges: At(3, 4)
        // is client point (2 + 18 + 3, 7 + 24 + 3) = (23, 34).
        const int half = kPlace.factor / 2;
        return MAKELPARAM(kPlace.left + x * kPlace.factor + half,
                          kPlace.top + y * kPlace.factor + half);
    }
    // SendMessageW returns only after the control has handled the message, so a test can check the
    // result on its next line. Everything but the release carries MK_LBUTTON, moves without a
    // preceding press included.
    void Mouse(UINT message, LPARAM point) {
        ::SendMessageW(control, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, point);
    }

    // The preview as it paints itself, 0x00RRGGBB per client pixel, top row first.
    std::vector<std::uint32_t> Painted() {
        RECT client;
        ::GetClientRect(control, &client);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = client.right;
        // A negative height makes the bitmap top-down, so row 0 in memory is the top row and an
        // index is simply y * width + x.
        info.bmiHeader.biHeight = -client.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The previous bitmap is kept because ours must be out of the device context before it can
        // be deleted.
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        ::GdiFlush();
        // GDI may batch its drawing, so the bits are read only after the flush. They belong to the
        // bitmap and are copied out before it is deleted; rows of 32-bit pixels have no padding,
        // so the copy is one continuous run.
        const auto* first = static_cast<const std::uint32_t*>(bits);
        std::vector<std::uint32_t> pixels(first, first + client.right * client.bottom);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        // The top byte of a BI_RGB pixel carries no colour, so it is cleared before values are
        // compared.
        for (std::uint32_t& pixel : pixels)
            pixel &= 0xFFFFFF;
        // Index calculations in the tests need this width, so they are valid only after a first
        // call of Painted().
        width = client.right;
        return pixels;
    }

    winui::PreviewImage preview;
    HWND owner = nullptr;
    HWND control = nullptr;
    int width = 0;
    RecordingDrawing drawing;
};

TEST_F(EditingPreviewTest, AStrokeGoesOnInLogoPixelsWhileThePreviewHoldsTheMouse) {
    struct Step {
        UINT message;
        LPARAM point;
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // Adding 1 to a point moves it one client pixel right: At(3, 4) + 1 has x = 24, still within
    // logo pixel 3, which covers 20 to 25. Left of the picture the division must round down: x =
    // -20 gives (-20 - 2) / 6 = -3.67, hence pixel -4, where truncation would give -3. The mask
    // keeps the negative coordinate within its 16-bit half of the LPARAM. Point (1, 1) lies in the
    // margin, before the picture's start at (2, 7).
    const Row rows[] = {
        {"a click is one pixel's stroke",
         {{WM_LBUTTONDOWN, At(3, 4)}, {WM_LBUTTONUP, At(3, 4)}},
         {"begin 3,4", "end 3,4"}},
        {"a drag reports each new pixel once, not each move within one",
         {{WM_LBUTTONDOWN, At(3, 4)},
          {WM_MOUSEMOVE, At(3, 4) + 1},
          {WM_MOUSEMOVE, At(4, 4)},
          {WM_MOUSEMOVE, At(4, 4) + 1},
          {WM_MOUSEMOVE, At(6, 5)},
          {WM_LBUTTONUP, At(6, 5)}},
         {"begin 3,4", "move 4,4", "move 6,5", "end 6,5"}},
        {"a drag past the left edge goes on outside the picture",
         {{WM_LBUTTONDOWN, At(1, 2)},
          {WM_MOUSEMOVE, At(0, 2)},
          {WM_MOUSEMOVE, MAKELPARAM(-20 & 0xFFFF, kPlace.top + 2 * kPlace.factor)},
          {WM_LBUTTONUP, MAKELPARAM(-20 & 0xFFFF, kPlace.top + 2 * kPlace.factor)}},
         {"begin 1,2", "move 0,2", "move -4,2", "end -4,2"}},
        {"a release on another pixel moves there first",
         {{WM_LBUTTONDOWN, At(70, 13)}, {WM_LBUTTONUP, At(71, 13)}},
         {"begin 70,13", "move 71,13", "end 71,13"}},
        {"a press in the margin around the picture starts nothing",
         {{WM_LBUTTONDOWN, MAKELPARAM(1, 1)}, {WM_MOUSEMOVE, At(2, 2)}, {WM_LBUTTONUP, At(2, 2)}},
         {}},
        {"moves without the button start nothing",
         {{WM_MOUSEMOVE, At(2, 2)}, {WM_MOUSEMOVE, At(3, 2)}, {WM_LBUTTONUP, At(3, 2)}},
         {}},
    };
    preview.SetEditing(&drawing);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one preview and one recorder, so each starts from an empty list and must
        // leave no stroke or capture behind for the next.
        drawing.calls.clear();
        for (const Step& step : row.steps)
            Mouse(step.message, step.point);
        EXPECT_EQ(drawing.calls, row.expected);
        EXPECT_FALSE(preview.Stroking());
        EXPECT_NE(::GetCapture(), control);
    }
}

TEST_F(EditingPreviewTest, ThePressCapturesTheMouseAndFocusesThePicture) {
    preview.SetEditing(&drawing);
    Mouse(WM_LBUTTONDOWN, At(5, 5));
    EXPECT_TRUE(preview.Stroking());
    EXPECT_EQ(::GetCapture(), control);
    EXPECT_EQ(::GetFocus(), control);
    Mouse(WM_LBUTTONUP, At(5, 5));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(EditingPreviewTest, AStrokeEndsWhereTheMouseWasWhenThePreviewLosesIt) {
    struct Row {
        const char* name;
        void (*interrupt)(winui::PreviewImage& preview, HWND owner);
    };
    // The first two take the capture away through the system, which tells the losing window with
    // WM_CAPTURECHANGED; the third is a direct call to the preview.
    const Row rows[] = {
        {"another window takes the mouse",
         [](winui::PreviewImage&, HWND owner) { ::SetCapture(owner); }},
        {"the capture is released from outside",
         [](winui::PreviewImage&, HWND) { ::ReleaseCapture(); }},
        {"the preview stops editing", [](winui::PreviewImage& p, HWND) { p.SetEditing(nullptr); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set again for each row, since one of the interruptions switches editing off.
        preview.SetEditing(&drawing);
        drawing.calls.clear();
        Mouse(WM_LBUTTONDOWN, At(8, 8));
        Mouse(WM_MOUSEMOVE, At(9, 8));
        row.interrupt(preview, owner);
        EXPECT_FALSE(preview.Stroking());
        // The button coming up later belongs to no stroke.
        Mouse(WM_LBUTTONUP, At(12, 8));
        // The stroke ends at 9,8, the last point reported before the interruption; the release at
        // 12,8 adds neither a move nor a second end. The capture is then released because the
        // first row leaves it with the owner.
        EXPECT_EQ(drawing.calls, (std::vector<std::string>{"begin 8,8", "move 9,8", "end 9,8"}));
        ::ReleaseCapture();
    }
}

TEST_F(EditingPreviewTest, APreviewThatOnlyShowsTakesNoStroke) {
    // SetEditing has not been called yet, so this press meets a preview in its initial state, with
    // a picture but nobody to hand strokes to.
    Mouse(WM_LBUTTONDOWN, At(5, 5));
    Mouse(WM_LBUTTONUP, At(5, 5));
    EXPECT_FALSE(preview.Stroking());
    EXPECT_NE(::GetCapture(), control);

    // The opposite case: a receiver is set but the picture is taken away, and the press must still
    // be ignored.
    preview.SetEditing(&drawing);
    preview.Show(nullptr);
    Mouse(WM_LBUTTONDOWN, At(5, 5));
    EXPECT_FALSE(preview.Stroking()) << "no picture to draw on";
    EXPECT_TRUE(drawing.calls.empty());
}

TEST_F(EditingPreviewTest, EditingDrawsAFaintGridBetweenThePixelsAndShowingDrawsNone) {
    const logo::Picture picture = Corners();
    const int f = kPlace.factor;
    // Device pixels of the picture's area: the middle of a pixel, and the line left of it.
    const auto middle = [&](int x, int y) {
        // The offset into the painted rows: for (0, 0) it is (7 + 3) * 436 + 2 + 3 = 4365. The
        // width is read when the lambda is called, so defining it before the first Painted() does
        // no harm.
        return (kPlace.top + y * f + f / 2) * width + kPlace.left + x * f + f / 2;
    };
    const auto lineLeftOf = [&](int x, int y) {
        return (kPlace.top + y * f + f / 2) * width + kPlace.left + x * f;
    };

    // Painted before editing is switched on, so that the two images differ only in the mode.
    const std::vector<std::uint32_t> shown = Painted();
    preview.SetEditing(&drawing);
    const std::vector<std::uint32_t> editing = Painted();

    int wrongMiddles = 0;
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x) {
            const std::uint32_t expected = picture.IsBlack(x, y) ? 0x000000 : 0xFFFFFF;
            // Each mismatch adds 1, so a wrong painting gives one failure with a count instead of
            // a message for every pixel.
            wrongMiddles += editing[middle(x, y)] != expected;
            wrongMiddles += shown[middle(x, y)] != expected;
        }
    }
    EXPECT_EQ(wrongMiddles, 0);
    struct Line {
        const char* name;
        int x;
        int y;
        std::uint32_t editing;
        std::uint32_t shown;
    };
    // A grid line takes the first device column of the pixel to its right, so line (11, 5) is at x
    // = 2 + 11 * 6 = 68, between black pixels 10 and 11. Column 0 has no left neighbour, so its
    // first device column keeps the black of the corner pixel.
    const Line lines[] = {
        {"between two white pixels: light grey", 30, 3, winui::PreviewImage::kGridOnWhite,
         0xFFFFFF},
        {"between two black pixels: dark grey", 11, 5, winui::PreviewImage::kGridOnBlack, 0x000000},
        {"the picture's own left edge: no line", 0, 0, 0x000000, 0x000000},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        EXPECT_EQ(editing[lineLeftOf(line.x, line.y)], line.editing);
        EXPECT_EQ(shown[lineLeftOf(line.x, line.y)], line.shown);
    }
}

}  // namespace
