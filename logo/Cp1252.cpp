#include "logo/Cp1252.h"

#include <cstdint>
#include <optional>

#include "platform/Cp1252.h"

namespace logo {

namespace {

constexpr char kUnmappable = '_';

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
            byte = platform::Cp1252Byte(*c, platform::UndefinedBytes::kNothing);
        out.push_back(byte ? static_cast<char>(*byte) : kUnmappable);
    }
    return out;
}

}  // namespace logo
