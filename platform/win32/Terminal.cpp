#include "platform/Terminal.h"

#include <algorithm>
#include <cstdio>

#include "platform/TextEncoding.h"
#include "platform/win32/WinApi.h"

namespace platform {

namespace {

// WriteConsoleW takes a DWORD of characters per call; a console line is far shorter anyway.
constexpr std::size_t kConsoleChunk = 16384;

HANDLE StandardHandle(TerminalStream stream) {
    return ::GetStdHandle(stream == TerminalStream::kError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

std::FILE* StandardFile(TerminalStream stream) {
    return stream == TerminalStream::kError ? stderr : stdout;
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

bool WriteConsoleText(HANDLE console, std::u16string_view text) {
    while (!text.empty()) {
        const std::size_t chunk = std::min(text.size(), kConsoleChunk);
        DWORD written = 0;
        if (!::WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.data()),
                             static_cast<DWORD>(chunk), &written, nullptr) ||
            written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

}  // namespace

// The program writes UTF-8 to a file or a pipe whatever the code pages say; a console gets
// UTF-16 through WriteConsoleW, so that every character shows.
std::string Utf16ToTerminal(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// ProgramArguments reads the arguments from the wide command line into UTF-8.
std::u16string ArgumentToUtf16(std::string_view argument) {
    return Utf8ToUtf16(argument);
}

void WriteToTerminal(TerminalStream stream, std::string_view text) {
    std::FILE* file = StandardFile(stream);
    const HANDLE handle = StandardHandle(stream);
    if (IsConsole(handle)) {
        // What is buffered goes first, so that the order on the screen stays the written one.
        std::fflush(file);
        if (WriteConsoleText(handle, Utf8ToUtf16(text)))
            return;
    }
    std::fwrite(text.data(), 1, text.size(), file);
}

}  // namespace platform
