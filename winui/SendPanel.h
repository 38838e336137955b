// The waiting panel of "Send to Handheld" on the Windows API: a small popup window owned by the
// main one, made from form/SendPanelDesign.h at the main window's DPI and in its font. While
// it shows the main window is disabled (modal without a message loop of its own: the
// program's loop runs on, and the session's results reach the window). Its Cancel, Escape and
// its close box all cancel the send; the panel goes when the model closes it.
#pragma once

#include <functional>

#include "form/SendPanelDesign.h"
#include "form/SendView.h"
#include "winui/WinApi.h"

namespace winui {

// The panel's control IDs: kFirstSendControlId plus the control's place in the panel's table.
inline constexpr int kFirstSendControlId = 300;
inline constexpr int kCancelSendId =
    kFirstSendControlId + form::send_design::IndexOf("ButtonCancelSend");

class SendPanel {
public:
    SendPanel(HINSTANCE instance, HWND owner, std::function<void()> cancel);
    ~SendPanel();
    SendPanel(const SendPanel&) = delete;
    SendPanel& operator=(const SendPanel&) = delete;

    // Shows the texts; opens the panel (and disables the owner) when it is closed.
    void Show(const form::SendPanelText& text, HFONT font, int dpi);
    // Hides the panel and gives the owner its input back.
    void Close();

    HWND Handle() const { return window_; }
    bool IsOpen() const;
    // The panel's control of that name in its design table.
    HWND Control(const char* name) const;
    // Whether a message is the panel's dialog navigation (Tab, Escape, Enter on Cancel).
    bool IsNavigation(MSG& message) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Place(int dpi);

    HINSTANCE instance_;
    HWND owner_;
    std::function<void()> cancel_;
    HWND window_ = nullptr;
};

}  // namespace winui
