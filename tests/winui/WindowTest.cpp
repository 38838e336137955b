// The Windows window driven in-process through its controls' messages, as the system sends
// them: list and combo box notifications, button clicks, keys through the message loop, dropped
// files. Each case starts the real window on the real registry below HKEY_CURRENT_USER and the
// file system, in a logo folder of its own; its boxes are recorded rather than shown.
//
// The cases create and delete Palm Desktop's own keys, so they run only where none exist (a
// throw-away Wine prefix, a machine without Palm Desktop) and never two at a time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "form/PreviewScale.h"
#include "form/WindowDesign.h"
#include "logo/ReadLogo.h"
#include "palmdesktop/AutoInst.h"
#include "platform/FsPath.h"
#include "platform/HostServices.h"
#include "platform/RunError.h"
#include "support/CheckerPng.h"
#include "support/FakeHandheld.h"
#include "support/HeldReader.h"
#include "support/LaterRegistryCalls.h"
#include "support/PalmDesktopData.h"
#include "support/PixelLogoFiles.h"
#include "support/RecordingMessageBox.h"
#include "support/TestFolder.h"
#include "winui/Dpi.h"
#include "winui/ImageForm.h"
#include "winui/WideText.h"

#include <commctrl.h>  // tooltips
#include <shlobj.h>    // DROPFILES

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::ShownBox;
using winui::ControlId;

constexpr const wchar_t* kUsRobotics = L"Software\\U.S. Robotics";
constexpr const wchar_t* kPalmComputing = L"Software\\Palm Computing";
constexpr const wchar_t* kHotSync = L"Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager";

bool Stripes(int x, int y) {
    return (x + y) % 3 == 0;
}
bool Frame(int x, int y) {
    return x == 0 || y == 0 || x == 71 || y == 13;
}
bool Checker(int x, int y) {
    return (x / 4 + y / 2) % 2 == 0;
}

void SetString(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    HKEY handle = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    if (name != nullptr) {
        ::RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    ::RegCloseKey(handle);
}

// A value as stored: its type and its bytes; REG_NONE and no bytes when it is missing.
struct Stored {
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> data;
    bool operator==(const Stored&) const = default;
};

Stored GetValue(const wchar_t* key, const wchar_t* name) {
    Stored stored;
    std::vector<std::uint8_t> buffer(64);
    DWORD size = static_cast<DWORD>(buffer.size());
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &stored.type,
                       buffer.data(), &size) != ERROR_SUCCESS) {
        return {};
    }
    stored.data.assign(buffer.begin(), buffer.begin() + size);
    return stored;
}

// Seconds from 1904-01-01 00:00:00 to `t` in the system's local time, by Windows' own
// conversion.
std::uint32_t PalmDate(std::chrono::system_clock::time_point t) {
    constexpr std::int64_t kFrom1601To1970 = 11644473600;  // seconds
    constexpr std::int64_t kFrom1601To1904 = 9561628800;
    constexpr std::int64_t kTicksPerSecond = 10000000;  // FILETIME counts 100 ns
    const std::int64_t unixSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
    ULARGE_INTEGER ticks;
    ticks.QuadPart = static_cast<ULONGLONG>((unixSeconds + kFrom1601To1970) * kTicksPerSecond);
    const FILETIME utcFile{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME utc;
    SYSTEMTIME local;
    FILETIME localFile;
    ::FileTimeToSystemTime(&utcFile, &utc);
    ::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    ::SystemTimeToFileTime(&local, &localFile);
    ULARGE_INTEGER localTicks;
    localTicks.LowPart = localFile.dwLowDateTime;
    localTicks.HighPart = localFile.dwHighDateTime;
    return static_cast<std::uint32_t>(
        static_cast<std::int64_t>(localTicks.QuadPart) / kTicksPerSecond - kFrom1601To1904);
}

void DeletePalmKeys() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kUsRobotics);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kPalmComputing);
}

// The names of the temporary folder's entries.
std::vector<std::string> TempEntries() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), error))
        names.push_back(platform::FromFsPath(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

std::string WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return winui::Narrow(text);
}

// The lines of a list box or combo box.
std::vector<std::string> Lines(HWND control, bool combo) {
    const UINT count = combo ? CB_GETCOUNT : LB_GETCOUNT;
    const UINT length = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const UINT text = combo ? CB_GETLBTEXT : LB_GETTEXT;
    std::vector<std::string> lines;
    const auto n = ::SendMessageW(control, count, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        std::wstring line(static_cast<std::size_t>(::SendMessageW(control, length, i, 0)) + 1,
                          L'\0');
        ::SendMessageW(control, text, i, reinterpret_cast<LPARAM>(line.data()));
        line.resize(line.size() - 1);
        lines.push_back(winui::Narrow(line));
    }
    return lines;
}

// A control's place relative to its parent's client area.
RECT PlaceInParent(HWND control) {
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A dropped file list, as Explorer hands one over: DROPFILES and the wide names, each
// zero-terminated, with one more zero at the end.
HDROP MakeDrop(const std::vector<std::string>& paths) {
    std::wstring names;
    for (const std::string& path : paths)
        names += winui::Widen(path) + L'\0';
    names += L'\0';
    const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GHND, size);
    auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::copy(names.begin(), names.end(),
              reinterpret_cast<wchar_t*>(reinterpret_cast<std::uint8_t*>(header) + sizeof *header));
    ::GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// A folder of logos: one of each kind, a bitmap of the wrong size, a text file, a logo whose
// name the ANSI code page cannot spell, and a subfolder with a further logo. The process works
// in it while the window is open.
class WindowTest : public ::testing::Test {
protected:
    static constexpr const char* kOtherName = "\xCE\xA9mega.nol";  // "Ωmega.nol"

    void SetUp() override {
        DeletePalmKeys();
        UseOwnTempFolder();
        logos.Write("frame.ngg", logo_files::GroupGraphic(Frame));
        logos.Write("stripes.nol", logo_files::OperatorLogo(Stripes, 244, 5));
        logos.Write("checker.bmp", logo_files::Bitmap(72, 14, Checker));
        logos.Write("small.bmp", logo_files::CutBitmap(Checker));
        logos.Write("notes.txt", std::string_view("hi"));
        logos.Write(kOtherName, logo_files::OperatorLogo(Frame, 262, 1));
        logos.MakeFolder("more");
        logos.Write("more/inner.ngg", logo_files::GroupGraphic(Stripes));
        savedDirectory = fs::current_path();
        fs::current_path(platform::ToFsPath(logos.Path()));
        tempBefore = TempEntries();
    }

    void TearDown() override {
        form.reset();
        fs::current_path(savedDirectory);
        DeletePalmKeys();
        for (const auto& [name, value] : savedTemp)
            ::SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr);
    }

    // The window's temporary files go to a folder of this test's own, so that the test programs
    // ctest runs beside this one, which come and go in the system's temporary folder, do not
    // change what the tests compare there. Windows takes the folder from TMP, then TEMP.
    void UseOwnTempFolder() {
        for (const wchar_t* name : {L"TMP", L"TEMP"}) {
            std::optional<std::wstring> value;
            if (const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0); size > 0) {
                value.emplace(size, L'\0');
                value->resize(::GetEnvironmentVariableW(name, value->data(), size));
            }
            savedTemp.emplace_back(name, std::move(value));
            ::SetEnvironmentVariableW(name, winui::Widen(temp.Path()).c_str());
        }
    }

    // Palm Desktop in its folder, with Anna (ID 3, AnnaS) and Ben (ID 7, BenS), Ben last.
    void SeedPalmDesktop(const std::vector<testing_support::PalmUser>& users = {
                             {3, "Anna", "AnnaS"}, {7, "Ben", "BenS"}}) {
        palm.Write("users.dat", testing_support::UsersDat(users));
        for (const testing_support::PalmUser& user : users)
            palm.MakeFolder(user.directory);
        const std::wstring root = std::wstring(kUsRobotics) + L"\\Pilot Desktop";
        SetString(root + L"\\Core", L"Path", winui::Widen(palm.Path()));
        SetString(root + L"\\Preferences", L"LastUserName", L"Ben");
        SetString(root + L"\\HotSync Manager", nullptr, L"");
    }

    // Makes the window. Chosen files are read on the window's thread unless `readOffThread`,
    // so that a selection has loaded its file once its notification returns.
    void Open(bool readOffThread = false,
              std::function<logo::ReadResult(logo::LogoKind, const std::string&)> readLogo = {}) {
        form::FormServices services{
            messages, *browser,
            [this] {
                return std::make_unique<palmdesktop::TUserData>(
                    palmdesktop::DesktopServices{*settings, *files, messages});
            },
            [this] { return now; }};
        services.readLogo = std::move(readLogo);
        form = std::make_unique<winui::ImageForm>(
            ::GetModuleHandleW(nullptr), std::move(services), [this] { ++beeps; }, readOffThread,
            0);  // Send to Handheld on a port the system picks, never on HotSync's own
    }

    HWND Control(ControlId id) const { return form->Control(id); }

    // A notification from a control to the window, as the control sends it.
    void Notify(ControlId id, int code) {
        ::SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(id, code),
                       reinterpret_cast<LPARAM>(Control(id)));
    }

    // The user selects the file list's line of that name.
    void ClickFile(const std::string& name) {
        HWND list = Control(winui::kFileListBox1Id);
        const std::wstring wide = winui::Widen(name);
        const auto line = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(wide.c_str()));
        ASSERT_NE(line, LB_ERR) << name << " is not listed";
        ::SendMessageW(list, LB_SETSEL, FALSE, -1);
        ::SendMessageW(list, LB_SETSEL, TRUE, line);
        ::SendMessageW(list, LB_SETCARETINDEX, static_cast<WPARAM>(line), FALSE);
        Notify(winui::kFileListBox1Id, LBN_SELCHANGE);
    }

    // The user clicks the file list's line of that name with the mouse, holding `keys`
    // (MK_SHIFT, MK_CONTROL): the list box makes the selection itself.
    void MouseClickFile(const std::string& name, WPARAM keys) {
        HWND list = Control(winui::kFileListBox1Id);
        const std::wstring wide = winui::Widen(name);
        const auto line = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(wide.c_str()));
        ASSERT_NE(line, LB_ERR) << name << " is not listed";
        RECT rect{};
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line),
                       reinterpret_cast<LPARAM>(&rect));
        const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        ::SendMessageW(list, WM_LBUTTONUP, keys, at);
    }

    // The names of the file list's selected lines, in order.
    std::vector<std::string> SelectedFiles() const {
        HWND list = Control(winui::kFileListBox1Id);
        const std::vector<std::string> names = Lines(list, false);
        std::vector<int> lines(names.size());
        const auto count = ::SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(lines.size()),
                                          reinterpret_cast<LPARAM>(lines.data()));
        std::vector<std::string> selected;
        for (LRESULT i = 0; i < count; ++i)
            selected.push_back(
                names.at(static_cast<std::size_t>(lines[static_cast<std::size_t>(i)])));
        return selected;
    }

    // The user chooses the entry of a drop-down box.
    void Choose(ControlId id, int index) {
        ::SendMessageW(Control(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        Notify(id, CBN_SELCHANGE);
    }

    // Keys go through the program's own message loop: dialog navigation first, then
    // translated into characters and dispatched.
    void PressKey(HWND target, WPARAM key) {
        ::PostMessageW(target, WM_KEYDOWN, key, 1);
        ::PostMessageW(target, WM_KEYUP, key, 0xC0000001);
        PumpMessages();
    }
    void PumpMessages() {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (form->IsNavigation(message))
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }

    // The user types a text into FileEdit and presses Enter.
    void TypeAndEnter(const std::string& text) {
        HWND edit = Control(winui::kFileEditId);
        ::SetFocus(edit);
        ::SetWindowTextW(edit, winui::Widen(text).c_str());
        PressKey(edit, VK_RETURN);
    }

    bool AddEnabled() const { return ::IsWindowEnabled(Control(winui::kButtonAddId)) != 0; }
    std::string Caption() const { return WindowText(form->Handle()); }

    // Whether Image1 shows exactly the picture of the rule.
    ::testing::AssertionResult ShowsPicture(bool (*black)(int, int)) const {
        if (!form->Image1().HasPicture())
            return ::testing::AssertionFailure() << "no picture";
        for (int y = 0; y < logo::kHeight; ++y) {
            for (int x = 0; x < logo::kWidth; ++x) {
                if (form->Image1().IsBlack(x, y) != black(x, y))
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The database expected for an operator logo of the rule's picture, dated `now`.
    std::vector<std::uint8_t> OperatorLogoDatabase(const std::string& databaseName,
                                                   bool (*black)(int, int), std::uint16_t mcc,
                                                   std::uint8_t mnc) const {
        return logo_files::ExpectedDatabase(databaseName, logo_files::Draw(black), true, mcc, mnc,
                                            PalmDate(now));
    }

    testing_support::TestFolder logos;
    testing_support::TestFolder palm;
    testing_support::TestFolder temp;
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> savedTemp;
    fs::path savedDirectory;
    std::vector<std::string> tempBefore;

    testing_support::RecordingMessageBox messages;
    const std::unique_ptr<platform::SettingsStore> settings = platform::MakeHostSettingsStore();
    const std::unique_ptr<platform::FileServices> files = platform::MakeHostFileServices();
    const std::unique_ptr<platform::FileBrowser> browser = platform::MakeHostFileBrowser();
    const std::chrono::system_clock::time_point now =
        std::chrono::system_clock::from_time_t(1'700'000'000);
    int beeps = 0;
    std::unique_ptr<winui::ImageForm> form;
};

// Every control of the design's table, and no other, at its place in its parent, with its
// caption, in the tab order of the table; a control the window leaves out fails here.
TEST_F(WindowTest, ControlsSitWhereTheDesignPutsThemInItsTabOrder) {
    Open();
    RECT client;
    ::GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, form::design::kClientWidth);
    EXPECT_EQ(client.bottom, form::design::kClientHeight);

    std::vector<std::string> designedTabOrder(form::design::kControls.size());
    for (const form::design::Control& designed : form::design::kControls) {
        SCOPED_TRACE(designed.name);
        const auto id = static_cast<ControlId>(winui::IdOf(designed.name));
        HWND control = Control(id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(::GetDlgCtrlID(control), id);
        EXPECT_EQ(::GetParent(control),
                  *designed.parent ? Control(static_cast<ControlId>(winui::IdOf(designed.parent)))
                                   : form->Handle());
        const RECT place = PlaceInParent(control);
        EXPECT_EQ(place.left, designed.at.left);
        EXPECT_EQ(place.top, designed.at.top);
        EXPECT_EQ(place.bottom - place.top, designed.at.height);
        if (designed.kind == form::design::ControlKind::kLabel) {
            // A label may grow to show all of its caption.
            EXPECT_GE(place.right - place.left, designed.at.width);
        } else {
            EXPECT_EQ(place.right - place.left, designed.at.width);
        }
        if (designed.kind == form::design::ControlKind::kLabel ||
            designed.kind == form::design::ControlKind::kButton) {
            EXPECT_EQ(WindowText(control), designed.caption);
        }
        EXPECT_EQ((::GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) != 0, designed.tab != 0);
        if (designed.tab != 0)
            designedTabOrder[static_cast<std::size_t>(designed.tab)] = designed.name;
    }
    designedTabOrder.erase(std::remove(designedTabOrder.begin(), designedTabOrder.end(), ""),
                           designedTabOrder.end());

    // No window child beyond the design's; the tab order is the order of the children.
    std::vector<std::string> tabOrder;
    for (HWND child = ::GetWindow(form->Handle(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        EXPECT_NE(winui::DesignOf(::GetDlgCtrlID(child)), nullptr) << ::GetDlgCtrlID(child);
        if (::GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP)
            tabOrder.push_back(winui::ControlName(::GetDlgCtrlID(child)));
    }
    EXPECT_EQ(tabOrder, designedTabOrder);
}

TEST_F(WindowTest, StartsInTheWorkingDirectoryWithFocusInTheFileNameBox) {
    Open();
    form->Show(SW_SHOWNORMAL);
    EXPECT_EQ(::GetFocus(), Control(winui::kFileEditId));
    EXPECT_EQ(Caption(), "Brivelink");
    EXPECT_FALSE(AddEnabled());
    EXPECT_EQ(WindowText(Control(winui::kButtonAddId)), "Add to Palm");
    EXPECT_EQ(WindowText(Control(winui::kLabel1Id)), "Palm name:");
    EXPECT_EQ(WindowText(Control(winui::kFileEditId)), "*.ngg;*.nol;*.bmp");
    EXPECT_FALSE(form->Image1().HasPicture());

    // Sorted by name, through the mask: no text file, no folder.
    EXPECT_THAT(Lines(Control(winui::kFileListBox1Id), false),
                ElementsAre("checker.bmp", "frame.ngg", "small.bmp", "stripes.nol", kOtherName));
    EXPECT_THAT(SelectedFiles(), IsEmpty());
    const std::vector<std::string> directories = Lines(Control(winui::kDirectoryListBox1Id), false);
    ASSERT_FALSE(directories.empty());
    EXPECT_EQ(directories.back(), "more");
    EXPECT_EQ(Lines(Control(winui::kFilterComboBox1Id), true).front(),
              "Nokia Graphic (*.ngg;*.nol, *.bmp)");
    EXPECT_EQ(::SendMessageW(Control(winui::kFilterComboBox1Id), CB_GETCURSEL, 0, 0), 0);
    // The drive of the working directory is shown: "c:", with its label when it has one.
    EXPECT_EQ(WindowText(Control(winui::kDriveComboBox1Id)).substr(0, 2), "c:");

    // The text is drawn bold, 11 pixels high, in whatever face the system has it bold.
    HFONT font =
        reinterpret_cast<HFONT>(::SendMessageW(Control(winui::kFileEditId), WM_GETFONT, 0, 0));
    LOGFONTW asked{};
    ::GetObjectW(font, sizeof asked, &asked);
    EXPECT_EQ(asked.lfHeight, -11);
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW drawn{};
    ::GetTextMetricsW(dc, &drawn);
    // Greek, Cyrillic and Polish names have every glyph in it (a Western bitmap face has none
    // of them and shows boxes).
    const std::wstring names =
        L"\u03A9mega \u0393\u03B9\u03CE\u03C1\u03B3\u03BF\u03C2 "
        L"\u0414\u043C\u0438\u0442\u0440\u0438\u0439 "
        L"\u0141ukasz \u017B\u00F3\u0142\u0107";
    std::vector<WORD> glyphs(names.size());
    ::GetGlyphIndicesW(dc, names.c_str(), static_cast<int>(names.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    EXPECT_GE(drawn.tmWeight, FW_BOLD);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex << unsigned(names[i]);

    // The filter box opens as wide as its longest entry.
    HWND filter = Control(winui::kFilterComboBox1Id);
    dc = ::GetDC(filter);
    old = ::SelectObject(dc, font);
    int widest = 0;
    for (const std::string& entry : Lines(filter, true)) {
        const std::wstring wide = winui::Widen(entry);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(filter, dc);
    EXPECT_GT(widest, form::design::Find("FilterComboBox1").at.width);
    EXPECT_GT(::SendMessageW(filter, CB_GETDROPPEDWIDTH, 0, 0), widest);
}

// A click on the file list's line already selected is no change of the selection: the logo is
// not read again (the list box notifies every click). A click on another line is.
TEST_F(WindowTest, OnlyAChangeOfTheSelectionLoadsAgain) {
    Open();
    form->Show(SW_SHOWNORMAL);
    HWND list = Control(winui::kFileListBox1Id);
    const auto click = [&](const char* name) {
        const std::wstring wide = winui::Widen(name);
        const auto line = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(wide.c_str()));
        RECT item{};
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line),
                       reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM(item.left + 5, (item.top + item.bottom) / 2);
        ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(list, WM_LBUTTONUP, 0, at);
        PumpMessages();
    };
    click("stripes.nol");
    ASSERT_TRUE(ShowsPicture(Stripes));
    logos.Write("stripes.nol", logo_files::OperatorLogo(Frame, 244, 5));
    click("stripes.nol");
    EXPECT_TRUE(ShowsPicture(Stripes)) << "the same line clicked again reloaded the file";
    click("frame.ngg");
    click("stripes.nol");
    EXPECT_TRUE(ShowsPicture(Frame));

    // A line the model selected (a typed name) is no user's change either.
    TypeAndEnter("checker.bmp");
    ASSERT_TRUE(ShowsPicture(Checker));
    logos.Write("checker.bmp", logo_files::Bitmap(72, 14, Stripes));
    click("checker.bmp");
    EXPECT_TRUE(ShowsPicture(Checker));
}

TEST_F(WindowTest, WithoutPalmDesktopTheBoxComesFirstAndTheUserBoxIsOff) {
    Open();
    EXPECT_THAT(messages.shown,
                ElementsAre(ShownBox{"The PalmPilot Desktop software is not correctly installed.",
                                     "Pictomill", 0x10}));
    EXPECT_FALSE(::IsWindowEnabled(Control(winui::kAutoInstallComboBoxId)));
    EXPECT_THAT(Lines(Control(winui::kAutoInstallComboBoxId), true), IsEmpty());
}

TEST_F(WindowTest, WithPalmDesktopTheUserBoxOffersItsUsersTheLastOneChosen) {
    SeedPalmDesktop();
    Open();
    EXPECT_THAT(messages.shown, IsEmpty());
    EXPECT_TRUE(::IsWindowEnabled(Control(winui::kAutoInstallComboBoxId)));
    EXPECT_THAT(Lines(Control(winui::kAutoInstallComboBoxId), true), ElementsAre("Anna", "Ben"));
    EXPECT_EQ(WindowText(Control(winui::kAutoInstallComboBoxId)), "Ben");
}

TEST_F(WindowTest, ChoosingAFileInTheListLoadsIt) {
    Open();
    messages.shown.clear();
    struct Case {
        const char* name;
        bool (*picture)(int, int);
    };
    for (const Case& c :
         {Case{"stripes.nol", Stripes}, Case{"frame.ngg", Frame}, Case{"checker.bmp", Checker}}) {
        SCOPED_TRACE(c.name);
        ClickFile(c.name);
        EXPECT_EQ(Caption(), std::string("Brivelink - ") + c.name);
        EXPECT_TRUE(AddEnabled());
        EXPECT_TRUE(ShowsPicture(c.picture));
        EXPECT_EQ(WindowText(Control(winui::kFileEditId)), c.name);
    }
    // A file of no kind keeps the logo and the caption.
    TypeAndEnter("*.*");
    ClickFile("notes.txt");
    EXPECT_EQ(Caption(), "Brivelink - checker.bmp");
    EXPECT_TRUE(ShowsPicture(Checker));
    EXPECT_THAT(messages.shown, IsEmpty());
}

TEST_F(WindowTest, TypingANameAndEnterLoadsIt) {
    Open();
    form->Show(SW_SHOWNORMAL);
    TypeAndEnter("stripes.nol");
    EXPECT_EQ(Caption(), "Brivelink - stripes.nol");
    EXPECT_TRUE(AddEnabled());
    EXPECT_TRUE(ShowsPicture(Stripes));
    EXPECT_THAT(SelectedFiles(), ElementsAre("stripes.nol"));

    // A name that exists nowhere: the run-time error in the standard error box, nothing else.
    messages.shown.clear();
    TypeAndEnter("missing.nol");
    EXPECT_THAT(messages.shown, ElementsAre(ShownBox{"Fichier introuvable.", "Brivelink", 0x10}));
    EXPECT_EQ(Caption(), "Brivelink - stripes.nol");
    EXPECT_TRUE(AddEnabled());
}

TEST_F(WindowTest, ARefusedBitmapWarnsAndTurnsAddToPalmOff) {
    Open();
    messages.shown.clear();
    ClickFile("stripes.nol");
    ClickFile("small.bmp");
    EXPECT_THAT(messages.shown,
                ElementsAre(ShownBox{"Invalid file : small.bmp has 200 bytes. Needed : 230 bytes",
                                     "Sorvane", 0x30}));
    EXPECT_EQ(Caption(), "Brivelink - small.bmp");
    EXPECT_FALSE(AddEnabled());
}

TEST_F(WindowTest, ADriveFilterOrDirectoryChangeTurnsAddToPalmOffAndKeepsThePreview) {
    Open();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"another filter", [this] { Choose(winui::kFilterComboBox1Id, 2); }},
        {"a subfolder opened",
         [this] {
             HWND list = Control(winui::kDirectoryListBox1Id);
             const auto line = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(L"more"));
             ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
             Notify(winui::kDirectoryListBox1Id, LBN_DBLCLK);
         }},
        {"another drive",
         [this] {
             HWND drives = Control(winui::kDriveComboBox1Id);
             const auto current = ::SendMessageW(drives, CB_GETCURSEL, 0, 0);
             ASSERT_GT(::SendMessageW(drives, CB_GETCOUNT, 0, 0), 1) << "only one drive";
             Choose(winui::kDriveComboBox1Id, current == 0 ? 1 : 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::current_path(platform::ToFsPath(logos.Path()));
        form.reset();
        Open();
        ClickFile("stripes.nol");
        ASSERT_TRUE(AddEnabled());
        c.change();
        EXPECT_FALSE(AddEnabled());
        EXPECT_TRUE(ShowsPicture(Stripes));
        EXPECT_EQ(Caption(), "Brivelink - stripes.nol");
    }
    // The subfolder's file list after the last directory change came from "more".
    fs::current_path(platform::ToFsPath(logos.Path()));
    form.reset();
    Open();
    HWND list = Control(winui::kDirectoryListBox1Id);
    const auto more = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(L"more"));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(more), 0);
    ::SetFocus(list);
    PressKey(list, VK_RETURN);  // Enter opens the folder as a double click does
    EXPECT_THAT(Lines(Control(winui::kFileListBox1Id), false), ElementsAre("inner.ngg"));
    EXPECT_EQ(Lines(list, false).back(), "more");
}

TEST_F(WindowTest, AddToPalmQueuesTheDatabaseForTheUserShown) {
    SeedPalmDesktop();
    Open();
    ClickFile("stripes.nol");
    ::SendMessageW(Control(winui::kButtonAddId), BM_CLICK, 0, 0);

    EXPECT_THAT(messages.shown, IsEmpty());
    EXPECT_EQ(beeps, 1);
    const std::vector<std::uint8_t> queued = palm.Read("BenS/Install/stripes.pdb");
    EXPECT_EQ(queued, OperatorLogoDatabase("stripes", Stripes, 244, 5));
    EXPECT_EQ(queued.size(), 278u);
    EXPECT_EQ(GetValue(kHotSync, L"Install7"), (Stored{REG_DWORD, {1, 0, 0, 0}}));
    EXPECT_EQ(GetValue(kHotSync, L"Install3"), Stored{});
    // Nothing is left behind: not in the Palm Desktop folder, not in the temporary folder.
    EXPECT_THAT(palm.Names(), ElementsAre("AnnaS", "BenS", "users.dat"));
    EXPECT_THAT(palm.Names("AnnaS"), IsEmpty());
    EXPECT_THAT(palm.Names("BenS/Install"), ElementsAre("stripes.pdb"));
    EXPECT_EQ(TempEntries(), tempBefore);
    // The outcome line under the button says so, the install folder in its tooltip; the user
    // box's tooltip names the chosen user's folder.
    HWND outcome = Control(winui::kOutcomeLabelId);
    EXPECT_EQ(WindowText(outcome), "stripes.pdb queued for Ben \xC2\xB7 1 file waits");
    ASSERT_TRUE(form->Model().LastAdd());
    EXPECT_EQ(form->TipText(outcome), form->Model().LastAdd()->outcome.installFolder);
    EXPECT_THAT(form->TipText(outcome), ::testing::EndsWith("BenS\\Install"));
    HWND users = Control(winui::kAutoInstallComboBoxId);
    EXPECT_EQ(form->TipText(users), form->Model().Targets().Where(1));

    // Anna chosen in the box: her folder and her flag.
    Choose(winui::kAutoInstallComboBoxId, 0);
    EXPECT_EQ(form->TipText(users), form->Model().Targets().Where(0));
    ::SendMessageW(Control(winui::kButtonAddId), BM_CLICK, 0, 0);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(palm.Read("AnnaS/Install/stripes.pdb"), queued);
    EXPECT_EQ(GetValue(kHotSync, L"Install3"), (Stored{REG_DWORD, {1, 0, 0, 0}}));
}

// A failed Add to Palm says why in a warning box, in the command line's words (the logo file,
// the database, the user, the install folder, why), does not beep, and leaves the queue and the
// flags as they were.
TEST_F(WindowTest, AFailedAddToPalmSaysWhy) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        // Why, for the install folder as Palm Desktop names it.
        std::function<std::string(const std::string&)> why;
    };
    const Case cases[] = {
        {"no HotSync Manager key: the copy is taken back",
         [] { ::RegDeleteTreeW(HKEY_CURRENT_USER, kHotSync); },
         [](const std::string&) {
             return std::string(
                 "the install flag could not be raised (HotSync Manager's "
                 "settings are missing); stripes.pdb was taken out of the "
                 "install folder again");
         }},
        {"the user's folder is gone",
         [this] { fs::remove_all(platform::ToFsPath(palm.Path("BenS"))); },
         [this](const std::string& folder) {
             return std::string(
                 platform::FileCreateError(files->HostPath(folder) + "/stripes.pdb").what());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        DeletePalmKeys();
        SeedPalmDesktop();
        c.breakIt();
        Open();
        ClickFile("stripes.nol");
        messages.shown.clear();
        const std::string folder = form->Model().Targets().Where(1);
        beeps = 0;

        ::SendMessageW(Control(winui::kButtonAddId), BM_CLICK, 0, 0);

        EXPECT_THAT(messages.shown,
                    ElementsAre(ShownBox{"stripes.nol: could not queue stripes.pdb for Ben in " +
                                             folder + ": " + c.why(folder) + ".",
                                         "Brivelink", 0x30}));
        EXPECT_EQ(beeps, 0);
        EXPECT_EQ(WindowText(Control(winui::kOutcomeLabelId)), "");
        EXPECT_EQ(GetValue(kHotSync, L"Install7"), Stored{});
        if (fs::exists(platform::ToFsPath(palm.Path("BenS")))) {
            EXPECT_THAT(palm.Names("BenS/Install"), IsEmpty());
        }
        EXPECT_EQ(TempEntries(), tempBefore);
    }
}

// The user box's open list gives each entry its own tooltip, its install folder, on the entry's
// line: the tooltip under the mouse is that of the entry under it.
TEST_F(WindowTest, EachEntryOfTheOpenUserListHasItsFolderAsTooltip) {
    SeedPalmDesktop();
    Open();
    form->Show(SW_SHOWNORMAL);
    HWND users = Control(winui::kAutoInstallComboBoxId);
    ::SendMessageW(users, CB_SHOWDROPDOWN, TRUE, 0);
    PumpMessages();
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(::GetComboBoxInfo(users, &parts));
    const int count = static_cast<int>(::SendMessageW(parts.hwndList, LB_GETCOUNT, 0, 0));
    ASSERT_EQ(count, form->Model().Targets().Count());
    ASSERT_GE(count, 2);
    HWND tips = form->TipWindow();
    ASSERT_NE(tips, nullptr);
    for (int index = 0; index < count; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(form->EntryTipText(index), form->Model().Targets().Where(index));
        EXPECT_THAT(form->EntryTipText(index), ::testing::EndsWith("\\Install"));
        // The tooltip the mouse finds in the middle of the entry's line is the entry's.
        RECT line{};
        ::SendMessageW(parts.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&line));
        TTHITTESTINFOW hit{};
        hit.hwnd = parts.hwndList;
        hit.pt = {(line.left + line.right) / 2, (line.top + line.bottom) / 2};
        hit.ti.cbSize = sizeof hit.ti;
        ASSERT_TRUE(::SendMessageW(tips, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));
        EXPECT_EQ(hit.ti.uId, static_cast<UINT_PTR>(index));
    }
    ::SendMessageW(users, CB_SHOWDROPDOWN, FALSE, 0);
    PumpMessages();
}

// An open user list too long for its box scrolls (the list shows at most 30 lines); whichever
// way it scrolls, the tooltip the mouse finds on a line is still that line's entry's, not the
// one that was there at opening.
TEST_F(WindowTest, EntryTooltipsFollowTheLinesWhenTheOpenUserListScrolls) {
    std::vector<testing_support::PalmUser> users;
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(i);
        users.push_back({static_cast<std::uint16_t>(i + 1), "User" + n, "Folder" + n});
    }
    SeedPalmDesktop(users);
    Open();
    form->Show(SW_SHOWNORMAL);
    HWND box = Control(winui::kAutoInstallComboBoxId);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(::GetComboBoxInfo(box, &parts));
    HWND list = parts.hwndList;
    struct Scroll {
        const char* how;
        UINT message;
        WPARAM wParam;
        int times;
    };
    for (const Scroll& scroll : {Scroll{"to a top line", LB_SETTOPINDEX, 25, 1},
                                 Scroll{"by the scroll bar", WM_VSCROLL, SB_LINEDOWN, 5},
                                 Scroll{"by the scroll bar, a page", WM_VSCROLL, SB_PAGEDOWN, 1}}) {
        SCOPED_TRACE(scroll.how);
        ::SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
        PumpMessages();
        ::SendMessageW(list, LB_SETTOPINDEX, 0, 0);
        for (int i = 0; i < scroll.times; ++i)
            ::SendMessageW(list, scroll.message, scroll.wParam, 0);
        PumpMessages();
        const int top = static_cast<int>(::SendMessageW(list, LB_GETTOPINDEX, 0, 0));
        ASSERT_GT(top, 0) << "the list did not scroll";
        RECT client{};
        ::GetClientRect(list, &client);
        int checked = 0;
        for (int index = top; index < static_cast<int>(users.size()); ++index) {
            RECT line{};
            ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(&line));
            if (line.bottom > client.bottom)
                break;
            SCOPED_TRACE(index);
            TTHITTESTINFOW hit{};
            hit.hwnd = list;
            hit.pt = {(line.left + line.right) / 2, (line.top + line.bottom) / 2};
            hit.ti.cbSize = sizeof hit.ti;
            ASSERT_TRUE(
                ::SendMessageW(form->TipWindow(), TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));
            EXPECT_EQ(hit.ti.uId, static_cast<UINT_PTR>(index));
            EXPECT_EQ(form->EntryTipText(index), form->Model().Targets().Where(index));
            ++checked;
        }
        EXPECT_GE(checked, 2);
        ::SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
        PumpMessages();
    }
}

// A logo database is listed through its own filter entry, opens like the other kinds and is
// queued byte for byte under its own name.
TEST_F(WindowTest, ALogoDatabaseOpensThroughItsFilterAndIsQueuedAsItIs) {
    SeedPalmDesktop();
    const std::vector<std::uint8_t> database = OperatorLogoDatabase("Telia 2009", Stripes, 244, 91);
    logos.Write("telia.pdb", database);
    Open();
    HWND filter = Control(winui::kFilterComboBox1Id);
    const std::vector<std::string> entries = Lines(filter, true);
    const auto entry = std::find(entries.begin(), entries.end(), "Logo Database (*.pdb)");
    ASSERT_NE(entry, entries.end());
    EXPECT_GT(entry - entries.begin(), 4);  // after the designed five
    Choose(winui::kFilterComboBox1Id, static_cast<int>(entry - entries.begin()));
    EXPECT_THAT(Lines(Control(winui::kFileListBox1Id), false), ElementsAre("telia.pdb"));

    ClickFile("telia.pdb");
    EXPECT_THAT(messages.shown, IsEmpty());
    EXPECT_EQ(Caption(), "Brivelink - telia.pdb");
    EXPECT_TRUE(ShowsPicture(Stripes));
    ::SendMessageW(Control(winui::kButtonAddId), BM_CLICK, 0, 0);
    EXPECT_THAT(messages.shown, IsEmpty());
    EXPECT_EQ(beeps, 1);
    EXPECT_THAT(palm.Names("BenS/Install"), ElementsAre("telia.pdb"));
    EXPECT_EQ(palm.Read("BenS/Install/telia.pdb"), database);
    EXPECT_EQ(GetValue(kHotSync, L"Install7"), (Stored{REG_DWORD, {1, 0, 0, 0}}));
    EXPECT_EQ(WindowText(Control(winui::kOutcomeLabelId)),
              "telia.pdb queued for Ben \xC2\xB7 1 file waits");
}

// The window reads a chosen file away from its own thread: the selection's notification
// returns while the reading is held, and the picture comes as a message to the window once the
// reading ends.
TEST_F(WindowTest, AFileIsReadAwayFromTheWindowsThread) {
    testing_support::HeldReader reader("frame.ngg");
    Open(true, [&](logo::LogoKind kind, const std::string& path) { return reader(kind, path); });
    ClickFile("frame.ngg");
    ASSERT_TRUE(reader.WaitUntilHeld());
    EXPECT_TRUE(form->Model().Reading());
    EXPECT_FALSE(form->Image1().HasPicture());
    EXPECT_EQ(Caption(), "Brivelink - frame.ngg");

    reader.Release();
    // A hang guard far beyond the moment the reading takes once let go.
    for (int i = 0; i < 2000 && form->Model().Reading(); ++i) {
        ::Sleep(10);
        PumpMessages();
    }
    EXPECT_FALSE(form->Model().Reading());
    EXPECT_TRUE(ShowsPicture(Frame));
    EXPECT_FALSE(reader.TimedOut());
}

// Each line of the file list shows its logo at real size in its frame before the name, and an
// unreadable file's line has why as its tooltip; the lines are as high as the design says.
TEST_F(WindowTest, FileListLinesShowTheLogosAndWhyOneCannotBeRead) {
    Open(true);
    form->Show(SW_SHOWNORMAL);
    HWND list = Control(winui::kFileListBox1Id);
    const auto line = [&](const char* name) {
        return static_cast<int>(
            ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(winui::Widen(name).c_str())));
    };
    // Every logo listed is in view: each is read once drawn. A hang guard far beyond the work.
    for (int i = 0; i < 2000 && form->Model().FileLinePicturesKept() < 5; ++i) {
        ::Sleep(10);
        PumpMessages();
    }
    ASSERT_EQ(form->Model().FileLinePicturesKept(), 5u);
    ::UpdateWindow(list);

    RECT frameLine{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line("frame.ngg")),
                   reinterpret_cast<LPARAM>(&frameLine));
    EXPECT_EQ(frameLine.bottom - frameLine.top, form::design::kFileLine.lineHeight);
    const form::design::FileLineLayout& layout = form::design::kFileLine;
    HDC dc = ::GetDC(list);
    int wrong = 0;
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x) {
            const COLORREF pixel = ::GetPixel(dc, frameLine.left + layout.frameLeft + 1 + x,
                                              frameLine.top + layout.frameTop + 1 + y);
            wrong += (pixel == RGB(0, 0, 0)) != Frame(x, y);
        }
    }
    ::ReleaseDC(list, dc);
    EXPECT_EQ(wrong, 0);

    RECT refused{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line("small.bmp")),
                   reinterpret_cast<LPARAM>(&refused));
    ::SendMessageW(
        list, WM_MOUSEMOVE, 0,
        MAKELPARAM((refused.left + refused.right) / 2, (refused.top + refused.bottom) / 2));
    EXPECT_EQ(form->TipText(list), "Invalid file : small.bmp has 200 bytes. Needed : 230 bytes");
    ::SendMessageW(list, WM_MOUSEMOVE, 0,
                   MAKELPARAM(frameLine.left + 100, (frameLine.top + frameLine.bottom) / 2));
    EXPECT_EQ(form->TipText(list), "");
}

TEST_F(WindowTest, ADroppedFileOrOneNamedOnTheCommandLineOpens) {
    Open();
    const std::string inner = logos.Path("more/inner.ngg");
    ::SendMessageW(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({inner})), 0);
    EXPECT_EQ(Caption(), "Brivelink - inner.ngg");
    EXPECT_TRUE(ShowsPicture(Stripes));
    EXPECT_THAT(Lines(Control(winui::kFileListBox1Id), false), ElementsAre("inner.ngg"));

    // Two files at once are refused: nothing changes.
    ::SendMessageW(form->Handle(), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(MakeDrop({logos.Path("frame.ngg"), inner})), 0);
    EXPECT_EQ(Caption(), "Brivelink - inner.ngg");

    // "brivelink.exe ..\frame.ngg", relative to the working directory.
    form->OpenFile("..\\frame.ngg");
    EXPECT_EQ(Caption(), "Brivelink - frame.ngg");
    EXPECT_TRUE(ShowsPicture(Frame));
}

// Shift and Ctrl clicks choose many: Add to Palm queues every selected logo, each its own
// database, with Ben's flag raised for them all; the window stays on the focused logo.
TEST_F(WindowTest, ShiftAndCtrlClicksQueueEveryLogoChosen) {
    SeedPalmDesktop();
    Open();
    MouseClickFile("checker.bmp", 0);
    MouseClickFile("stripes.nol", MK_SHIFT);
    EXPECT_THAT(SelectedFiles(),
                ElementsAre("checker.bmp", "frame.ngg", "small.bmp", "stripes.nol"));
    EXPECT_EQ(Caption(), "Brivelink - stripes.nol");
    MouseClickFile("small.bmp", MK_CONTROL);  // taken out
    MouseClickFile("frame.ngg", MK_CONTROL);  // taken out
    EXPECT_EQ(Caption(), "Brivelink - stripes.nol");
    MouseClickFile(kOtherName, MK_CONTROL);
    EXPECT_THAT(SelectedFiles(), ElementsAre("checker.bmp", "stripes.nol", kOtherName));
    EXPECT_EQ(Caption(), std::string("Brivelink - ") + kOtherName);
    EXPECT_TRUE(ShowsPicture(Frame));
    EXPECT_THAT(messages.shown, IsEmpty());
    ASSERT_TRUE(AddEnabled());

    ::SendMessageW(Control(winui::kButtonAddId), BM_CLICK, 0, 0);

    EXPECT_THAT(messages.shown, IsEmpty());
    EXPECT_EQ(beeps, 1);
    EXPECT_THAT(palm.Names("BenS/Install"), ElementsAre("_mega.pdb", "checker.pdb", "stripes.pdb"));
    EXPECT_EQ(palm.Read("BenS/Install/stripes.pdb"),
              OperatorLogoDatabase("stripes", Stripes, 244, 5));
    EXPECT_EQ(palm.Read("BenS/Install/_mega.pdb"), OperatorLogoDatabase("_mega", Frame, 262, 1));
    EXPECT_EQ(GetValue(kHotSync, L"Install7"), (Stored{REG_DWORD, {1, 0, 0, 0}}));
    EXPECT_EQ(GetValue(kHotSync, L"Install3"), Stored{});
    HWND outcome = Control(winui::kOutcomeLabelId);
    EXPECT_EQ(WindowText(outcome), "3 logos queued for Ben \xC2\xB7 3 files wait");
    EXPECT_THAT(form->TipText(outcome),
                ::testing::EndsWith("BenS\\Install\nchecker.pdb\nstripes.pdb\n_mega.pdb"));
}

// Ctrl+A selects every line and keeps the logo shown; Ctrl taking out the last selected line
// leaves it selected.
TEST_F(WindowTest, CtrlASelectsEveryLineAndTheLastLineStays) {
    Open();
    messages.shown.clear();  // no Palm Desktop here
    ClickFile("frame.ngg");
    HWND list = Control(winui::kFileListBox1Id);
    ::SetFocus(list);
    BYTE keys[256] = {};
    ASSERT_TRUE(::GetKeyboardState(keys));
    BYTE withControl[256];
    std::copy(std::begin(keys), std::end(keys), withControl);
    withControl[VK_CONTROL] = 0x80;
    ::SetKeyboardState(withControl);
    PressKey(list, 'A');
    ::SetKeyboardState(keys);
    EXPECT_THAT(SelectedFiles(),
                ElementsAre("checker.bmp", "frame.ngg", "small.bmp", "stripes.nol", kOtherName));
    EXPECT_EQ(form->Model().Browsing().SelectedLines(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Caption(), "Brivelink - frame.ngg");
    EXPECT_TRUE(AddEnabled());

    ClickFile("frame.ngg");
    MouseClickFile("frame.ngg", MK_CONTROL);
    EXPECT_THAT(SelectedFiles(), ElementsAre("frame.ngg"));
    EXPECT_EQ(form->Model().Browsing().SelectedLines(), std::vector<int>{1});
    EXPECT_THAT(messages.shown, IsEmpty());
}

TEST_F(WindowTest, ANameTheAnsiCodePageCannotSpellIsListedShownAndQueued) {
    SeedPalmDesktop();
    Open();
    ClickFile(kOtherName);
    EXPECT_EQ(Caption(), std::string("Brivelink - ") + kOtherName);
    EXPECT_TRUE(ShowsPicture(Frame));
    EXPECT_EQ(WindowText(Control(winui::kFileEditId)), kOtherName);

    ::SendMessageW(Control(winui::kButtonAddId), BM_CLICK, 0, 0);
    EXPECT_THAT(messages.shown, IsEmpty());
    EXPECT_EQ(beeps, 1);
    // HotSync Manager, an ANSI program, opens the file only by a name the ANSI code page
    // spells, and the handheld's name is Windows-1252: the omega they lack becomes "_" in both.
    EXPECT_THAT(palm.Names("BenS/Install"), ElementsAre("_mega.pdb"));
    EXPECT_EQ(palm.Read("BenS/Install/_mega.pdb"), OperatorLogoDatabase("_mega", Frame, 262, 1));
    EXPECT_EQ(WindowText(Control(winui::kOutcomeLabelId)),
              "_mega.pdb queued for Ben \xC2\xB7 1 file waits");
}

// Two folders whose names differ only in letters outside ASCII, whose UTF-8 bytes fold alike
// in Windows-1252 ("\xC3\x8A" and "\xC3\x9A"), are two folders to Windows: the logo named in the
// other one is the one shown and queued.
TEST_F(WindowTest, ALogoInAFolderOfANearlyAlikeNameIsThatFoldersLogo) {
    struct Case {
        const char* here;
        const char* there;
    };
    for (const Case& c : {Case{"\u00CA", "\u00DA"}, Case{"\u041E", "\u040E"}}) {
        SCOPED_TRACE(c.there);
        form.reset();
        DeletePalmKeys();
        SeedPalmDesktop();
        logos.MakeFolder(c.here);
        logos.MakeFolder(c.there);
        logos.Write(std::string(c.here) + "/logo.ngg", logo_files::GroupGraphic(Frame));
        logos.Write(std::string(c.there) + "/logo.ngg", logo_files::GroupGraphic(Stripes));
        fs::current_path(platform::ToFsPath(logos.Path(c.here)));
        Open();
        // "brivelink.exe C:\...\<there>\logo.ngg" started in <here>.
        form->OpenFile(logos.Path(std::string(c.there) + "/logo.ngg"));
        EXPECT_TRUE(ShowsPicture(Stripes));
        ::SendMessageW(Control(winui::kButtonAddId), BM_CLICK, 0, 0);
        EXPECT_EQ(palm.Read("BenS/Install/logo.pdb"),
                  logo_files::ExpectedDatabase("logo", logo_files::Draw(Stripes), false, 0, 0,
                                               PalmDate(now)));
        // Dropped back from Explorer: the first folder's logo.
        ::SendMessageW(
            form->Handle(), WM_DROPFILES,
            reinterpret_cast<WPARAM>(MakeDrop({logos.Path(std::string(c.here) + "/logo.ngg")})), 0);
        EXPECT_TRUE(ShowsPicture(Frame));
    }
}

// The window as drawn on the screen, caption and frame included, in 32-bit pixels top-down.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF;
    }

    // A 32-bit Windows bitmap file of the capture.
    void WriteBmp(const std::string& path) const {
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{};
        info.biSize = sizeof info;
        info.biWidth = width;
        info.biHeight = -height;
        info.biPlanes = 1;
        info.biBitCount = 32;
        const DWORD bytes = static_cast<DWORD>(pixels.size() * sizeof(std::uint32_t));
        file.bfType = 0x4D42;  // "BM"
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + bytes;
        // Opaque: a reader that honours the fourth byte would take 0 for transparent.
        std::vector<std::uint32_t> opaque(pixels);
        for (std::uint32_t& pixel : opaque)
            pixel |= 0xFF000000;
        std::ofstream out(platform::ToFsPath(path), std::ios::binary);
        out.write(reinterpret_cast<const char*>(&file), sizeof file);
        out.write(reinterpret_cast<const char*>(&info), sizeof info);
        out.write(reinterpret_cast<const char*>(opaque.data()), bytes);
    }
};

Capture CaptureWindow(HWND window) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    Capture capture;
    capture.width = rect.right - rect.left;
    capture.height = rect.bottom - rect.top;
    capture.pixels.resize(static_cast<std::size_t>(capture.width * capture.height));
    HDC windowDc = ::GetWindowDC(window);
    HDC memoryDc = ::CreateCompatibleDC(windowDc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(windowDc, capture.width, capture.height);
    HGDIOBJ old = ::SelectObject(memoryDc, bitmap);
    ::BitBlt(memoryDc, 0, 0, capture.width, capture.height, windowDc, 0, 0, SRCCOPY);
    ::SelectObject(memoryDc, old);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = capture.width;
    info.biHeight = -capture.height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    ::GetDIBits(memoryDc, bitmap, 0, static_cast<UINT>(capture.height), capture.pixels.data(),
                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    ::DeleteDC(memoryDc);
    ::ReleaseDC(window, windowDc);
    return capture;
}

// How a preview control shows `picture` on the screen: the factor it draws with and how many
// of its device pixels differ from the picture, placed as both windows place their previews
// (the largest whole factor that fits, centred in the control).
struct PreviewCheck {
    int factor = 0;
    int wrong = 0;
};

PreviewCheck CheckPreview(const Capture& capture, HWND window, HWND control,
                          const logo::Picture& picture) {
    RECT windowRect;
    ::GetWindowRect(window, &windowRect);
    RECT client;
    ::GetClientRect(control, &client);
    const form::PreviewPlace place = form::PlacePreview(client.right, client.bottom);
    POINT origin{0, 0};
    ::ClientToScreen(control, &origin);
    const int left = origin.x - windowRect.left + place.left;
    const int top = origin.y - windowRect.top + place.top;
    PreviewCheck check{place.factor, 0};
    for (int y = 0; y < logo::kHeight * place.factor; ++y) {
        for (int x = 0; x < logo::kWidth * place.factor; ++x) {
            const bool black = picture.IsBlack(x / place.factor, y / place.factor);
            check.wrong += capture.At(left + x, top + y) != (black ? 0x000000u : 0xFFFFFFu);
        }
    }
    return check;
}

// A picture opens like a logo: the Windows Imaging Component decodes it, and both previews on
// the screen show it fitted to 72 x 14 (the transparent ground white), each at its whole
// factor, the enlarged one larger. A PNG and a bitmap of another
// size, each twice the logo's, give the same logo. scripts/test-windows runs it once more at
// 150 % (BRIVELINK_EXPECT_DPI=144): there the real-size preview keeps one device pixel a logo
// pixel, centred in its larger control, and the enlarged one takes three.
TEST_F(WindowTest, APictureShowsItsFittedLogoInBothPreviews) {
    const char* expectedDpi = std::getenv("BRIVELINK_EXPECT_DPI");
    if (expectedDpi != nullptr) {
        // The program's manifest says it draws for the screen's DPI itself; the test program
        // has none, so it says so here, before its window is made.
        using SetAware = BOOL(WINAPI*)();
        if (auto aware = reinterpret_cast<SetAware>(reinterpret_cast<void*>(
                ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetProcessDPIAware"))))
            aware();
    }
    logos.Write("photo.png",
                std::string_view(reinterpret_cast<const char*>(logo_files::kCheckerPng),
                                 sizeof logo_files::kCheckerPng));
    const logo::Picture checker = logo_files::Draw(Checker);
    logos.Write("twice.bmp",
                logo_files::BitmapFile(checker, {.width = 144, .height = 28, .scale = 2}));
    Open();
    form->Show(SW_SHOWNORMAL);
    if (expectedDpi != nullptr) {
        ASSERT_EQ(winui::WindowDpi(form->Handle()), std::atoi(expectedDpi));
    }
    TypeAndEnter("*.*");
    for (const char* name : {"photo.png", "twice.bmp"}) {
        SCOPED_TRACE(name);
        messages.shown.clear();
        ClickFile("frame.ngg");
        ClickFile(name);
        EXPECT_THAT(messages.shown, IsEmpty());
        EXPECT_EQ(form->Model().LogoKind(), logo::LogoKind::kPicture);
        EXPECT_TRUE(AddEnabled());
        EXPECT_TRUE(ShowsPicture(Checker));
        ::RedrawWindow(form->Handle(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpMessages();
        ::Sleep(200);  // the display server catches up
        PumpMessages();
        const Capture capture = CaptureWindow(form->Handle());
        const PreviewCheck real =
            CheckPreview(capture, form->Handle(), Control(winui::kImage1Id), checker);
        const PreviewCheck enlarged =
            CheckPreview(capture, form->Handle(), Control(winui::kEnlargedImageId), checker);
        EXPECT_EQ(real.wrong, 0) << "real-size preview pixels differ from the fitted picture";
        EXPECT_EQ(enlarged.wrong, 0) << "enlarged preview pixels differ from the fitted picture";
        EXPECT_GT(enlarged.factor, real.factor);
        if (expectedDpi != nullptr && std::atoi(expectedDpi) == 144) {
            EXPECT_EQ(real.factor, 1);
            EXPECT_EQ(enlarged.factor, 9);
        }
    }
}

// The screenshot of the README: the window on a Palm Desktop with a logo loaded, as drawn on
// the screen; the preview in it must be the logo's pixels, black and white, at real size. With
// The screenshot of the README, the scene of the Qt window's: in a folder "Logos", the Brivelink
// operator logo loaded and queued for Ben, as drawn on the screen. The previews in it must be
// the logo's pixels, black and white, at real size and six times its size. With
// BRIVELINK_SCREENSHOT set, the picture is written there as a bitmap file.
TEST_F(WindowTest, DrawsTheLogoAtRealSizeAndEnlargedOnTheScreen) {
    SeedPalmDesktop();
    logos.MakeFolder("Logos");
    logos.Write("Logos/brivelink.nol", logo_files::BrivelinkLogo());
    logos.Write("Logos/group.ngg", logo_files::GroupGraphic(Stripes));
    logos.Write("Logos/operator.nol", logo_files::OperatorLogo(Stripes, 244, 5));
    logos.Write("Logos/phone.bmp", logo_files::Bitmap(72, 14, Stripes));
    const logo::Picture picture =
        std::get<logo::Logo>(logo::ReadLogo(logo::LogoKind::kOperatorLogo,
                                            logo_files::BrivelinkLogo(), "brivelink.nol"))
            .picture;
    Open();
    form->Show(SW_SHOWNORMAL);
    TypeAndEnter(logos.Path("Logos"));
    ClickFile("brivelink.nol");
    ::SendMessageW(Control(winui::kButtonAddId), BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(Control(winui::kOutcomeLabelId)),
              "brivelink.pdb queued for Ben \xC2\xB7 1 file waits");
    ::SetFocus(Control(winui::kFileEditId));
    ::RedrawWindow(form->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    ::Sleep(200);  // the display server catches up
    PumpMessages();
    const Capture capture = CaptureWindow(form->Handle());

    RECT window;
    ::GetWindowRect(form->Handle(), &window);
    struct Preview {
        ControlId id;
        int factor;
    };
    for (const Preview preview :
         {Preview{winui::kImage1Id, 1}, Preview{winui::kEnlargedImageId, 6}}) {
        SCOPED_TRACE(winui::ControlName(preview.id));
        POINT image{0, 0};
        ::ClientToScreen(Control(preview.id), &image);
        const int left = image.x - window.left;
        const int top = image.y - window.top;
        int wrong = 0;
        for (int y = 0; y < logo::kHeight * preview.factor; ++y) {
            for (int x = 0; x < logo::kWidth * preview.factor; ++x) {
                const bool black = picture.IsBlack(x / preview.factor, y / preview.factor);
                wrong += capture.At(left + x, top + y) != (black ? 0x000000u : 0xFFFFFFu);
            }
        }
        EXPECT_EQ(wrong, 0) << "preview pixels differ from the logo";
    }

    // The label's caption is on the screen (not hidden below the bevel around it).
    RECT label;
    ::GetWindowRect(Control(winui::kLabel1Id), &label);
    int dark = 0;
    for (int y = label.top; y < label.bottom; ++y) {
        for (int x = label.left; x < label.right; ++x)
            dark += capture.At(x - window.left, y - window.top) == 0x000000;
    }
    EXPECT_GT(dark, 20) << "no text in Label1";

    if (const char* path = std::getenv("BRIVELINK_SCREENSHOT"))
        capture.WriteBmp(path);
}

// Send to Handheld in the Windows window: the button enabled with Add to Palm, the waiting
// panel with the command line's words over a disabled main window, the stand-in handheld
// connecting on 127.0.0.1 and the outcome line; Cancel ends the wait. The rules of the send
// are tested against the model (tests/form).
class SendWindowTest : public WindowTest {
protected:
    // Runs the window's messages until the send has ended; false when it did not within a
    // bound far beyond a loopback session's few milliseconds (a hang).
    bool PumpUntilSent() {
        const auto end = std::chrono::steady_clock::now() + fake_handheld::kGuard * 2;
        while (form->Sender().Sending()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            PumpMessages();
        }
        return true;
    }
    std::string PanelText(const char* name) const {
        return WindowText(form->Panel()->Control(name));
    }
};

TEST_F(SendWindowTest, SendsTheLoadedLogoAndTellsForWhom) {
    Open();
    HWND send = Control(winui::kButtonSendId);
    EXPECT_EQ(WindowText(send), "Send to Handheld");
    EXPECT_FALSE(::IsWindowEnabled(send));
    ClickFile("stripes.nol");
    ASSERT_TRUE(::IsWindowEnabled(send));
    Notify(winui::kButtonSendId, BN_CLICKED);

    const std::uint16_t port = form->Sender().ListeningPort();
    ASSERT_NE(port, 0);
    ASSERT_NE(form->Panel(), nullptr);
    EXPECT_TRUE(form->Panel()->IsOpen());
    EXPECT_FALSE(::IsWindowEnabled(form->Handle()));
    EXPECT_EQ(PanelText("SendStatusLabel")
                  .rfind("Waiting for a network HotSync on port " + std::to_string(port) +
                             " \xE2\x80\x94 ",
                         0),
              0u)
        << PanelText("SendStatusLabel");
    EXPECT_EQ(PanelText("SendProgressLabel"), "stripes: waiting");

    fake_handheld::FakeHandheld handheld(port, {});
    ASSERT_TRUE(PumpUntilSent());
    const fake_handheld::Outcome outcome = handheld.Finish();
    EXPECT_NE(fake_handheld::Held(outcome, "stripes"), nullptr);
    EXPECT_FALSE(form->Panel()->IsOpen());
    EXPECT_TRUE(::IsWindowEnabled(form->Handle()));
    EXPECT_EQ(WindowText(Control(winui::kOutcomeLabelId)), "stripes installed for Ben Okafor");
}

TEST_F(SendWindowTest, CancelInThePanelEndsTheWait) {
    Open();
    ClickFile("stripes.nol");
    Notify(winui::kButtonSendId, BN_CLICKED);
    ASSERT_TRUE(form->Sender().Sending());
    HWND cancel = form->Panel()->Control("ButtonCancelSend");
    EXPECT_EQ(WindowText(cancel), "Cancel");
    ::SendMessageW(cancel, BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntilSent());
    EXPECT_FALSE(form->Panel()->IsOpen());
    EXPECT_TRUE(::IsWindowEnabled(form->Handle()));
    EXPECT_EQ(WindowText(Control(winui::kOutcomeLabelId)), "Sending cancelled; nothing was sent");
}

}  // namespace
