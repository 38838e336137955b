/*
 * Builds a fixed-size window from the kControls table and keeps its layout in step with the
 * screen's DPI. The constructor creates the window, whose WM_NCCREATE ties the handle to the
 * object, then makes the controls, gives them the font and places them, in that order. From then
 * on WindowProc passes messages to Handle, and a DPI change runs the font and placement steps
 * again with the new dpi_. An entry of controls_ belongs to the kControls entry with the same
 * index, and the handles are cleared once the window is gone.
 */
#include "winui/MainWindow.h"

#include <algorithm>

#include "winui/Dpi.h"
#include "winui/Resources.h"

namespace winui {

namespace {

constexpr wchar_t kWindowClass[] = L"BrivelinkWindow";
// Without WS_VISIBLE the window stays hidden until Show, and without WS_THICKFRAME the user cannot
// drag its edges, so the layout needs no handling of WM_SIZE.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = 0;

// The designed font: "MS Sans Serif", bold, 11 pixels high at 96 DPI (8 points).
constexpr wchar_t kFontFace[] = L"MS Sans Serif";
constexpr int kFontHeight = 11;

// The open list of a drop-down box, below its closed box.
constexpr int kDropDownHeight = 160;

struct WindowKind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// Maps a kind from the table to a system window class and styles. A null class name marks the
// preview, which CreateControls makes separately, and a value outside the cases falls back to a
// plain static control.
WindowKind KindOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::kEdit:
            return {L"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::kDirectoryList:
            // Whole lines only: 16 lines of 16 pixels fill the designed height exactly.
            return {L"LISTBOX",
                    kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                        LBS_HASSTRINGS,
                    WS_EX_CLIENTEDGE};
        case ControlKind::kFileList:
            return {L"LISTBOX",
                    kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                    WS_EX_CLIENTEDGE};
        case ControlKind::kDropDownList:
            return {L"COMBOBOX", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
        case ControlKind::kDropDownCombo:
            return {L"COMBOBOX", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                    0};
        case ControlKind::kPanel:
            // SS_OWNERDRAW makes the panel ask its parent for its picture through WM_DRAWITEM, and
            // WS_CLIPCHILDREN keeps that drawing off Image1, which lies inside it.
            return {L"STATIC", kChild | WS_CLIPCHILDREN | SS_OWNERDRAW, 0};
        case ControlKind::kPreview:
            return {nullptr, kChild, 0};  // PreviewImage's own class
        case ControlKind::kButton:
            return {L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0};
        case ControlKind::kBevel:
            return {L"STATIC", kChild | SS_ETCHEDFRAME, 0};
        case ControlKind::kLabel:
            return {L"STATIC", kChild | SS_LEFTNOWORDWRAP, 0};
    }
    return {L"STATIC", kChild, 0};
}

bool IsComboBox(ControlKind kind) {
    return kind == ControlKind::kDropDownList || kind == ControlKind::kDropDownCombo;
}

// Gives a closed combo box its designed height: the box is as high as its selection field,
// which follows the field's item height.
void SetClosedHeight(HWND combo, int height) {
    constexpr int kFrame = 6;  // the box's borders around the field, before measuring
    int itemHeight = std::max(1, height - kFrame);
    // The border's real thickness depends on the system, so the field height is corrected by the
    // measured error, in at most three tries. For a height of 21 the first field is 15; if the box
    // then measures 23, the difference is -2 and the next try uses 13.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ::SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight);
        RECT box;
        ::GetWindowRect(combo, &box);
        const int difference = height - (box.bottom - box.top);
        if (difference == 0)
            break;
        itemHeight = std::max(1, itemHeight + difference);
    }
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance) : instance_(instance) {
    // The static local registers the class once per process, however many windows are made, since
    // a second registration of the same name would fail.
    static const ATOM atom = [instance] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = static_cast<HICON>(
            ::LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, 0, 0,
                         LR_DEFAULTSIZE | LR_SHARED));
        windowClass.hIconSm = static_cast<HICON>(::LoadImageW(
            instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
            ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
        windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        return ::RegisterClassExW(&windowClass);
    }();
    static_cast<void>(atom);
    PreviewImage::RegisterClass(instance);

    // Made at the designed size for 96 DPI, then fitted to the DPI of wherever it lands.
    const RECT frame = WindowRectForClient({0, 0, kClientWidth, kClientHeight}, kWindowStyle,
                                           kWindowExStyle, kDesignDpi);
    window_ = ::CreateWindowExW(kWindowExStyle, kWindowClass, L"", kWindowStyle, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, instance, this);
    dpi_ = WindowDpi(window_);
    const RECT scaled = WindowRectForClient(
        {0, 0, Scale(kClientWidth, dpi_), Scale(kClientHeight, dpi_)}, kWindowStyle,
        kWindowExStyle, dpi_);
    ::SetWindowPos(window_, nullptr, 0, 0, scaled.right - scaled.left, scaled.bottom - scaled.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The controls need window_ as their parent, and the next two steps need dpi_. The font comes
    // before the placement because a combo box derives its field height from its font, which would
    // undo a height fitted earlier.
    CreateControls();
    ApplyFont();
    PlaceControls();
}

MainWindow::~MainWindow() {
    // DestroyWindow sends its last messages to this object before it returns, so it runs while the
    // members still exist. The font goes afterwards, when no control uses it. A window the user
    // has already closed has left window_ null and is skipped.
    if (window_ != nullptr && ::IsWindow(window_))
        ::DestroyWindow(window_);
    if (font_ != nullptr)
        ::DeleteObject(font_);
}

// Looks the ID up in the table and returns the handle at the same index. The result is null for an
// ID not in the table, for a control not made yet and after the window is destroyed.
HWND MainWindow::Control(ControlId id) const {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].id == id)
            return controls_[i];
    }
    return nullptr;
}

// Creates the controls in table order, which is also the order Tab visits them. They start with no
// size, and PlaceControls gives them their places.
void MainWindow::CreateControls() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlSpec& spec = kControls[i];
        const WindowKind kind = KindOf(spec.kind);
        // The preview's parent is the panel, so the panel must stand earlier in the table;
        // otherwise Control would return null here and a child window cannot be made without a
        // parent. The last argument hands image_ to the preview's own WM_NCCREATE.
        if (spec.kind == ControlKind::kPreview) {
            controls_[i] = ::CreateWindowExW(
                kind.exStyle, PreviewImage::RegisterClass(instance_), L"", kind.style, 0, 0, 0, 0,
                Control(kPanel1Id), reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                instance_, &image_);
            continue;
        }
        controls_[i] = ::CreateWindowExW(
            kind.exStyle, kind.windowClass, L"", kind.style, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance_, nullptr);
    }
}

void MainWindow::ApplyFont() {
    // A negative height asks for the height of the characters rather than of the whole line cell,
    // so 11 at 96 DPI is passed as -11.
    HFONT font = ::CreateFontW(-Scale(kFontHeight, dpi_), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, kFontFace);
    for (HWND control : controls_)
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The controls hold the font's handle without owning it, so the old font is deleted only after
    // they have all received the new one.
    if (font_ != nullptr)
        ::DeleteObject(font_);
    font_ = font;
}

void MainWindow::PlaceControls() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlSpec& spec = kControls[i];
        const int left = Scale(spec.at.left, dpi_);
        const int top = Scale(spec.at.top, dpi_);
        const int width = Scale(spec.at.width, dpi_);
        const int height = Scale(spec.at.height, dpi_);
        // The height given to a combo box includes its open list, so the list's share is added
        // here and the closed box is fitted separately.
        if (IsComboBox(spec.kind)) {
            ::SetWindowPos(controls_[i], nullptr, left, top, width,
                           height + Scale(kDropDownHeight, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
            SetClosedHeight(controls_[i], height);
            continue;
        }
        // The line height is set before the size, because a list box without LBS_NOINTEGRALHEIGHT
        // rounds its height down to whole lines when it is sized.
        if (spec.lineHeight > 0)
            ::SendMessageW(controls_[i], LB_SETITEMHEIGHT, 0, Scale(spec.lineHeight, dpi_));
        ::SetWindowPos(controls_[i], nullptr, left, top, width, height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::Show(int showCommand) {
    ::ShowWindow(window_, showCommand);
    ::UpdateWindow(window_);
    ::SetFocus(Control(kFileEditId));
}

bool MainWindow::IsNavigation(MSG& message) const {
    // IsDialogMessageW also carries out the navigation, so a message that gives true here has
    // already been handled.
    return ::IsDialogMessageW(window_, &message) != 0;
}

void MainWindow::DrawPanel(const DRAWITEMSTRUCT& item) const {
    RECT rect = item.rcItem;
    ::FillRect(item.hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    // A raised outer edge and a lowered inner one, a pixel each (at 96 DPI).
    ::DrawEdge(item.hDC, &rect, EDGE_BUMP, BF_RECT);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = static_cast<MainWindow*>(create->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE has stored the pointer
    // and get the default handling.
    if (self == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Copied because WM_NCDESTROY clears window_ below, while the default procedure still needs
    // the handle for that message.
    HWND window = window_;
    switch (message) {
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.CtlID == kPanel1Id) {
                DrawPanel(item);
                return TRUE;
            }
            break;
        }
        case WM_DPICHANGED: {
            // Set first, since ApplyFont and PlaceControls both scale by dpi_.
            dpi_ = HIWORD(wParam);
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                           suggested.right - suggested.left, suggested.bottom - suggested.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            ApplyFont();
            PlaceControls();
            ::InvalidateRect(window_, nullptr, TRUE);
            return 0;
        }
        case WM_CLOSE:
            ::DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            if (quitOnClose_)
                ::PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            // This is the window's last message and its children are already destroyed. Clearing
            // the handles makes Control return null and keeps the destructor from destroying the
            // window again.
            window_ = nullptr;
            controls_.fill(nullptr);
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace winui
