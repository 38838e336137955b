// Windows-1252, the ANSI code page of a Western Windows, as one table: the Palm's database names
// and Palm Desktop's own strings are written in it. Bytes below 0x80 and from 0xA0 up are the
// Unicode characters of their value; 0x80..0x9F hold the typographic characters (euro sign,
// quotes, dashes...), except five bytes the code page leaves undefined: 0x81, 0x8D, 0x8F, 0x90
// and 0x9D.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What the five undefined bytes stand for. Windows maps each to the C1 control of its own
// number (U+0081...), so that Palm Desktop's strings go to UTF-16 and back unchanged; for the
// Palm's database names they stand for nothing, and those controls have no byte.
enum class UndefinedBytes { kControls, kNothing };

// The character of a byte, the undefined ones their controls.
char16_t Cp1252Character(std::uint8_t byte);

// The byte of a character; nullopt when the code page lacks it.
std::optional<std::uint8_t> Cp1252Byte(char32_t c, UndefinedBytes undefined);

// Windows-1252 bytes to UTF-16, the undefined bytes their controls.
std::u16string Cp1252ToUtf16(std::string_view bytes);

// UTF-16 to Windows-1252; a character the code page lacks becomes "?", a surrogate pair one "?".
std::string Utf16ToCp1252(std::u16string_view text);

}  // namespace platform
