#include "winui/ImageForm.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "winui/Dpi.h"
#include "winui/Resources.h"
#include "winui/WideText.h"

namespace winui {

namespace {

// Names the class both when it is registered and when the window is created; the two have to
// agree.
constexpr wchar_t kWindowClass[] = L"BrivelinkWindow";
// Without WS_THICKFRAME and WS_MAXIMIZEBOX the user cannot resize the window, so the controls need
// placing anew only when the DPI changes.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// WS_EX_ACCEPTFILES is what makes files dropped from Explorer arrive as WM_DROPFILES.
constexpr DWORD kWindowExStyle = WS_EX_ACCEPTFILES;

// The designed font is bold, 11 pixels high at 96 DPI (8 points). Its face is the first of
// these that the system draws bold with Greek, Cyrillic and Polish letters: "MS Shell Dlg 2",
// the dialog font every Windows since 2000 maps to Tahoma or its own language's dialog face,
// then faces of about its width. The designed "MS Sans Serif" is a bitmap face of Western
// characters only ("Ωmega" showed as "□mega"); Wine's own Tahoma lacks Greek, and there a face
// the system lacks is realised as one that has them.
constexpr const wchar_t* kFontFaces[] = {L"MS Shell Dlg 2", L"Tahoma", L"Microsoft Sans Serif",
                                         L"Segoe UI"};
// Omega, De and L with stroke: one letter of each script the face must hold.
constexpr wchar_t kScriptProbe[] = L"\u03A9\u0414\u0141";
constexpr int kFontHeight = 11;

// The widest a tooltip gets before it wraps.
constexpr int kTipWidth = 400;

// The open list of a drop-down box, below its closed box.
constexpr int kDropDownHeight = 160;

// The directory list's lines: an indent step per level, then the folder picture and the name.
constexpr int kIndentStep = 8;
// The size at 96 DPI, which is also the size FolderPictures loads its icons in, so there they are
// drawn unstretched.
constexpr int kFolderPictureSize = 16;
constexpr int kTextGap = 3;

// The subclass IDs of the controls whose keys the window takes over.
constexpr UINT_PTR kFileEditSubclass = 1;
constexpr UINT_PTR kDirectoryListSubclass = 2;
constexpr UINT_PTR kUserListSubclass = 3;
constexpr UINT_PTR kFileListSubclass = 4;
constexpr UINT_PTR kTextEditSubclass = 5;
// The character that Ctrl+A makes.
constexpr WPARAM kCtrlA = 0x01;

// What CreateWindowExW needs for one kind of control. windowClass is null for a preview, so
// whoever uses the struct has to treat that kind apart before passing the class on.
struct WindowKind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};

// WS_CLIPSIBLINGS keeps controls that overlap from painting over one another.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

using form::design::ControlKind;
using form::design::kClientHeight;
using form::design::kClientWidth;
using form::design::kControls;
using form::design::kDesignDpi;

WindowKind KindOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::kEdit:
            return {L"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::kDirectoryList:
            // Whole lines only: 16 lines of 16 pixels fill the designed height exactly.
            return {
                L"LISTBOX",
                kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                WS_EX_CLIENTEDGE};
        case ControlKind::kFileList:
            // Drawn by the window: each line's picture before its name. Shift and Ctrl choose
            // many lines.
            return {L"LISTBOX",
                    kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL,
                    WS_EX_CLIENTEDGE};
        case ControlKind::kDropDownList:
            return {L"COMBOBOX", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
        case ControlKind::kDropDownCombo:
            return {L"COMBOBOX", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                    0};
        case ControlKind::kPanel:
            return {L"STATIC", kChild | WS_CLIPCHILDREN | SS_OWNERDRAW, 0};
        case ControlKind::kPreview:
            return {nullptr, kChild, 0};  // PreviewImage's own class
        case ControlKind::kButton:
            return {L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0};
        // Pressed or not as the model says (ShowEditor), never by the click alone. The tools
        // too are check boxes, not radio buttons: a radio button drops its tab stop while it
        // is not checked, and each tool is a tab stop of its own.
        case ControlKind::kToggle:
        case ControlKind::kToolButton:
            return {L"BUTTON", kChild | WS_TABSTOP | BS_CHECKBOX | BS_PUSHLIKE, 0};
        case ControlKind::kBevel:
            return {L"STATIC", kChild | SS_ETCHEDFRAME, 0};
        case ControlKind::kLabel:
            return {L"STATIC", kChild | SS_LEFTNOWORDWRAP, 0};
        case ControlKind::kTextLines:
            // SS_NOTIFY: the mouse reaches the label, for its tooltip.
            return {L"STATIC", kChild | SS_CENTER | SS_NOPREFIX | SS_NOTIFY, 0};
    }
    return {L"STATIC", kChild, 0};
}

// Combo boxes take two heights in PlaceControls: one that counts the open list and one for the
// closed box.
bool IsComboBox(ControlKind kind) {
    return kind == ControlKind::kDropDownList || kind == ControlKind::kDropDownCombo;
}

// Gives a closed combo box its designed height: the box is as high as its selection field,
// which follows the field's item height.
void SetClosedHeight(HWND combo, int height) {
    constexpr int kFrame = 6;  // the box's borders around the field, before measuring
    // A first guess that the loop corrects by measuring. For a height of 21 the field starts at
    // 15; should the box then come out 23 high, the difference of -2 makes the field 13. The floor
    // of 1 keeps a very small height from asking for a zero or negative field.
    int itemHeight = std::max(1, height - kFrame);
    // Three rounds at most, so that a box that does not settle on the height cannot keep the loop
    // running.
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

// The width of a control's caption in its font.
int CaptionWidth(HWND control) {
    const int length = ::GetWindowTextLengthW(control);
    // One character more than the length, for the terminator that GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(control, text.data(), length + 1);
    HDC dc = ::GetDC(control);
    // A fresh DC holds the system font, so the control's own is selected for measuring; the old
    // one goes back before the DC is released.
    HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), length, &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return size.cx;
}

// True when the font selected into `dc` has a glyph for each of `text`'s characters.
bool HoldsEvery(HDC dc, const wchar_t* text) {
    const int length = ::lstrlenW(text);
    std::vector<WORD> glyphs(static_cast<std::size_t>(length));
    if (::GetGlyphIndicesW(dc, text, length, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) ==
        GDI_ERROR)
        return false;
    return std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

// The window's font at `height` pixels: the first face drawn bold with every script of the probe;
// else the first drawn bold; else the first.
HFONT BoldFont(int height) {
    HFONT chosen = nullptr;
    int rank = 0;  // of `chosen`: 1 the first, 2 bold, 3 bold with every script
    HDC screen = ::GetDC(nullptr);
    for (const wchar_t* face : kFontFaces) {
        HFONT font = ::CreateFontW(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_SWISS, face);
        HGDIOBJ old = ::SelectObject(screen, font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(screen, &metrics);
        const bool bold = metrics.tmWeight >= FW_BOLD;
        const int fontRank = bold ? (HoldsEvery(screen, kScriptProbe) ? 3 : 2) : 1;
        ::SelectObject(screen, old);
        if (fontRank > rank) {
            if (chosen != nullptr)
                ::DeleteObject(chosen);
            chosen = font;
            rank = fontRank;
        } else {
            ::DeleteObject(font);
        }
        if (rank == 3)
            break;
    }
    ::ReleaseDC(nullptr, screen);
    return chosen;
}

// The width a drop-down box's open list needs to show its longest entry whole.
int DroppedWidth(HWND combo) {
    HDC dc = ::GetDC(combo);
    HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(combo, WM_GETFONT, 0, 0)));
    int widest = 0;
    const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        const auto length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        // CB_GETLBTEXT is told no buffer size, so the buffer is made to fit the entry's length and
        // its terminator beforehand.
        std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text.data()));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(length), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(combo, dc);
    // The list's borders and a little room either side of the text.
    return widest + 2 * ::GetSystemMetrics(SM_CXEDGE) + 8;
}

// Whether a WM_GETDLGCODE asks about the Enter key.
bool AsksAboutEnter(LPARAM lParam) {
    // lParam is null when the question is a general one and not about a particular key; the answer
    // is then no, and the control's usual reply stands.
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    return message != nullptr && (message->message == WM_KEYDOWN || message->message == WM_CHAR) &&
           message->wParam == VK_RETURN;
}

// The largest key code FileEditKeyPress takes: the model's keys are single-byte characters.
constexpr WPARAM kLastModelKey = 0x7F;

}  // namespace

ImageForm::ImageForm(HINSTANCE instance, form::FormServices services, std::function<void()> beep,
                     bool readOffThread, std::uint16_t sendPort)
    : instance_(instance), beep_(std::move(beep)), folders_(instance) {
    static const ATOM atom = [instance] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hIcon =
            static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                            0, 0, LR_DEFAULTSIZE | LR_SHARED));
        windowClass.hIconSm = static_cast<HICON>(::LoadImageW(
            instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
            ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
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
    ::CreateWindowExW(kWindowExStyle, kWindowClass, L"", kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                      instance, this);
    dpi_ = WindowDpi(window_);
    const RECT scaled =
        WindowRectForClient({0, 0, Scale(kClientWidth, dpi_), Scale(kClientHeight, dpi_)},
                            kWindowStyle, kWindowExStyle, dpi_);
    ::SetWindowPos(window_, nullptr, 0, 0, scaled.right - scaled.left, scaled.bottom - scaled.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateControls();
    ApplyFont();
    PlaceControls();

    windowThread_.SetWindow(window_);
    if (readOffThread && services.windowThread == nullptr)
        services.windowThread = &windowThread_;
    form::WindowThread& sendThread =
        services.windowThread != nullptr ? *services.windowThread : windowThread_;
    send_ = std::make_unique<form::SendToHandheld>(
        static_cast<form::SendView&>(*this),
        form::SendServices{services.messages, sendThread, services.now, sendPort});
    model_ = std::make_unique<form::FormModel>(*this, std::move(services));
    model_->FormCreate();
}

ImageForm::~ImageForm() {
    // A send still running ends before the window it reports to.
    send_.reset();
    panel_.reset();
    if (model_)
        model_->FormDestroy();
    if (window_ != nullptr && ::IsWindow(window_))
        ::DestroyWindow(window_);
    if (font_ != nullptr)
        ::DeleteObject(font_);
}

// IDs count up from kFirstControlId, so ID 103 is controls_[3]. An ID outside the table gives
// null, and so does one inside it after WM_NCDESTROY has emptied the array.
HWND ImageForm::Control(ControlId id) const {
    const int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(controls_.size()))
        return nullptr;
    return controls_[static_cast<std::size_t>(index)];
}

void ImageForm::CreateControls() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const form::design::Control& entry = kControls[i];
        const WindowKind kind = KindOf(entry.kind);
        const int id = kFirstControlId + static_cast<int>(i);
        const auto menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
        const std::wstring caption = Widen(entry.caption);
        // The table lists a panel before the controls inside it.
        HWND parent =
            *entry.parent == '\0' ? window_ : Control(static_cast<ControlId>(IdOf(entry.parent)));
        if (entry.kind == ControlKind::kPreview) {
            PreviewImage* preview = id == kImage1Id ? &image_ : &enlarged_;
            controls_[i] =
                ::CreateWindowExW(kind.exStyle, PreviewImage::RegisterClass(instance_), L"",
                                  kind.style, 0, 0, 0, 0, parent, menu, instance_, preview);
            continue;
        }
        controls_[i] = ::CreateWindowExW(kind.exStyle, kind.windowClass, caption.c_str(),
                                         kind.style, 0, 0, 0, 0, parent, menu, instance_, nullptr);
    }
    ::EnableWindow(Control(kButtonAddId), FALSE);
    ::EnableWindow(Control(kButtonSendId), FALSE);

    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    tips_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
    // Long install folders wrap rather than run off the screen.
    ::SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, Scale(kTipWidth, dpi_));

    ::SetWindowSubclass(Control(kFileEditId), FileEditProc, kFileEditSubclass,
                        reinterpret_cast<DWORD_PTR>(this));
    ::SetWindowSubclass(Control(kDirectoryListBox1Id), DirectoryListProc, kDirectoryListSubclass,
                        reinterpret_cast<DWORD_PTR>(this));
    ::SetWindowSubclass(Control(kFileListBox1Id), FileListProc, kFileListSubclass,
                        reinterpret_cast<DWORD_PTR>(this));
    ::SetWindowSubclass(Control(kTextEditId), TextEditProc, kTextEditSubclass,
                        reinterpret_cast<DWORD_PTR>(this));
    ApplyEditorState(editorShown_, true);
}

void ImageForm::ApplyFont() {
    // The new font reaches the controls before the old one is deleted, so that no control is left
    // holding a deleted handle.
    HFONT font = BoldFont(Scale(kFontHeight, dpi_));
    for (HWND control : controls_)
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (font_ != nullptr)
        ::DeleteObject(font_);
    font_ = font;
}

void ImageForm::PlaceControls() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const form::design::Control& entry = kControls[i];
        const form::design::Placement at = PlaceOf(i);
        const int left = Scale(at.left, dpi_);
        const int top = Scale(at.top, dpi_);
        const int width = Scale(at.width, dpi_);
        const int height = Scale(at.height, dpi_);
        if (IsComboBox(entry.kind)) {
            ::SetWindowPos(controls_[i], nullptr, left, top, width,
                           height + Scale(kDropDownHeight, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
            SetClosedHeight(controls_[i], height);
            continue;
        }
        if (entry.lineHeight > 0)
            ::SendMessageW(controls_[i], LB_SETITEMHEIGHT, 0, Scale(entry.lineHeight, dpi_));
        // A label grows to its caption, so that a face wider than the designed one still
        // shows all of it.
        const int fitted =
            entry.kind == ControlKind::kLabel ? std::max(width, CaptionWidth(controls_[i])) : width;
        ::SetWindowPos(controls_[i], nullptr, left, top, fitted, height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ImageForm::Show(int showCommand) {
    ::ShowWindow(window_, showCommand);
    ::UpdateWindow(window_);
    ::SetFocus(Control(kFileEditId));
}

// Takes the path a dropped file takes: the model is asked first, and a path it does not accept is
// not passed on.
void ImageForm::OpenFile(const std::string& path) {
    if (model_->AcceptsDrop(path))
        model_->FormDragDrop(path);
}

bool ImageForm::IsNavigation(MSG& message) {
    if (window_ == nullptr)
        return false;
    if (panel_ && panel_->IsNavigation(message))
        return true;
    if (EditorKey(message))
        return true;
    return ::IsDialogMessageW(window_, &message) != 0;
}

// --- form::FormView

void ImageForm::SetCaption(const std::string& caption) {
    ::SetWindowTextW(window_, Widen(caption).c_str());
}

void ImageForm::ShowPicture(const logo::Picture* picture) {
    image_.Show(picture);
    enlarged_.Show(picture);
}

// Send to Handheld goes with Add to Palm: both want a loaded logo.
void ImageForm::SetAddEnabled(bool enabled) {
    for (ControlId id : {kButtonAddId, kButtonSendId}) {
        HWND button = Control(id);
        // A disabled button cannot keep the focus: it moves on to the next control in tab
        // order.
        if (!enabled && ::GetFocus() == button)
            ::SetFocus(::GetNextDlgTabItem(window_, button, FALSE));
        ::EnableWindow(button, enabled ? TRUE : FALSE);
    }
}

void ImageForm::FillList(ControlId id, UINT reset, UINT add, UINT select,
                         const std::vector<std::string>& items, int selected) {
    // The caller names the messages because list and combo boxes have different ones for the same
    // steps. Redrawing is off during the filling, so that the box does not flicker line by line. A
    // `selected` of -1 clears the selection. Selecting by message raises no change notification,
    // so the model does not get its own filling back as a user's choice.
    HWND control = Control(id);
    ::SendMessageW(control, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(control, reset, 0, 0);
    for (const std::string& item : items) {
        const std::wstring text = Widen(item);
        ::SendMessageW(control, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SendMessageW(control, select, static_cast<WPARAM>(selected), 0);
    ::SendMessageW(control, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(control, nullptr, TRUE);
}

void ImageForm::ShowDrives(const std::vector<std::string>& drives, int current) {
    FillList(kDriveComboBox1Id, CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, drives, current);
}

void ImageForm::SelectDrive(int index) {
    ::SendMessageW(Control(kDriveComboBox1Id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ImageForm::ShowDirectories(const std::vector<form::DirectoryLine>& lines, int current) {
    // Stored before the box is filled: DrawDirectoryLine looks up level, picture and text here by
    // line number, and old lines would not match the new entries.
    directoryLines_ = lines;
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const form::DirectoryLine& line : lines)
        texts.push_back(line.text);
    FillList(kDirectoryListBox1Id, LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL, texts, current);
}

void ImageForm::ShowFiles(const std::vector<std::string>& names, int selected) {
    // A list of many choices has no LB_SETCURSEL: the caret goes to the line here, and
    // SelectFileLine selects it.
    FillList(kFileListBox1Id, LB_RESETCONTENT, LB_ADDSTRING, LB_SETCARETINDEX, names, selected);
    SelectFileLine(selected);
}

void ImageForm::SelectFileLine(int index) {
    HWND list = Control(kFileListBox1Id);
    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    if (index >= 0) {
        ::SendMessageW(list, LB_SETSEL, TRUE, index);
        // FALSE: scrolled until the line is wholly in view.
        ::SendMessageW(list, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
    }
    fileSelection_ = FileSelection();
}

std::vector<int> ImageForm::SelectedFileLines() const {
    HWND list = Control(kFileListBox1Id);
    const LRESULT count = ::SendMessageW(list, LB_GETSELCOUNT, 0, 0);
    if (count <= 0)
        return {};
    std::vector<int> lines(static_cast<std::size_t>(count));
    const LRESULT got = ::SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                       reinterpret_cast<LPARAM>(lines.data()));
    lines.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
    return lines;
}

std::pair<std::vector<int>, int> ImageForm::FileSelection() const {
    std::vector<int> lines = SelectedFileLines();
    if (lines.size() <= 1) {
        const int line = lines.empty() ? -1 : lines.front();
        return {std::move(lines), line};
    }
    const auto caret =
        static_cast<int>(::SendMessageW(Control(kFileListBox1Id), LB_GETCARETINDEX, 0, 0));
    return {std::move(lines), caret};
}

void ImageForm::FileSelectionChanged() {
    std::pair<std::vector<int>, int> now = FileSelection();
    if (now.first.empty() && !fileSelection_.first.empty()) {
        // Ctrl took the last selected line out: it stays selected, as a list of one choice
        // keeps its line.
        ::SendMessageW(Control(kFileListBox1Id), LB_SETSEL, TRUE, fileSelection_.second);
        return;
    }
    // The list box notifies each click, also one on the line already selected: only a change
    // of the selection or of the focus among many is the user's choice.
    if (now == fileSelection_)
        return;
    fileSelection_ = std::move(now);
    model_->FileListBox1Select(fileSelection_.first, fileSelection_.second);
}

void ImageForm::ShowFileLinePicture(int line) {
    HWND list = Control(kFileListBox1Id);
    RECT rect{};
    if (::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line),
                       reinterpret_cast<LPARAM>(&rect)) != LB_ERR) {
        ::InvalidateRect(list, &rect, FALSE);
    }
    if (line == fileTipLine_)
        fileTipLine_ = -1;  // the next move of the mouse over it takes its tooltip afresh
}

void ImageForm::SelectFile(int index) {
    SelectFileLine(index);
}

void ImageForm::ShowFilters(const std::vector<std::string>& descriptions, int current) {
    FillList(kFilterComboBox1Id, CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, descriptions,
             current);
    // Comes after the filling, since the width is measured from the entries in the box.
    FitDroppedWidth();
}

// The filter box's open list is as wide as its longest entry (never narrower than the box).
void ImageForm::FitDroppedWidth() {
    // The measured width depends on the font as well as the entries, so a DPI change calls for it
    // again.
    HWND box = Control(kFilterComboBox1Id);
    ::SendMessageW(box, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(DroppedWidth(box)), 0);
}

void ImageForm::SetFileEditText(const std::string& text) {
    // Selecting from 0 to -1 marks the whole text, so that the next character typed replaces it.
    HWND edit = Control(kFileEditId);
    ::SetWindowTextW(edit, Widen(text).c_str());
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
}

void ImageForm::ShowUsers(const std::vector<std::string>& names, int selected) {
    FillList(kAutoInstallComboBoxId, CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, names, selected);
    // A negative index stands for no user, so the box's text is emptied too; ButtonAddClick is
    // later given that text along with the index.
    if (selected < 0)
        ::SetWindowTextW(Control(kAutoInstallComboBoxId), L"");
}

void ImageForm::SelectUser(int index) {
    ::SendMessageW(Control(kAutoInstallComboBoxId), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the tooltip is brought into line here.
    ShowChosenUserTip();
}

void ImageForm::SetUsersEnabled(bool enabled) {
    ::EnableWindow(Control(kAutoInstallComboBoxId), enabled ? TRUE : FALSE);
}

void ImageForm::Beep() {
    beep_();
}

void ImageForm::ShowOutcome(const std::string& text, const std::string& detail) {
    ::SetWindowTextW(Control(kOutcomeLabelId), Widen(text).c_str());
    SetTip(Control(kOutcomeLabelId), detail);
}

void ImageForm::ShowUserTips(const std::vector<std::string>& tips) {
    // Matched to the entries of ShowUsers by index; an entry beyond the end of this list counts as
    // having no tooltip.
    userTips_ = tips;
    ShowChosenUserTip();
}

// The closed user box shows the tooltip of its entry (its open list's entries have theirs,
// ShowEntryTips).
void ImageForm::ShowChosenUserTip() {
    HWND box = Control(kAutoInstallComboBoxId);
    const auto index = ::SendMessageW(box, CB_GETCURSEL, 0, 0);
    // Without a selection the index is -1 (CB_ERR). That case, like an index past the last tip,
    // gives the empty text, which clears the tooltip of the user shown before.
    const std::string tip = index >= 0 && static_cast<std::size_t>(index) < userTips_.size()
                                ? userTips_[static_cast<std::size_t>(index)]
                                : std::string();
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ::GetComboBoxInfo(box, &parts);
    // The box's field can be a window of its own, and the mouse over it does not reach the box, so
    // both get the same tooltip.
    SetTip(box, tip);
    if (parts.hwndItem != nullptr)
        SetTip(parts.hwndItem, tip);
}

// The user box's open list: each entry its own tooltip (its install folder) on the entry's
// line, so that the tooltip follows the mouse from entry to entry. Laid anew at each opening,
// since the users and the lines' places may have changed since the last, and moved with the
// lines whenever the list scrolls (UserListProc).
void ImageForm::ShowEntryTips() {
    if (tips_ == nullptr)
        return;
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    // The open list is a separate window that the combo box makes, not an entry of the design
    // table, so its handle has to be asked for.
    if (!::GetComboBoxInfo(Control(kAutoInstallComboBoxId), &parts) || parts.hwndList == nullptr)
        return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = parts.hwndList;
    // The earlier opening's tooltips go first. An index that had been skipped for an empty tip has
    // no tool, and deleting it does nothing.
    for (int index = 0; index < entryTipCount_; ++index) {
        tool.uId = static_cast<UINT_PTR>(index);
        ::SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    entryTipCount_ = 0;
    const auto count = ::SendMessageW(parts.hwndList, LB_GETCOUNT, 0, 0);
    // Bounded by both the list and the tips, since either may be the shorter one.
    for (int index = 0; index < count && static_cast<std::size_t>(index) < userTips_.size();
         ++index) {
        if (userTips_[static_cast<std::size_t>(index)].empty())
            continue;
        std::wstring wide = Widen(userTips_[static_cast<std::size_t>(index)]);
        // TTF_SUBCLASS lets the tooltip window watch the list's mouse messages by itself. The tool
        // is known by the list's handle and the entry's index, and covers only the rectangle asked
        // for below.
        tool.uFlags = TTF_SUBCLASS;
        tool.uId = static_cast<UINT_PTR>(index);
        tool.lpszText = wide.data();
        ::SendMessageW(parts.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&tool.rect));
        ::SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        // One past the highest index used, not a count of tools: with tips for entries 0 and 2 but
        // none for 1, it ends at 3, so that the loops over it reach entry 2.
        entryTipCount_ = index + 1;
    }
    // The scroll position these rectangles belong to; UserListProc compares it with the current
    // one to see whether the lines have moved. Setting the subclass again at a later opening adds
    // no second one.
    entryTipsTop_ = static_cast<int>(::SendMessageW(parts.hwndList, LB_GETTOPINDEX, 0, 0));
    ::SetWindowSubclass(parts.hwndList, UserListProc, kUserListSubclass,
                        reinterpret_cast<DWORD_PTR>(this));
}

// The entries' tooltips onto their lines' places in the open list as it shows them now.
void ImageForm::PlaceEntryTips(HWND list) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = list;
    // An entry without a tooltip has no tool to move, and the message passes it by. Lines scrolled
    // out of sight get rectangles outside the list's client area, where the mouse cannot meet
    // them.
    for (int index = 0; index < entryTipCount_; ++index) {
        tool.uId = static_cast<UINT_PTR>(index);
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&tool.rect));
        ::SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    entryTipsTop_ = static_cast<int>(::SendMessageW(list, LB_GETTOPINDEX, 0, 0));
}

// Reads the text back from the tooltip window under the key ShowEntryTips uses, the list's handle
// and the entry's index. The buffer starts as zeros, so an entry without a tool gives an empty
// string.
std::string ImageForm::EntryTipText(int index) const {
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (tips_ == nullptr || !::GetComboBoxInfo(Control(kAutoInstallComboBoxId), &parts) ||
        parts.hwndList == nullptr)
        return {};
    std::wstring text(1024, L'\0');
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = parts.hwndList;
    tool.uId = static_cast<UINT_PTR>(index);
    tool.lpszText = text.data();
    ::SendMessageW(tips_, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    // Cuts the 1024 characters down to the text before the terminator; otherwise the trailing
    // zeros would be converted along with it.
    text.resize(std::wcslen(text.c_str()));
    return Narrow(text);
}

// The tooltip `text` on `control` (made on first use); an empty text shows none.
void ImageForm::SetTip(HWND control, const std::string& text) {
    if (tips_ == nullptr)
        return;
    std::wstring wide = Widen(text);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND says that uId is a window handle, so the tool covers the whole control without
    // a rectangle, and moving or resizing the control needs no update here.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = wide.data();
    // A second structure serves the question whether the tool exists. Only its key is filled in,
    // and its text pointer stays null, so the query copies no text and leaves `tool` untouched.
    TTTOOLINFOW existing{};
    existing.cbSize = sizeof existing;
    existing.hwnd = window_;
    existing.uId = reinterpret_cast<UINT_PTR>(control);
    // A known tool gets its text changed; adding it again would give the control a second tool.
    if (::SendMessageW(tips_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&existing)))
        ::SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    else
        ::SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string ImageForm::TipText(HWND control) const {
    if (tips_ == nullptr)
        return {};
    std::wstring text(1024, L'\0');
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // Has to be the same pair of window_ and control handle under which SetTip files the tooltip.
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    // The message says nothing back: an unknown tool leaves the buffer as it was, empty.
    ::SendMessageW(tips_, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(std::wcslen(text.c_str()));
    return Narrow(text);
}

void ImageForm::ShowNetwork(const std::string& codes, const std::string& name) {
    // The name goes on a second line; without one the codes stand alone, with no empty line below.
    const std::string text = name.empty() ? codes : codes + "\n" + name;
    ::SetWindowTextW(Control(kNetworkLabelId), Widen(text).c_str());
}

// --- form::SendView

void ImageForm::ShowSendPanel(const form::SendPanelText& text) {
    if (!panel_)
        panel_ = std::make_unique<SendPanel>(instance_, window_, [this] { send_->CancelClick(); });
    panel_->Show(text, font_, dpi_);
}

void ImageForm::CloseSendPanel() {
    if (panel_)
        panel_->Close();
}

void ImageForm::ShowSendOutcome(const std::string& text) {
    ShowOutcome(text, {});
}

// --- Events

std::string ImageForm::ControlText(ControlId id) const {
    HWND control = Control(id);
    const int length = ::GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // The reported length may exceed what is really copied, so the text is cut to the copied
    // count, which also drops the terminator. Failure gives 0 and an empty string.
    const int copied = ::GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return Narrow(text);
}

void ImageForm::Command(int id, int notification) {
    if (EditorCommand(id, notification))
        return;
    switch (id) {
        case kFileListBox1Id:
            if (notification == LBN_SELCHANGE)
                FileSelectionChanged();
            break;
        case kDirectoryListBox1Id:
            if (notification == LBN_DBLCLK) {
                const auto line = ::SendMessageW(Control(kDirectoryListBox1Id), LB_GETCURSEL, 0, 0);
                model_->DirectoryListBox1Change(static_cast<int>(line));
            }
            break;
        case kDriveComboBox1Id:
            if (notification == CBN_SELCHANGE) {
                const auto index = ::SendMessageW(Control(kDriveComboBox1Id), CB_GETCURSEL, 0, 0);
                model_->DriveComboBox1Change(static_cast<int>(index));
            }
            break;
        case kFilterComboBox1Id:
            if (notification == CBN_SELCHANGE) {
                const auto index = ::SendMessageW(Control(kFilterComboBox1Id), CB_GETCURSEL, 0, 0);
                model_->FilterComboBox1Change(static_cast<int>(index));
            }
            break;
        case kAutoInstallComboBoxId:
            if (notification == CBN_SELCHANGE)
                ShowChosenUserTip();
            else if (notification == CBN_DROPDOWN)
                ShowEntryTips();
            break;
        case kButtonAddId:
            if (notification == BN_CLICKED) {
                form::UserChoice user;
                user.index = static_cast<int>(
                    ::SendMessageW(Control(kAutoInstallComboBoxId), CB_GETCURSEL, 0, 0));
                user.text = ControlText(kAutoInstallComboBoxId);
                model_->ButtonAddClick(user);
            }
            break;
        case kButtonSendId:
            if (notification == BN_CLICKED)
                send_->ButtonSendClick(*model_);
            break;
        default:
            break;
    }
}

// One file dropped from Explorer goes to the model as a dropped logo; several are refused.
void ImageForm::DropFiles(HDROP drop) {
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::string path;
    if (count == 1) {
        const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
        // The length leaves out the terminator, so a path of 12 characters needs a buffer of 13;
        // the copied count is again 12, and the resize drops the extra character.
        std::wstring name(static_cast<std::size_t>(length) + 1, L'\0');
        const UINT copied = ::DragQueryFileW(drop, 0, name.data(), length + 1);
        name.resize(copied);
        path = Narrow(name);
    }
    ::DragFinish(drop);
    // `path` is a copy of its own, so the drop handle could be released before the file is opened.
    // It is empty here when several files were dropped.
    if (!path.empty())
        OpenFile(path);
}

void ImageForm::DrawPanel(const DRAWITEMSTRUCT& item) const {
    // A copy, because DrawEdge takes a rectangle it may change and the item is const.
    RECT rect = item.rcItem;
    ::FillRect(item.hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    // A raised outer edge and a lowered inner one, a pixel each.
    ::DrawEdge(item.hDC, &rect, EDGE_BUMP, BF_RECT);
}

void ImageForm::DrawDirectoryLine(const DRAWITEMSTRUCT& item) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(item.hDC, &item.rcItem,
               ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // For an empty list the item number is -1, as an unsigned value the largest there is, so this
    // test catches it as well. The background has been painted by then.
    if (item.itemID >= directoryLines_.size())
        return;
    const form::DirectoryLine& line = directoryLines_[item.itemID];
    const int pictureSize = Scale(kFolderPictureSize, dpi_);
    const int lineHeight = item.rcItem.bottom - item.rcItem.top;
    // A line of level 2 has its picture at 16 and its text at 16 + 16 + 3 = 35 at 96 DPI; at 120
    // DPI these are 20 and 20 + 20 + 4 = 44.
    const int left = item.rcItem.left + Scale(kIndentStep * line.level, dpi_);
    folders_.Draw(item.hDC, left, item.rcItem.top + (lineHeight - pictureSize) / 2, pictureSize,
                  line.open);

    RECT text = item.rcItem;
    text.left = left + pictureSize + Scale(kTextGap, dpi_);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::wstring name = Widen(line.text);
    ::DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

void ImageForm::DrawFileLine(const DRAWITEMSTRUCT& item) const {
    using form::design::kFileLine;
    using Kind = form::FileLinePicture::Kind;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(item.hDC, &item.rcItem,
               ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (static_cast<int>(item.itemID) < 0)
        return;
    const int line = static_cast<int>(item.itemID);
    const form::FileLinePicture shown = model_ ? model_->FileLine(line) : form::FileLinePicture{};
    const int left = item.rcItem.left;
    const int top = item.rcItem.top;
    if (shown.kind != Kind::kNone) {
        // The frame and what it holds, at real size: a pixel of the logo is a pixel here, at
        // every DPI, as the preview Image1 draws it.
        RECT frame{left + Scale(kFileLine.frameLeft, dpi_), top + Scale(kFileLine.frameTop, dpi_),
                   0, 0};
        frame.right = frame.left + kFileLine.frameWidth;
        frame.bottom = frame.top + kFileLine.frameHeight;
        ::FrameRect(item.hDC, &frame, ::GetSysColorBrush(COLOR_GRAYTEXT));
        const int insideLeft = frame.left + 1;
        const int insideTop = frame.top + 1;
        if (shown.kind == Kind::kPicture && shown.picture != nullptr) {
            PreviewImage picture;
            picture.Show(shown.picture);
            picture.Draw(item.hDC, insideLeft, insideTop, 1);
        } else if (shown.kind == Kind::kUnreadable) {
            const int size = kFileLine.markSize;
            const int markLeft = insideLeft + (logo::kWidth - size) / 2;
            const int markTop = insideTop + (logo::kHeight - size) / 2;
            HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_GRAYTEXT));
            HGDIOBJ old = ::SelectObject(item.hDC, pen);
            ::MoveToEx(item.hDC, markLeft, markTop, nullptr);
            ::LineTo(item.hDC, markLeft + size, markTop + size);
            ::MoveToEx(item.hDC, markLeft, markTop + size - 1, nullptr);
            ::LineTo(item.hDC, markLeft + size, markTop - 1);
            ::SelectObject(item.hDC, old);
            ::DeleteObject(pen);
        }
    }
    HWND list = Control(kFileListBox1Id);
    const auto length = ::SendMessageW(list, LB_GETTEXTLEN, item.itemID, 0);
    std::wstring name(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    ::SendMessageW(list, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(name.data()));
    name.resize(std::wcslen(name.c_str()));
    RECT text = item.rcItem;
    text.left = left + Scale(kFileLine.textLeft, dpi_);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

// The file list: as the mouse moves over a line, the list's tooltip becomes that line's (why
// its file cannot be read; none for the others). Ctrl+A selects every line, which the list box
// does not do itself.
LRESULT CALLBACK ImageForm::FileListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<ImageForm*>(data);
    if (message == WM_KEYDOWN && wParam == 'A' && ::GetKeyState(VK_CONTROL) < 0 && self->model_) {
        ::SendMessageW(list, LB_SETSEL, TRUE, -1);
        self->FileSelectionChanged();
        return 0;
    }
    if (message == WM_CHAR && wParam == kCtrlA)
        return 0;  // no search for the character Ctrl+A makes
    if (message == WM_MOUSEMOVE && self->model_) {
        const LRESULT found = ::SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam);
        const int line = HIWORD(found) == 0 ? static_cast<int>(LOWORD(found)) : -1;
        if (line != self->fileTipLine_) {
            self->fileTipLine_ = line;
            self->SetTip(list, line < 0 ? std::string() : self->model_->FileLine(line).tip);
        }
    }
    return ::DefSubclassProc(list, message, wParam, lParam);
}

LRESULT CALLBACK ImageForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ImageForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // The constructor's `this` arrives as the creation parameter and is kept in the window's user
    // data, where later messages find it. Setting window_ here lets Handle and the methods it
    // calls use the handle before CreateWindowExW has returned.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = static_cast<ImageForm*>(create->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    // Windows sends an overlapped window WM_GETMINMAXINFO before WM_NCCREATE, when there is no
    // object yet; after WM_NCDESTROY the pointer is cleared again. The default procedure takes
    // both cases.
    if (self == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT ImageForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = window_;
    switch (message) {
        case WM_COMMAND:
            // Events of the controls only, not those of the model's own filling.
            if (model_ && lParam != 0)
                Command(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.CtlID == kPanel1Id || item.CtlID == kEnlargedPanelId) {
                DrawPanel(item);
                return TRUE;
            }
            if (item.CtlID == kDirectoryListBox1Id) {
                DrawDirectoryLine(item);
                return TRUE;
            }
            if (item.CtlID == kFileListBox1Id) {
                DrawFileLine(item);
                return TRUE;
            }
            break;
        }
        case WM_MEASUREITEM: {
            auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item.CtlID == kDirectoryListBox1Id || item.CtlID == kFileListBox1Id) {
                const int lineHeight =
                    form::design::Find(item.CtlID == kFileListBox1Id ? "FileListBox1"
                                                                     : "DirectoryListBox1")
                        .lineHeight;
                item.itemHeight = static_cast<UINT>(Scale(lineHeight, dpi_));
                return TRUE;
            }
            break;
        }
        case WM_DROPFILES:
            if (model_)
                DropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case kPostedTaskMessage:
            RunPostedTask(lParam);
            return 0;
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wParam);
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(window, nullptr, suggested.left, suggested.top,
                           suggested.right - suggested.left, suggested.bottom - suggested.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            ApplyFont();
            PlaceControls();
            FitDroppedWidth();
            ::InvalidateRect(window, nullptr, TRUE);
            return 0;
        }
        case WM_CLOSE:
            // Unsaved changes are asked about first; Cancel keeps the window.
            if (model_ && !model_->FormCloseQuery())
                return 0;
            ::DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            if (quitOnClose_)
                ::PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            DropPostedTasks(window);
            ::RemoveWindowSubclass(Control(kFileEditId), FileEditProc, kFileEditSubclass);
            ::RemoveWindowSubclass(Control(kFileListBox1Id), FileListProc, kFileListSubclass);
            ::RemoveWindowSubclass(Control(kTextEditId), TextEditProc, kTextEditSubclass);
            ::RemoveWindowSubclass(Control(kDirectoryListBox1Id), DirectoryListProc,
                                   kDirectoryListSubclass);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            window_ = nullptr;
            controls_.fill(nullptr);
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// FileEdit: every key typed goes to the model first, with the edit's text; a key the model
// swallows (Enter) goes no further. Enter reaches the edit rather than the dialog navigation.
LRESULT CALLBACK ImageForm::FileEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<ImageForm*>(data);
    // Claims Enter alone: Tab and the other keys get the edit's usual answer, so moving between
    // the controls by keyboard still works.
    if (message == WM_GETDLGCODE && AsksAboutEnter(lParam))
        return ::DefSubclassProc(edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    // A character above 0x7F goes straight to the edit, since the cast to char would turn it into
    // another one: U+0141 would reach the model as 0x41, the letter A. The text passed along is
    // the one before this key takes effect.
    if (message == WM_CHAR && wParam <= kLastModelKey && self->model_) {
        const bool swallowed = self->model_->FileEditKeyPress(static_cast<char>(wParam),
                                                              self->ControlText(kFileEditId));
        if (swallowed)
            return 0;
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

// TextEdit: Enter draws its text centred on the picture, and goes no further (no beep).
LRESULT CALLBACK ImageForm::TextEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<ImageForm*>(data);
    if (message == WM_GETDLGCODE && AsksAboutEnter(lParam))
        return ::DefSubclassProc(edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    if (message == WM_CHAR && wParam == VK_RETURN) {
        if (self->model_)
            self->model_->TextEditEnter();
        return 0;
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

// The user box's open list: after whatever scrolled it (the wheel, the scroll bar, keys, the
// mouse dragged past its edge), the entries' tooltips move onto their lines again, so that
// each still names the entry under the mouse.
LRESULT CALLBACK ImageForm::UserListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<ImageForm*>(data);
    // A subclass has to be taken off before its window is gone, and this is the last message to do
    // it in; the message still has to go on to the list's own procedure.
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(list, UserListProc, kUserListSubclass);
        return ::DefSubclassProc(list, message, wParam, lParam);
    }
    // The list handles the message first, because only afterwards does its top line show whether
    // it has scrolled.
    const LRESULT result = ::DefSubclassProc(list, message, wParam, lParam);
    // The messages sent here to look come back through this procedure: those are left alone.
    if (!self->placingEntryTips_) {
        self->placingEntryTips_ = true;
        // The first visible line changes with a scroll, so comparing it spares the other messages,
        // mouse moves among them, from moving the tooltips. PlaceEntryTips stores the new top
        // line, which ends the difference.
        if (::SendMessageW(list, LB_GETTOPINDEX, 0, 0) != self->entryTipsTop_)
            self->PlaceEntryTips(list);
        self->placingEntryTips_ = false;
    }
    return result;
}

// DirectoryListBox1: Enter opens the selected folder, as a double click does.
LRESULT CALLBACK ImageForm::DirectoryListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<ImageForm*>(data);
    // As in the edit, only Enter is claimed from the dialog navigation.
    if (message == WM_GETDLGCODE && AsksAboutEnter(lParam))
        return ::DefSubclassProc(list, message, wParam, lParam) | DLGC_WANTALLKEYS;
    if (message == WM_KEYDOWN && wParam == VK_RETURN && self->model_) {
        // The line is -1 (LB_ERR) when none is selected and is passed on like that. The key stops
        // here, so the list box does not handle it as well.
        const auto line = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
        self->model_->DirectoryListBox1Change(static_cast<int>(line));
        return 0;
    }
    if (message == WM_CHAR && wParam == VK_RETURN)
        return 0;  // no beep for the Enter handled above
    return ::DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace winui
