/*
 * Converts between UTF-8 and UTF-16 and compares UTF-16 text without regard to case. Both
 * conversions go through a code point: one side decodes it, a Put helper appends it in the other
 * encoding. Malformed input never stops a conversion; it becomes U+FFFD. Nothing is shared between
 * calls.
 */
#include "platform/TextEncoding.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void PutUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Expects a code point no greater than 0x10FFFF. Above 0xFFFF, the 20 bits left after subtracting
// 0x10000 are split between two surrogates: 0x1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
void PutUtf16(std::u16string& out, std::uint32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (cp >> 10));
        out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, since no UTF-8 sequence yields more code units than it has bytes.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Character c = DecodeUtf8(utf8, i, MalformedUtf8::kEachByte);
        if (c.valid)
            PutUtf16(out, c.code);
        else
            out += kReplacement;
        // At least 1 even for a malformed sequence, so the loop always ends.
        i += c.length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            PutUtf8(out, 0x10000 + ((std::uint32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low surrogate is already used; without this step it would add a U+FFFD.
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            PutUtf8(out, kReplacement);
        } else {
            PutUtf8(out, c);
        }
    }
    return out;
}

char16_t FoldCase(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return c - (u'a' - u'A');
    // 0xF7 is the division sign, which has no upper case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;  // Latin-1 lower case letters
    switch (c) {
        case 0x0161:  // s with caron
        case 0x0153:  // oe ligature
        case 0x017E:  // z with caron
            return c - 1;
        case 0x00FF:  // y with diaeresis
            return 0x0178;
        default:
            return c;
    }
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
    // Folding maps one unit to one unit, so different lengths can't match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

}  // namespace platform
