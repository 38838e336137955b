#include "platform/Cp1252.h"

#include <array>

namespace platform {

namespace {

constexpr std::uint8_t kHighFirst = 0x80;
constexpr char32_t kLatin1First = 0xA0;
constexpr char32_t kLatin1Last = 0xFF;

// Bytes 0x80..0x9F; the undefined ones hold the control of their own number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

bool IsHigh(std::uint8_t byte) {
    return byte >= kHighFirst && byte < kHighFirst + kHigh.size();
}

bool IsUndefined(std::uint8_t byte) {
    return IsHigh(byte) && kHigh[byte - kHighFirst] == byte;
}

}  // namespace

char16_t Cp1252Character(std::uint8_t byte) {
    return IsHigh(byte) ? kHigh[byte - kHighFirst] : static_cast<char16_t>(byte);
}

std::optional<std::uint8_t> Cp1252Byte(char32_t c, UndefinedBytes undefined) {
    if (c < kHighFirst || (c >= kLatin1First && c <= kLatin1Last))
        return static_cast<std::uint8_t>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(kHighFirst + i);
        if (kHigh[i] == c && (undefined == UndefinedBytes::kControls || !IsUndefined(byte)))
            return byte;
    }
    return std::nullopt;
}

std::u16string Cp1252ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char ch : bytes)
        out += Cp1252Character(static_cast<std::uint8_t>(ch));
    return out;
}

std::string Utf16ToCp1252(std::u16string_view text) {
    constexpr char kDefaultChar = '?';
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const std::optional<std::uint8_t> byte = Cp1252Byte(c, UndefinedBytes::kControls);
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair)
            ++i;
        out += byte ? static_cast<char>(*byte) : kDefaultChar;
    }
    return out;
}

}  // namespace platform
