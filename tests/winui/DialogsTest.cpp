// The Windows window's own boxes: a question and the save dialog, answered as a user would, by
// the messages of their buttons, from a timer that runs inside the box's modal loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/TestFolder.h"
#include "winui/WideText.h"
#include "winui/WinMessageBoxService.h"
#include "winui/WinSaveFileDialog.h"
#include "winui/WinTextQuestion.h"

#include <commdlg.h>
#include <dlgs.h>

namespace {

// Runs `answer` on the first dialog box of this thread with `caption` once it is up. A box
// that is still up some two seconds after its answer is cancelled, and one that never comes
// stops the timer after some ten seconds, so that a wrong answer fails the test rather than
// hanging it.
class BoxAnswerer {
public:
    BoxAnswerer(std::wstring caption, std::function<void(HWND)> answer) {
        caption_ = std::move(caption);
        answer_ = std::move(answer);
        ticks_ = 0;
        answeredAt_ = -1;
        timer_ = ::SetTimer(nullptr, 0, 50, Tick);
    }
    ~BoxAnswerer() { ::KillTimer(nullptr, timer_); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        ++ticks_;
        HWND box = ::FindWindowW(L"#32770", caption_.c_str());
        if (box != nullptr && answeredAt_ < 0) {
            answeredAt_ = ticks_;
            answer_(box);
        } else if (box != nullptr && ticks_ - answeredAt_ > 40) {
            ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        } else if (box == nullptr && ticks_ > 200) {
            ::KillTimer(nullptr, timer);
        }
    }

    static inline std::wstring caption_;
    static inline std::function<void(HWND)> answer_;
    static inline int ticks_ = 0;
    static inline int answeredAt_ = -1;
    UINT_PTR timer_ = 0;
};

// A question has Yes, No and Cancel, Yes the default, and returns the button pressed; closing
// the box is Cancel.
TEST(DialogsTest, AQuestionReturnsTheButtonPressed) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM button;
        platform::Answer expected;
    };
    const Case cases[] = {
        {"Yes", WM_COMMAND, IDYES, platform::Answer::kYes},
        {"No", WM_COMMAND, IDNO, platform::Answer::kNo},
        {"Cancel", WM_COMMAND, IDCANCEL, platform::Answer::kCancel},
        {"closed", WM_CLOSE, 0, platform::Answer::kCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool hasButtons = false;
        bool yesIsDefault = false;
        const BoxAnswerer answerer(L"Brivelink question", [&](HWND box) {
            hasButtons =
                ::GetDlgItem(box, IDYES) && ::GetDlgItem(box, IDNO) && ::GetDlgItem(box, IDCANCEL);
            yesIsDefault =
                (::GetWindowLongW(::GetDlgItem(box, IDYES), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
            ::PostMessageW(box, c.message, c.button, 0);
        });
        winui::WinMessageBoxService boxes;
        EXPECT_EQ(boxes.Ask("Save the changes?", "Brivelink question", MB_ICONQUESTION),
                  c.expected);
        EXPECT_TRUE(hasButtons);
        EXPECT_TRUE(yesIsDefault);
    }
}

// The save dialog gives a name typed without an extension the chosen type's, and says which
// type that was; Cancel gives nothing.
TEST(DialogsTest, TheSaveDialogGivesThePathAndTheChosenType) {
    testing_support::TestFolder folder;
    const platform::SaveFileQuestion question{
        "Brivelink save",
        folder.Path(),
        "telia.ngg",
        {{"Group graphic (*.ngg)", "ngg"}, {"Windows bitmap (*.bmp)", "bmp"}},
        1};
    winui::WinSaveFileDialog dialog;
    {
        const BoxAnswerer answerer(L"Brivelink save", [](HWND box) {
            ::SendMessageW(box, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(L"drawn"));
            ::SendMessageW(box, CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>(L"drawn"));
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        const auto answer = dialog.AskSaveName(question);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(std::filesystem::path(winui::Widen(answer->path)),
                  std::filesystem::path(winui::Widen(folder.Path("drawn.bmp"))));
        EXPECT_EQ(answer->type, 1);
    }
    {
        const BoxAnswerer answerer(L"Brivelink save",
                                   [](HWND box) { ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_FALSE(dialog.AskSaveName(question).has_value());
    }
}

// The text question gives what is in its field when OK is pressed, the proposed text shown
// there to start with; Cancel and closing give nothing.
TEST(DialogsTest, ATextQuestionGivesTheTextTypedOrNothing) {
    struct Case {
        const char* name;
        const wchar_t* typed;  // nullptr: the proposed text is left as it is
        UINT message;
        WPARAM button;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"typed, then OK", L"244 91", WM_COMMAND, IDOK, "244 91"},
        {"the proposed text, OK", nullptr, WM_COMMAND, IDOK, "262 01"},
        {"letters of any script", L"\u03A9mega", WM_COMMAND, IDOK, "\xCE\xA9mega"},
        {"emptied, then OK", L"", WM_COMMAND, IDOK, ""},
        {"Cancel", L"244 91", WM_COMMAND, IDCANCEL, std::nullopt},
        {"closed", L"244 91", WM_CLOSE, 0, std::nullopt},
    };
    winui::WinTextQuestion question;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring shown;
        std::wstring asked;
        const BoxAnswerer answerer(L"Brivelink network", [&](HWND box) {
            HWND field = ::FindWindowExW(box, nullptr, L"Edit", nullptr);
            shown.resize(64);
            shown.resize(static_cast<std::size_t>(
                ::GetWindowTextW(field, shown.data(), static_cast<int>(shown.size()))));
            HWND label = ::FindWindowExW(box, nullptr, L"Static", nullptr);
            asked.resize(64);
            asked.resize(static_cast<std::size_t>(
                ::GetWindowTextW(label, asked.data(), static_cast<int>(asked.size()))));
            if (c.typed != nullptr)
                ::SetWindowTextW(field, c.typed);
            ::PostMessageW(box, c.message, c.button, 0);
        });
        EXPECT_EQ(question.Ask("Brivelink network", "The network (MCC MNC):", "262 01"),
                  c.expected);
        EXPECT_EQ(shown, L"262 01");
        EXPECT_EQ(asked, L"The network (MCC MNC):");
    }
}

}  // namespace
