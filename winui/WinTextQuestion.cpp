#include "winui/WinTextQuestion.h"

#include <cstdint>
#include <string>
#include <vector>

#include "winui/WideText.h"

namespace winui {

namespace {

constexpr int kQuestionId = 100;
constexpr int kAnswerId = 101;

// The box's layout in dialog units (a quarter of the font's average width, an eighth of its
// height), so that it follows the font and the DPI.
constexpr short kBoxWidth = 240;
constexpr short kBoxHeight = 92;
constexpr short kMargin = 8;
constexpr short kQuestionHeight = 36;
constexpr short kAnswerTop = 48;
constexpr short kAnswerHeight = 14;
constexpr short kButtonTop = 70;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kButtonGap = 4;
constexpr WORD kFontPoints = 8;

// The classes of the items, as the template names them by atom.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// A dialog template in memory: DLGTEMPLATE, its menu, class, caption and font, then each
// item's DLGITEMTEMPLATE, class, text and extra data, every item on a DWORD boundary.
class Template {
public:
    Template(const std::wstring& caption) {
        DLGTEMPLATE box{};
        box.style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        box.cx = kBoxWidth;
        box.cy = kBoxHeight;
        Put(box);
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the standard dialog class
        PutText(caption);
        words_.push_back(kFontPoints);
        PutText(L"MS Shell Dlg");
    }

    void Item(WORD windowClass, DWORD style, short x, short y, short width, short height, int id,
              const std::wstring& text) {
        if (words_.size() % 2 != 0)
            words_.push_back(0);
        DLGITEMTEMPLATE item{};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = width;
        item.cy = height;
        item.id = static_cast<WORD>(id);
        Put(item);
        words_.push_back(0xFFFF);  // a class by atom
        words_.push_back(windowClass);
        PutText(text);
        words_.push_back(0);  // no creation data
        ++reinterpret_cast<DLGTEMPLATE*>(words_.data())->cdit;
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    template <typename T>
    void Put(const T& part) {
        static_assert(sizeof(T) % sizeof(WORD) == 0);
        const auto* first = reinterpret_cast<const WORD*>(&part);
        words_.insert(words_.end(), first, first + sizeof(T) / sizeof(WORD));
    }
    void PutText(const std::wstring& text) {
        words_.insert(words_.end(), text.begin(), text.end());
        words_.push_back(0);
    }

    // WORDs on a DWORD-aligned allocation: the template starts on a DWORD boundary.
    std::vector<WORD> words_;
};

struct Exchange {
    std::wstring question;
    std::wstring text;  // the proposed text in, the typed one out
};

INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* exchange = reinterpret_cast<Exchange*>(::GetWindowLongPtrW(box, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            exchange = reinterpret_cast<Exchange*>(lParam);
            ::SetWindowLongPtrW(box, DWLP_USER, reinterpret_cast<LONG_PTR>(exchange));
            ::SetDlgItemTextW(box, kQuestionId, exchange->question.c_str());
            HWND answer = ::GetDlgItem(box, kAnswerId);
            ::SetWindowTextW(answer, exchange->text.c_str());
            ::SendMessageW(answer, EM_SETSEL, 0, -1);
            ::SetFocus(answer);
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                HWND answer = ::GetDlgItem(box, kAnswerId);
                std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(answer)) + 1,
                                  L'\0');
                text.resize(static_cast<std::size_t>(
                    ::GetWindowTextW(answer, text.data(), static_cast<int>(text.size()))));
                exchange->text = text;
                ::EndDialog(box, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                ::EndDialog(box, IDCANCEL);
                return TRUE;
            }
            break;
        default:
            break;
    }
    return FALSE;
}

}  // namespace

std::optional<std::string> WinTextQuestion::Ask(const std::string& caption,
                                                const std::string& question,
                                                const std::string& proposed) {
    constexpr short kWide = kBoxWidth - 2 * kMargin;
    Template box(Widen(caption));
    box.Item(kStaticClass, SS_LEFT | SS_NOPREFIX, kMargin, kMargin, kWide, kQuestionHeight,
             kQuestionId, L"");
    box.Item(kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kMargin, kAnswerTop, kWide,
             kAnswerHeight, kAnswerId, L"");
    const short cancelLeft = kBoxWidth - kMargin - kButtonWidth;
    box.Item(kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, cancelLeft - kButtonGap - kButtonWidth,
             kButtonTop, kButtonWidth, kButtonHeight, IDOK, L"OK");
    box.Item(kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, cancelLeft, kButtonTop, kButtonWidth,
             kButtonHeight, IDCANCEL, L"Cancel");

    Exchange exchange{Widen(question), Widen(proposed)};
    HWND owner = owner_ != nullptr && ::IsWindow(owner_) ? owner_ : nullptr;
    const INT_PTR result = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), box.Get(), owner,
                                                     BoxProc, reinterpret_cast<LPARAM>(&exchange));
    if (result != IDOK)
        return std::nullopt;
    return Narrow(exchange.text);
}

}  // namespace winui
