#include "logo/Cp1252.h"

#include <array>
#include <cstdint>
#include <optional>

namespace logo {

namespace {

constexpr char kUnmappable = '_';

// Windows-1252 bytes 0x80..0x9F and the characters they stand for; 0 marks the five bytes
// the code page leaves undefined. Every other byte is the Latin-1 character of its value.
constexpr std::array<char32_t, 32> kHighControlsBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88..8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98..9F
};

std::optional<std::uint8_t> ToCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<std::uint8_t>(c);
    for (std::size_t i = 0; i < kHighControlsBlock.size(); ++i) {
        if (kHighControlsBlock[i] != 0 && kHighControlsBlock[i] == c) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Decodes one UTF-8 character at `pos`. On success returns it and moves `pos` behind it; on a
// malformed sequence returns nothing and moves `pos` past the bytes that cannot start a
// character (at least one), so that decoding resumes at the next possible lead byte.
std::optional<char32_t> Decode(std::string_view s, std::size_t& pos) {
    auto lead = static_cast<unsigned char>(s[pos]);
    std::size_t length;
    char32_t c;
    char32_t minimum;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;  // a stray continuation byte or 0xF8..0xFF
        return std::nullopt;
    }
    std::size_t i = 1;
    for (; i < length && pos + i < s.size() && IsContinuation(s[pos + i]); ++i) {
        c = (c << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
    }
    pos += i;
    if (i < length)
        return std::nullopt;  // truncated: resume at the byte that broke it
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    return c;
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::optional<std::uint8_t> byte;
        if (auto c = Decode(utf8, pos))
            byte = ToCp1252(*c);
        out.push_back(byte ? static_cast<char>(*byte) : kUnmappable);
    }
    return out;
}

}  // namespace logo
