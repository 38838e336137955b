// Palm Desktop's text in the system's ANSI code page, converted by the system itself.
#include "platform/TextEncoding.h"
#include "platform/win32/WinApi.h"

namespace platform {

std::u16string AnsiToUtf16(std::string_view ansi) {
    if (ansi.empty())
        return {};
    const int size = static_cast<int>(ansi.size());
    const int wideSize = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    std::u16string text(static_cast<std::size_t>(wideSize), u'\0');
    ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, reinterpret_cast<wchar_t*>(text.data()),
                          wideSize);
    return text;
}

std::string Utf16ToAnsi(std::u16string_view text) {
    if (text.empty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    // Exactly, never a look-alike ("best fit"), "?" for what the code page lacks.
    // A system whose ANSI code page is UTF-8 (65001) takes neither: it spells every character.
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    const char* defaultChar = "?";
    int ansiSize =
        ::WideCharToMultiByte(CP_ACP, flags, wide, size, nullptr, 0, defaultChar, nullptr);
    if (ansiSize == 0) {
        flags = 0;
        defaultChar = nullptr;
        ansiSize = ::WideCharToMultiByte(CP_ACP, flags, wide, size, nullptr, 0, nullptr, nullptr);
    }
    std::string ansi(static_cast<std::size_t>(ansiSize), '\0');
    ::WideCharToMultiByte(CP_ACP, flags, wide, size, ansi.data(), ansiSize, defaultChar, nullptr);
    return ansi;
}

}  // namespace platform
