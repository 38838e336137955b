// Text encodings the program meets. Its own strings (names and Windows paths from the settings
// and users.dat) are single bytes in the ANSI code page of a Western Windows, Windows-1252; the
// Wine registry stores UTF-16 and writes it into user.reg as UTF-8 text with escapes; host file
// names are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows-1252 bytes to UTF-16. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control characters of the same number, as Windows maps them.
std::u16string AnsiToUtf16(std::string_view ansi);

// UTF-16 to Windows-1252. A character the code page lacks becomes "?", a surrogate pair one "?".
std::string Utf16ToAnsi(std::u16string_view text);

// UTF-8 to UTF-16; an invalid or truncated sequence gives U+FFFD for each byte it spoils.
std::u16string Utf8ToUtf16(std::string_view utf8);

// UTF-16 to UTF-8; an unpaired surrogate gives U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

inline std::string AnsiToUtf8(std::string_view ansi) {
    return Utf16ToUtf8(AnsiToUtf16(ansi));
}

// Upper case of a character, for the case-insensitive comparison of registry and file names:
// ASCII and every letter of Windows-1252 (Latin-1, plus the pairs S/Z/OE with caron or
// ligature, and y with diaeresis). Other characters compare as they are.
char16_t FoldCase(char16_t c);

// Equal when equal after FoldCase, character by character.
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform
