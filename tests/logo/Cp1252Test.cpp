/*
 * Checks Utf8ToCp1252 in two ways. On systems with iconv, each code point from U+0001 to U+FFFF
 * except the surrogates is encoded by Utf8, converted by iconv and by Utf8ToCp1252, and the
 * results compared. A fixed table then covers what that sweep can't produce: malformed UTF-8,
 * characters above U+FFFF and strings of several characters. The table needs no reference
 * converter, so it runs on Windows too.
 */
#include "logo/Cp1252.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <iconv.h>
#endif

#include <string>

namespace logo {
namespace {

// The reference converter is glibc's iconv, which Windows lacks.
#ifndef _WIN32
std::string Utf8(char32_t c) {
    std::string s;
    // The branches follow the UTF-8 length limits. For example, U+00E9 takes the second one and
    // gives C3 A9, and U+20AC the third, giving E2 82 AC. Surrogates aren't rejected here, so the
    // caller must leave them out.
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The C library's own Windows-1252 converter is the reference: every character of the basic
// plane must give the single byte it gives, or "_" where it has none.
TEST(Cp1252Test, AgreesWithTheCLibraryOnTheWholeBasicPlane) {
    // iconv_open takes the target encoding first, then the source.
    iconv_t cd = ::iconv_open("CP1252", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "no CP1252 converter in the C library";
    int mismatches = 0;
    for (char32_t c = 1; c < 0x10000 && mismatches < 10; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::string in = Utf8(c);
        char out[8];
        char* inPtr = in.data();
        char* outPtr = out;
        std::size_t inLeft = in.size();
        // The call with null buffers below puts the descriptor back in its initial state, so a
        // character that failed can't affect the next.
        std::size_t outLeft = sizeof out;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // A return of 0 means no error and no inexact substitution; the second condition demands
        // exactly one byte, that is, outLeft fell from 8 to 7.
        const bool mapped =
            ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == 0 && sizeof out - outLeft == 1;
        const std::string expected = mapped ? std::string(1, out[0]) : std::string("_");
        if (Utf8ToCp1252(in) != expected) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
            ++mismatches;
        }
    }
    ::iconv_close(cd);
}
#endif

TEST(Cp1252Test, MalformedAndUnmappableTextBecomesUnderscores) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string cp1252;
    };
    // A broken sequence costs one underscore as a whole, not one for each byte: E2 82 before "z"
    // gives "_z", so the byte that interrupts it is kept.
    const Case cases[] = {
        {"plain ASCII", "Logo 5.ngg", "Logo 5.ngg"},
        {"Latin-1 and the 0x80 block", "café €‚ŸÿŒ", "caf\xE9 \x80\x82\x9F\xFF\x8C"},
        {"outside the code page", "日本 ☺ \xF0\x9F\x98\x80", "__ _ _"},
        {"C1 control", "\xC2\x81", "_"},
        {"stray continuation byte", "a\x80z", "a_z"},
        {"truncated at the end", "ab\xC3", "ab_"},
        {"truncated before ASCII", "\xE2\x82z", "_z"},
        {"overlong slash", "\xC0\xAF", "_"},
        {"surrogate", "\xED\xA0\x80", "_"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "_"},
        {"invalid lead byte", "\xFF", "_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.name;
    }
}

}  // namespace
}  // namespace logo
