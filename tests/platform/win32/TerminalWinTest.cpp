// Output to a console: every character shows, whatever the console's code page, as the
// console's cells hold it afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/Terminal.h"
#include "platform/win32/WinApi.h"

namespace platform {
namespace {

// A console of this process's own, as standard output while the test runs.
class ConsoleOutput {
public:
    ConsoleOutput() {
        ::FreeConsole();
        if (!::AllocConsole())
            return;
        console_ =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        saved_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
        ::SetStdHandle(STD_OUTPUT_HANDLE, console_);
    }
    ~ConsoleOutput() {
        ::SetStdHandle(STD_OUTPUT_HANDLE, saved_);
        if (console_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(console_);
        ::FreeConsole();
    }
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    bool Ready() const { return console_ != INVALID_HANDLE_VALUE; }

    // The characters of the row `row` of the screen buffer, trailing blanks dropped.
    std::wstring Row(SHORT row) const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        ::GetConsoleScreenBufferInfo(console_, &info);
        std::wstring cells(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(console_, cells.data(), static_cast<DWORD>(cells.size()),
                                      COORD{0, row}, &read);
        cells.resize(read);
        cells.erase(cells.find_last_not_of(L' ') + 1);
        return cells;
    }

    SHORT CursorRow() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        ::GetConsoleScreenBufferInfo(console_, &info);
        return info.dwCursorPosition.Y;
    }

private:
    HANDLE console_ = INVALID_HANDLE_VALUE;
    HANDLE saved_ = nullptr;
};

TEST(TerminalWinTest, AConsoleShowsEveryCharacterWhateverItsCodePage) {
    ConsoleOutput console;
    ASSERT_TRUE(console.Ready()) << "no console: " << ::GetLastError();
    // An OEM code page that has neither the middle dot nor the omega nor the euro.
    ::SetConsoleOutputCP(437);
    const SHORT row = console.CursorRow();
    WriteToTerminal(TerminalStream::kOutput,
                    "MCC 274 \u00B7 MNC 01, S\u00EDminn, Iceland\n\u03A9mega \u20AC 5\n");
    EXPECT_EQ(console.Row(row), L"MCC 274 \u00B7 MNC 01, S\u00EDminn, Iceland");
    EXPECT_EQ(console.Row(static_cast<SHORT>(row + 1)), L"\u03A9mega \u20AC 5");
}

// Text for a file or a pipe is UTF-8, the names of Palm Desktop's Windows-1252 included.
TEST(TerminalWinTest, TextForAFileOrAPipeIsUtf8) {
    EXPECT_EQ(Utf16ToTerminal(u"\u00C5sa \u00D6berg \u03A9"), "\u00C5sa \u00D6berg \u03A9");
    EXPECT_EQ(ArgumentToUtf16("\u00C5sa \u00D6berg"), u"\u00C5sa \u00D6berg");
}

}  // namespace
}  // namespace platform
