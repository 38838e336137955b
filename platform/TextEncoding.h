// Text encodings the program meets. Palm Desktop's strings (names and Windows paths from the
// settings and users.dat) are bytes in its machine's ANSI code page (AnsiCodePage.h); the Wine
// registry stores UTF-16 and writes it into user.reg as UTF-8 text with escapes; host file
// names are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Bytes in the ANSI code page (AnsiCodePage()) to UTF-16, as Windows converts them
// (MultiByteToWideChar): on Windows by the system itself; elsewhere Windows-1252 by its table
// (the five bytes it leaves undefined, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, are the control
// characters of their number, as Windows maps them) and any other code page by the C library's
// iconv. A byte the code page does not define gives U+FFFD.
std::u16string AnsiToUtf16(std::string_view ansi);

// UTF-16 to the ANSI code page. A character the code page lacks becomes "?" (never a
// look-alike), a surrogate pair one "?".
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
