// UTF-8 decoding, one character at a time: the one decoder behind every reader of the
// program's UTF-8 text (the conversion to UTF-16, the Windows-1252 names of the handheld, the
// comparison of typed paths in any case). They differ only in what a malformed sequence is.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// True for the bytes 10xxxxxx, which continue a UTF-8 character.
constexpr bool IsUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// How far a malformed sequence (a stray continuation byte, a lead byte 0xF8..0xFF, a sequence
// cut short, an overlong form, a surrogate, a value beyond U+10FFFF) reaches.
enum class MalformedUtf8 {
    // Each of its bytes is one bad character: decoding goes on at the byte after its first,
    // as Windows converts (one U+FFFD per byte).
    kEachByte,
    // It is one bad character with the continuation bytes read along with its lead byte:
    // decoding goes on at the first byte that could not belong to it.
    kWholeSequence,
};

struct Utf8Character {
    char32_t code;       // the character, when `valid`
    std::size_t length;  // the bytes it takes, at least one
    bool valid;
};

// The character that starts at byte `at` of `text` (at < text.size()). Valid is a well-formed
// sequence in its shortest form, neither a surrogate nor beyond U+10FFFF.
Utf8Character DecodeUtf8(std::string_view text, std::size_t at, MalformedUtf8 malformed);

}  // namespace platform
