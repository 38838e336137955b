// The main window on the Windows API: the eleven designed controls at their places (scaled from
// 96 DPI), their captions, the font, the tab order and the start state. It lays out, forwards
// the controls' events and shows what it is told; it holds no rule of its own.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "winui/ControlTable.h"
#include "winui/PreviewImage.h"
#include "winui/WinApi.h"

namespace winui {

class MainWindow {
public:
    // Creates the window (hidden) and its controls; the focus goes to FileEdit when it is shown.
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return window_; }
    // The control with that ID (Image1 lies inside Panel1).
    HWND Control(ControlId id) const;
    PreviewImage& Image1() { return image_; }

    // Shows the window and puts the focus in FileEdit.
    void Show(int showCommand);

    // Whether a message is the window's dialog navigation (Tab, arrows, Space on a button); the
    // message loop does not dispatch those.
    bool IsNavigation(MSG& message) const;

    // Closing the window ends the message loop (off in tests, which have none).
    void SetQuitOnClose(bool quit) { quitOnClose_ = quit; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    void PlaceControls();
    void ApplyFont();
    void DrawPanel(const DRAWITEMSTRUCT& item) const;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    std::array<HWND, kControls.size()> controls_{};
    PreviewImage image_;
    HFONT font_ = nullptr;
    int dpi_ = kDesignDpi;
    bool quitOnClose_ = false;
};

}  // namespace winui
