#include "platform/Terminal.h"

#include "platform/win32/WinApi.h"

namespace platform {

namespace {

// The code page of standard output: the console's when it is a console, the ANSI code page
// when it goes to a file or a pipe.
UINT OutputCodePage() {
    DWORD mode = 0;
    if (::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
        if (UINT page = ::GetConsoleOutputCP(); page != 0)
            return page;
    }
    return CP_ACP;
}

}  // namespace

std::string Utf16ToTerminal(std::u16string_view text) {
    if (text.empty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const UINT page = OutputCodePage();
    int size = ::WideCharToMultiByte(page, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(page, 0, wide, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::u16string ArgumentToUtf16(std::string_view argument) {
    if (argument.empty())
        return {};
    const int length = static_cast<int>(argument.size());
    int size = ::MultiByteToWideChar(CP_ACP, 0, argument.data(), length, nullptr, 0);
    std::u16string out(static_cast<std::size_t>(size), u'\0');
    ::MultiByteToWideChar(CP_ACP, 0, argument.data(), length,
                          reinterpret_cast<wchar_t*>(out.data()), size);
    return out;
}

}  // namespace platform
