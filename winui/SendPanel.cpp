/*
 * Shows the status and progress of a send in a small popup that blocks its owner window while
 * open. The constructor builds the window and its controls hidden and without a size; the first
 * Show fills, places and reveals them, later ones only change the texts, and Close hides the panel
 * for the next use. The Cancel button, Escape and the close box all end in the cancel callback,
 * which leaves the hiding to whoever calls Close.
 */
#include "winui/SendPanel.h"

#include <string>
#include <string_view>

#include "winui/Dpi.h"
#include "winui/WideText.h"

namespace winui {

namespace {

namespace send_design = form::send_design;

constexpr wchar_t kPanelClass[] = L"BrivelinkSendPanel";
constexpr DWORD kPanelStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kPanelExStyle = WS_EX_DLGMODALFRAME;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// A control's ID follows from its index in the design table, so creation, lookup, placing and
// fonts all agree without a stored list of handles.
int IdAt(std::size_t index) {
    return kFirstSendControlId + static_cast<int>(index);
}

}  // namespace

// Passes this as the creation parameter; WindowProc sets window_ from it while CreateWindowExW is
// still running, so the children below can already use it as their parent. The window keeps this
// address, so the object must stay where it is.
SendPanel::SendPanel(HINSTANCE instance, HWND owner, std::function<void()> cancel)
    : instance_(instance), owner_(owner), cancel_(std::move(cancel)) {
    // A function's static is initialised once, so the class is registered by the first panel only;
    // a second registration of the same name would fail.
    static const ATOM atom = [instance] {
        WNDCLASSEXW panelClass{};
        panelClass.cbSize = sizeof panelClass;
        panelClass.lpfnWndProc = WindowProc;
        panelClass.hInstance = instance;
        panelClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        panelClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        panelClass.lpszClassName = kPanelClass;
        return ::RegisterClassExW(&panelClass);
    }();
    static_cast<void>(atom);
    ::CreateWindowExW(kPanelExStyle, kPanelClass, Widen(send_design::kCaption).c_str(), kPanelStyle,
                      CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner_, nullptr, instance_, this);
    for (std::size_t i = 0; i < send_design::kControls.size(); ++i) {
        const form::design::Control& control = send_design::kControls[i];
        // The default style lets Enter press the button; SS_NOPREFIX shows an ampersand in a label
        // as it is instead of underlining the next letter.
        const bool button = control.kind == form::design::ControlKind::kButton;
        ::CreateWindowExW(
            0, button ? L"BUTTON" : L"STATIC", Widen(control.caption).c_str(),
            button ? kChild | WS_TABSTOP | BS_DEFPUSHBUTTON : kChild | SS_CENTER | SS_NOPREFIX, 0,
            0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdAt(i))), instance_,
            nullptr);
    }
}

// If the owner was destroyed first, it took this window along and WM_NCDESTROY cleared window_.
// Otherwise Close runs first, so that an open panel does not leave its owner disabled.
SendPanel::~SendPanel() {
    if (window_ != nullptr && ::IsWindow(window_)) {
        Close();
        ::DestroyWindow(window_);
    }
}

HWND SendPanel::Control(const char* name) const {
    for (std::size_t i = 0; i < send_design::kControls.size(); ++i) {
        if (std::string_view(name) == send_design::kControls[i].name)
            return ::GetDlgItem(window_, IdAt(i));
    }
    return nullptr;
}

bool SendPanel::IsOpen() const {
    return window_ != nullptr && ::IsWindowVisible(window_) != 0;
}

// Asked only while open, so a hidden panel leaves the keys to the other windows.
bool SendPanel::IsNavigation(MSG& message) const {
    return IsOpen() && ::IsDialogMessageW(window_, &message) != 0;
}

void SendPanel::Place(int dpi) {
    const RECT frame = WindowRectForClient(
        {0, 0, Scale(send_design::kClientWidth, dpi), Scale(send_design::kClientHeight, dpi)},
        kPanelStyle, kPanelExStyle, dpi);
    // Centred over the owner.
    RECT owner{};
    ::GetWindowRect(owner_, &owner);
    // An owner at 100 and 800 wide with a panel 300 wide puts the left edge at 100 + (800 - 300) /
    // 2 = 350.
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(window_, nullptr, owner.left + (owner.right - owner.left - width) / 2,
                   owner.top + (owner.bottom - owner.top - height) / 2, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    for (std::size_t i = 0; i < send_design::kControls.size(); ++i) {
        const form::design::Placement& at = send_design::kControls[i].at;
        ::SetWindowPos(::GetDlgItem(window_, IdAt(i)), nullptr, Scale(at.left, dpi),
                       Scale(at.top, dpi), Scale(at.width, dpi), Scale(at.height, dpi),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void SendPanel::Show(const form::SendPanelText& text, HFONT font, int dpi) {
    ::SetWindowTextW(Control("SendStatusLabel"), Widen(text.status).c_str());
    // A static control breaks lines at CR LF.
    std::string progress;
    // Each LF gains a CR, so "a\nb" goes out as "a\r\nb".
    for (char c : text.progress)
        progress += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ::SetWindowTextW(Control("SendProgressLabel"), Widen(progress).c_str());
    // Going on with an open panel would centre it again and pull the focus back to the button.
    if (IsOpen())
        return;
    // WM_SETFONT hands over the handle, not a copy: the caller keeps the font alive while the
    // controls use it.
    for (std::size_t i = 0; i < send_design::kControls.size(); ++i)
        ::SendMessageW(::GetDlgItem(window_, IdAt(i)), WM_SETFONT, reinterpret_cast<WPARAM>(font),
                       TRUE);
    Place(dpi);
    ::EnableWindow(owner_, FALSE);
    ::ShowWindow(window_, SW_SHOW);
    ::SetFocus(Control("ButtonCancelSend"));
}

// Does nothing on a hidden panel, so it can be called twice.
void SendPanel::Close() {
    if (!IsOpen())
        return;
    // The owner takes its input back first, so that it is the window activated next.
    ::EnableWindow(owner_, TRUE);
    ::ShowWindow(window_, SW_HIDE);
}

LRESULT CALLBACK SendPanel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that come before WM_NCCREATE find no stored pointer and go straight to
    // DefWindowProcW.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<SendPanel*>(create->lpCreateParams);
        self->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<SendPanel*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
        switch (message) {
            case WM_COMMAND: {
                const int id = LOWORD(wParam);
                // Cancel, and Escape, which the dialog navigation sends as IDCANCEL.
                if (id == IDCANCEL || (id == kCancelSendId && HIWORD(wParam) == BN_CLICKED)) {
                    self->cancel_();
                    return 0;
                }
                break;
            }
            // Returning 0 keeps DefWindowProcW from destroying the window, which is reused for the
            // next send.
            case WM_CLOSE:
                self->cancel_();
                return 0;
            // The last message the window gets: both links are cut, so the destructor and IsOpen
            // see a null handle.
            case WM_NCDESTROY:
                ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                self->window_ = nullptr;
                break;
            default:
                break;
        }
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace winui
