// The Windows window's editor driven as a user drives it: the buttons of the tool row clicked,
// strokes drawn with the mouse messages the system posts to the enlarged preview, keys through
// the program's message loop, Save as answered by a scripted dialog, and the questions before
// unsaved changes are lost. The saved files are also left in $BRIVELINK_EDITOR_SAVES (when
// set) with the picture drawn as "expected.pbm", for other programs to read back on the
// build machine (check-editor-saves).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "form/PreviewScale.h"
#include "form/WindowDesign.h"
#include "logo/LogoKind.h"
#include "logo/ReadLogo.h"
#include "platform/FsPath.h"
#include "platform/HostServices.h"
#include "support/PalmDesktopData.h"
#include "support/PixelLogoFiles.h"
#include "support/RecordingMessageBox.h"
#include "support/ScriptedSaveDialog.h"
#include "support/TestFolder.h"
#include "winui/Dpi.h"
#include "winui/ImageForm.h"
#include "winui/WideText.h"

#include <windowsx.h>

namespace {

namespace fs = std::filesystem;
using winui::ControlId;

using Rule = std::function<bool(int, int)>;

bool White(int, int) {
    return false;
}

// The window on a folder of one logo, without Palm Desktop (its box is recorded), reading on
// the window's thread.
class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\U.S. Robotics");
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Palm Computing");
        logos.Write("frame.ngg", logo_files::GroupGraphic([](int x, int y) {
                        return x == 0 || y == 0 || x == 71 || y == 13;
                    }));
        savedDirectory = fs::current_path();
        fs::current_path(platform::ToFsPath(logos.Path()));
        Open();
    }

    // Makes the window; the box of a missing Palm Desktop is left out of `messages`. At another
    // resolution (BRIVELINK_EXPECT_DPI) the process draws for it, as the program's manifest
    // says the program does.
    void Open() {
        if (std::getenv("BRIVELINK_EXPECT_DPI") != nullptr) {
            using SetAware = BOOL(WINAPI*)();
            if (auto aware = reinterpret_cast<SetAware>(reinterpret_cast<void*>(
                    ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetProcessDPIAware"))))
                aware();
        }
        form::FormServices services{
            messages, *browser,
            [this] {
                return std::make_unique<palmdesktop::TUserData>(
                    palmdesktop::DesktopServices{*settings, *files, messages});
            },
            [] { return std::chrono::system_clock::from_time_t(1'700'000'000); }};
        services.saveDialog = &saveDialog;
        services.askText = [this](const std::string& question, const std::string&) {
            askedText.push_back(question);
            return typedText;
        };
        form = std::make_unique<winui::ImageForm>(
            ::GetModuleHandleW(nullptr), std::move(services), [] {}, false);
        messages.shown.clear();
    }

    void TearDown() override {
        form.reset();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\U.S. Robotics");
        SetKeys(false, false);
        fs::current_path(savedDirectory);
    }

    HWND Control(ControlId id) const { return form->Control(id); }
    HWND Picture() const { return Control(winui::kEnlargedImageId); }

    void Click(ControlId id) {
        ::SendMessageW(Control(id), BM_CLICK, 0, 0);
        Pump();
    }
    void ClickTool(const char* name) { Click(static_cast<ControlId>(winui::IdOf(name))); }

    // The messages waiting go through the program's own loop.
    void Pump() {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (form->IsNavigation(message))
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }

    // The client point of EnlargedImage in the middle of logo pixel (x, y).
    LPARAM At(int x, int y) const {
        RECT client;
        ::GetClientRect(Picture(), &client);
        const form::PreviewPlace place = form::PlacePreview(client.right, client.bottom);
        return MAKELPARAM(place.left + x * place.factor + place.factor / 2,
                          place.top + y * place.factor + place.factor / 2);
    }

    // A stroke as the system posts it: the press, a move onto each point, the release at the
    // last.
    void Stroke(const std::vector<POINT>& points) {
        ::PostMessageW(Picture(), WM_LBUTTONDOWN, MK_LBUTTON,
                       At(points.front().x, points.front().y));
        for (const POINT& point : points)
            ::PostMessageW(Picture(), WM_MOUSEMOVE, MK_LBUTTON, At(point.x, point.y));
        ::PostMessageW(Picture(), WM_LBUTTONUP, 0, At(points.back().x, points.back().y));
        Pump();
    }

    // The modifiers the thread sees held, as GetKeyState reads them.
    static void SetKeys(bool control, bool shift) {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = control ? 0x80 : 0;
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    // A key pressed on `target` through the program's loop, with Ctrl (and Shift) held or not.
    void Key(HWND target, WPARAM key, bool control = false, bool shift = false) {
        SetKeys(control, shift);
        ::PostMessageW(target, WM_KEYDOWN, key, 1);
        ::PostMessageW(target, WM_KEYUP, key, 0xC0000001);
        Pump();
        SetKeys(false, false);
    }

    // Whether the real-size preview Image1 shows exactly the rule's picture.
    ::testing::AssertionResult Shows(const Rule& black) const {
        for (int y = 0; y < logo::kHeight; ++y) {
            for (int x = 0; x < logo::kWidth; ++x) {
                if (form->Image1().IsBlack(x, y) != black(x, y) ||
                    form->EnlargedImage().IsBlack(x, y) != black(x, y))
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y;
            }
        }
        return ::testing::AssertionSuccess();
    }

    testing_support::TestFolder logos;
    fs::path savedDirectory;
    testing_support::RecordingMessageBox messages;
    testing_support::ScriptedSaveDialog saveDialog;
    std::vector<std::string> askedText;
    std::optional<std::string> typedText = "244-91";
    const std::unique_ptr<platform::SettingsStore> settings = platform::MakeHostSettingsStore();
    const std::unique_ptr<platform::FileServices> files = platform::MakeHostFileServices();
    const std::unique_ptr<platform::FileBrowser> browser = platform::MakeHostFileBrowser();
    std::unique_ptr<winui::ImageForm> form;
};

TEST_F(EditorWindowTest, NewGrowsThePreviewIntoEditModeWithTheToolRowOn) {
    EXPECT_FALSE(::IsWindowEnabled(Control(winui::kButtonSaveAsId)));
    EXPECT_FALSE(::IsWindowEnabled(Control(winui::kTextEditId)));
    Click(winui::kButtonNewId);

    EXPECT_TRUE(form->EditorShown().editing);
    EXPECT_EQ(::SendMessageW(Control(winui::kButtonEditId), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(
        ::SendMessageW(Control(static_cast<ControlId>(winui::IdOf("ToolPen"))), BM_GETCHECK, 0, 0),
        BST_CHECKED);
    for (const form::design::ToolButton& tool : form::design::kToolButtons) {
        SCOPED_TRACE(tool.name);
        EXPECT_TRUE(::IsWindowEnabled(Control(static_cast<ControlId>(winui::IdOf(tool.name)))));
    }
    EXPECT_TRUE(::IsWindowEnabled(Control(winui::kButtonSaveAsId)));
    RECT panel;
    ::GetWindowRect(Control(winui::kEnlargedPanelId), &panel);
    ::MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&panel), 2);
    const form::design::Placement& grown = form::design::kEditingPanel;
    const int dpi = winui::WindowDpi(form->Handle());
    if (const char* expected = std::getenv("BRIVELINK_EXPECT_DPI"))
        ASSERT_EQ(dpi, std::atoi(expected));
    EXPECT_EQ(panel.left, winui::Scale(grown.left, dpi));
    EXPECT_EQ(panel.top, winui::Scale(grown.top, dpi));
    EXPECT_EQ(panel.right - panel.left, winui::Scale(grown.width, dpi));
    EXPECT_EQ(panel.bottom - panel.top, winui::Scale(grown.height, dpi));
    EXPECT_TRUE(Shows(White));

    // Out of Edit mode the preview is as designed again and takes no stroke.
    Click(winui::kButtonEditId);
    EXPECT_FALSE(form->EditorShown().editing);
    HWND pen = Control(static_cast<ControlId>(winui::IdOf("ToolPen")));
    EXPECT_EQ(::SendMessageW(pen, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(::IsWindowEnabled(pen));
    ::GetWindowRect(Control(winui::kEnlargedPanelId), &panel);
    EXPECT_EQ(panel.right - panel.left,
              winui::Scale(form::design::Find("EnlargedPanel").at.width, dpi));
    Stroke({{3, 3}, {4, 3}});
    EXPECT_TRUE(Shows(White));
}

// Each tool's stroke with the mouse, then undone, redone, inverted and shifted by the keys.
TEST_F(EditorWindowTest, EachToolDrawsItsStrokeAndTheKeysUndoRedoInvertAndShift) {
    struct Row {
        const char* name;
        const char* tool;
        std::vector<POINT> stroke;
        Rule drawn;
    };
    const Row rows[] = {
        {"the pen along a row",
         "ToolPen",
         {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}},
         [](int x, int y) { return y == 3 && x >= 2 && x <= 6; }},
        {"a line from corner to corner of a square",
         "ToolLine",
         {{0, 0}, {5, 5}, {13, 13}},
         [](int x, int y) { return x == y && x <= 13; }},
        {"a rectangle's outline",
         "ToolRectangle",
         {{1, 1}, {30, 8}, {70, 12}},
         [](int x, int y) {
             return x >= 1 && x <= 70 && y >= 1 && y <= 12 &&
                    (x == 1 || x == 70 || y == 1 || y == 12);
         }},
        {"a filled rectangle",
         "ToolFilled",
         {{10, 2}, {20, 5}},
         [](int x, int y) { return x >= 10 && x <= 20 && y >= 2 && y <= 5; }},
        {"a fill of the empty picture", "ToolFill", {{40, 7}}, [](int, int) { return true; }},
        {"the pen dragged off the picture's edge",
         "ToolPen",
         {{69, 5}, {70, 5}, {71, 5}, {75, 5}},
         [](int x, int y) { return y == 5 && x >= 69; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (form->EditorShown().changed)
            messages.answers.push_back(platform::Answer::kNo);  // the last row's drawing goes
        Click(winui::kButtonNewId);
        ASSERT_FALSE(form->EditorShown().changed);
        ClickTool(row.tool);
        Stroke(row.stroke);
        ASSERT_TRUE(Shows(row.drawn));

        Key(Picture(), 'Z', true);
        EXPECT_TRUE(Shows(White)) << "Ctrl+Z";
        Key(Picture(), 'Y', true);
        EXPECT_TRUE(Shows(row.drawn)) << "Ctrl+Y";
        Key(Picture(), 'I');
        EXPECT_TRUE(Shows([&](int x, int y) { return !row.drawn(x, y); })) << "I";
        Key(Picture(), 'Z', true);
        Key(Picture(), VK_DOWN);
        EXPECT_TRUE(Shows([&](int x, int y) { return y > 0 && row.drawn(x, y - 1); })) << "Down";
        Key(Picture(), VK_LEFT, false, true);
        EXPECT_TRUE(Shows([&](int x, int y) {
            return y > 0 && row.drawn((x + 1) % logo::kWidth, y - 1);
        })) << "Shift+Left wraps";
    }
}

// A stroke through the system's own input: the mouse moved and its button pressed by
// SendInput on the shown window, which the system routes to the preview under the cursor and,
// once it holds the mouse, to the preview wherever the cursor goes.
TEST_F(EditorWindowTest, AStrokeOfTheSystemsMouseInputDrawsAndEndsOffThePicture) {
    form->Show(SW_SHOWNORMAL);
    ::SetForegroundWindow(form->Handle());
    Click(winui::kButtonNewId);
    ClickTool("ToolLine");
    const auto screenAt = [&](int x, int y) {
        const LPARAM point = At(x, y);
        POINT screen{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
        ::ClientToScreen(Picture(), &screen);
        return screen;
    };
    const auto send = [](POINT at, DWORD button) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(at.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(at.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
        ::SendInput(1, &input, sizeof input);
    };
    // The input arrives through the display server: wait for each step's work to show, at
    // most some ten seconds (a step takes a few milliseconds when idle).
    const auto waitFor = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            Pump();
            ::Sleep(10);
        }
        return done();
    };
    send(screenAt(2, 2), 0);
    send(screenAt(2, 2), MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(waitFor([&] { return form->EnlargedImage().IsBlack(2, 2); }));
    // Below the picture, past its panel: the line is clipped at the bottom row.
    POINT below = screenAt(13, 13);
    below.y += 40;
    send(below, 0);
    send(below, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(waitFor([&] { return ::GetCapture() == nullptr && form->Image1().IsBlack(2, 2); }));
    // The line ran from (2, 2) towards a point below (13, 13): its pixels go down to the last
    // row and none is left of the start or above it.
    int lastRow = -1;
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x) {
            if (form->Image1().IsBlack(x, y)) {
                EXPECT_GE(x, 2);
                EXPECT_GE(y, 2);
                lastRow = y;
            }
        }
    }
    EXPECT_EQ(lastRow, logo::kHeight - 1);
    EXPECT_TRUE(form->EditorShown().canUndo);
}

TEST_F(EditorWindowTest, KeysOnATextFieldStayTheFields) {
    Click(winui::kButtonNewId);
    Stroke({{2, 2}});
    HWND edit = Control(winui::kFileEditId);
    ::SetFocus(edit);
    Key(edit, 'I');
    Key(edit, 'Z', true);
    EXPECT_TRUE(Shows([](int x, int y) { return x == 2 && y == 2; }));
}

// The drawing saved in every format the window writes; each file reads back as drawn here, and
// the network a new logo needs as an operator logo is asked.
TEST_F(EditorWindowTest, SaveAsWritesTheDrawingInEveryFormat) {
    const Rule drawn = [](int x, int y) { return (x == y && x <= 13) || (y == 12 && x >= 20); };
    Click(winui::kButtonNewId);
    ClickTool("ToolLine");
    Stroke({{0, 0}, {13, 13}});
    Stroke({{20, 12}, {71, 12}});
    ASSERT_TRUE(Shows(drawn));

    const char* folderVariable = std::getenv("BRIVELINK_EDITOR_SAVES");
    testing_support::TestFolder own;
    std::string folder = own.Path();
    if (folderVariable != nullptr && *folderVariable != '\0') {
        folder = folderVariable;
        fs::remove_all(platform::ToFsPath(folder));
        fs::create_directories(platform::ToFsPath(folder));
    }
    const auto pathOf = [&](const std::string& name) {
        return platform::FromFsPath(
            (platform::ToFsPath(folder) / platform::ToFsPath(name)).make_preferred());
    };
    const char* names[] = {"drawn.ngg", "drawn.nol", "drawn.bmp",
                           "drawn.nlm", "drawn.otb", "drawn.wbmp"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        saveDialog.answers.push_back(platform::SaveFileAnswer{pathOf(name), 0});
        Click(winui::kButtonSaveAsId);
        ASSERT_TRUE(fs::exists(platform::ToFsPath(pathOf(name))));
        const logo::ReadResult read = logo::ReadLogoFile(logo::KindByExtension(name), pathOf(name));
        ASSERT_TRUE(std::holds_alternative<logo::Logo>(read));
        int wrong = 0;
        for (int y = 0; y < logo::kHeight; ++y) {
            for (int x = 0; x < logo::kWidth; ++x)
                wrong += std::get<logo::Logo>(read).picture.IsBlack(x, y) != drawn(x, y);
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_FALSE(form->EditorShown().changed);
    }
    EXPECT_EQ(askedText.size(), 1u) << "the network, once: the logo keeps it";
    EXPECT_TRUE(messages.shown.empty());

    // The picture as a plain PBM, "1" black, for the programs that read the files back.
    std::ofstream expected(platform::ToFsPath(pathOf("expected.pbm")), std::ios::binary);
    expected << "P1\n72 14\n";
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x)
            expected << (drawn(x, y) ? "1 " : "0 ");
        expected << "\n";
    }
}

// Add to Palm queues the picture as drawn, for a logo read from a file and edited.
TEST_F(EditorWindowTest, AddToPalmQueuesTheEditedPicture) {
    testing_support::TestFolder palm;
    palm.Write("users.dat", testing_support::UsersDat({{7, "Ben", "BenS"}}));
    palm.MakeFolder("BenS");
    HKEY key = nullptr;
    const std::wstring path = winui::Widen(palm.Path());
    ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\U.S. Robotics\\Pilot Desktop\\Core", 0,
                      nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    ::RegSetValueExW(key, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                     static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
    ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager",
                      0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    ::RegCloseKey(key);
    form.reset();
    Open();
    ASSERT_TRUE(messages.shown.empty());

    HWND list = Control(winui::kFileListBox1Id);
    // frame.ngg, the folder's one logo, chosen as the list box selects it
    ::SendMessageW(list, LB_SETSEL, TRUE, 0);
    ::SendMessageW(list, LB_SETCARETINDEX, 0, FALSE);
    ::SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(winui::kFileListBox1Id, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    ASSERT_EQ(form->Model().LoadedName(), "frame.ngg");
    Click(winui::kButtonEditId);
    ClickTool("ToolFilled");
    Stroke({{0, 0}, {71, 13}});  // the frame's black under the press: it paints white
    ASSERT_TRUE(Shows(White));
    ::SendMessageW(Control(winui::kAutoInstallComboBoxId), CB_SETCURSEL, 0, 0);
    Click(winui::kButtonAddId);

    const std::string queued = palm.Path("BenS/Install/frame.pdb");
    ASSERT_TRUE(fs::exists(platform::ToFsPath(queued))) << ::testing::PrintToString(messages.shown);
    const logo::ReadResult read = logo::ReadLogoFile(logo::LogoKind::kDatabase, queued);
    ASSERT_TRUE(std::holds_alternative<logo::Logo>(read));
    EXPECT_EQ(std::get<logo::Logo>(read).picture, logo::Picture{});
}

// Closing the window, choosing another file and New ask before unsaved changes go.
TEST_F(EditorWindowTest, UnsavedChangesAreAskedAboutBeforeTheyGo) {
    struct Row {
        const char* name;
        platform::Answer answer;
        bool windowStays;
        bool saved;
    };
    const Row rows[] = {
        {"Cancel keeps the window and the drawing", platform::Answer::kCancel, true, false},
        {"No closes without saving", platform::Answer::kNo, false, false},
        {"Yes saves, then closes", platform::Answer::kYes, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!form)
            Open();
        const std::string path =
            logos.Path(std::string("closing-") + std::to_string(&row - rows) + ".ngg");
        Click(winui::kButtonNewId);
        Stroke({{4, 4}});
        messages.answers = {row.answer};
        saveDialog.answers = {platform::SaveFileAnswer{path, 0}};
        ::SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Save the changes to untitled.ngg?");
        EXPECT_EQ(::IsWindow(form->Handle()) != 0, row.windowStays);
        EXPECT_EQ(fs::exists(platform::ToFsPath(path)), row.saved);
        if (!row.windowStays) {
            form.reset();
        } else {
            EXPECT_TRUE(Shows([](int x, int y) { return x == 4 && y == 4; }));
            // The next row starts on a window of its own.
            messages.answers = {platform::Answer::kNo};
            ::SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
            EXPECT_FALSE(::IsWindow(form->Handle()));
            form.reset();
            messages.shown.clear();
        }
    }
}

}  // namespace
