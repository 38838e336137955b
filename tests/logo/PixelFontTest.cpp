// Text in the 5 x 7 pixel font: letters against bitmaps drawn here by hand, a glyph of its own
// for every printable Latin-1 character, widths, centring and clipping.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <string_view>

#include "logo/PixelFont.h"
#include "logo/PixelGlyphs.h"
#include "support/LogoFiles.h"

namespace logo {
namespace {

using logo_files::Draw;
using logo_files::Solid;

// On a line of its own in a failure message. (Appended rather than "\n" + text, which GCC 12
// warns of wrongly with -Wrestrict.)
std::string Show(const Picture& p) {
    std::string shown = "\n";
    shown += logo_files::ShowText(p);
    return shown;
}

// A letter drawn by hand: seven rows of five, '#' black, placed at the top left corner.
using Letter = std::array<std::string_view, 7>;

Picture AtTopLeft(const Letter& rows) {
    return Draw([&](int x, int y) { return x < 5 && y < 7 && rows[y][x] == '#'; });
}

const Letter kQuestionMark = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};

TEST(PixelFontTest, LettersLookAsDrawn) {
    struct Case {
        const char* name;
        std::string_view text;
        Letter expected;
    };
    const Case cases[] = {
        {"a capital", "A", {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {"a small letter, five rows high",
         "e",
         {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
        {"a descender inside the seven rows",
         "g",
         {".....", ".####", "#...#", "#...#", ".####", "....#", ".###."}},
        {"a digit", "4", {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {"punctuation", ",", {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
        {"a capital with an accent, squeezed below it",
         "\xC3\x89",  // É
         {"...#.", "..#..", "#####", "#....", "####.", "#....", "#####"}},
        {"a capital with a tilde keeps its diagonal",
         "\xC3\x91",  // Ñ
         {".##.#", "#..#.", "#...#", "##..#", "#.#.#", "#..##", "#...#"}},
        {"a small letter with a ring",
         "\xC3\xA5",  // å
         {".###.", ".#.#.", ".###.", "....#", ".####", "#...#", ".####"}},
        {"an i with an accent loses its dot",
         "\xC3\xAF",  // ï
         {".#.#.", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
        {"a Latin-1 letter of its own",
         "\xC3\x9F",  // ß
         {".##..", "#..#.", "#..#.", "#.#..", "#..#.", "#...#", "#.##."}},
        {"the question mark itself", "?", kQuestionMark},
        {"beyond Latin-1: a question mark", "\xC4\x80", kQuestionMark},  // Ā
        {"beyond the first plane: one question mark", "\xF0\x9F\x98\x80", kQuestionMark},
        {"a control character: a question mark", "\t", kQuestionMark},
        {"a C1 control character: a question mark", "\xC2\x85", kQuestionMark},
        {"a stray byte: a question mark", "\xFF", kQuestionMark},
        {"a sequence cut short: a question mark", "\xE2\x82", kQuestionMark},
        {"an overlong form: a question mark", "\xC0\xAF", kQuestionMark},
        {"a surrogate: a question mark", "\xED\xA0\x80", kQuestionMark},
        {"the space: nothing",
         " ",
         {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Show(WithText(Picture{}, c.text, {0, 0}, true)), Show(AtTopLeft(c.expected)));
    }
}

// Every printable character of ASCII and Latin-1 has a glyph of its own, unlike every other but
// for the two spaces, the two hyphens, and the capital O with an accent, which squeezed to five
// rows is the small o with the same accent; every other character is the question mark.
TEST(PixelFontTest, EveryPrintableLatin1CharacterHasAGlyphOfItsOwn) {
    const auto printable = [](char32_t c) { return (c >= 0x20 && c < 0x7F) || c >= 0xA0; };
    const auto alike = [](char32_t a, char32_t b) {
        const bool accentedO = a >= 0xD2 && a <= 0xD6 && b == a + 0x20;  // Ò..Ö and ò..ö
        return (a == 0x20 && b == 0xA0) || (a == '-' && b == 0xAD) || accentedO;
    };
    for (char32_t a = 0; a <= 0xFF; ++a) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << std::uint32_t(a));
        if (!printable(a)) {
            EXPECT_EQ(GlyphOf(a), GlyphOf(U'?'));
            continue;
        }
        for (char32_t b = a + 1; b <= 0xFF; ++b) {
            if (printable(b)) {
                EXPECT_EQ(GlyphOf(a) == GlyphOf(b), alike(a, b))
                    << "U+" << std::hex << std::uint32_t(b);
            }
        }
    }
    for (const char32_t beyond : {char32_t{0x100}, char32_t{0x20AC}, char32_t{0x10FFFF}})
        EXPECT_EQ(GlyphOf(beyond), GlyphOf(U'?'));
}

TEST(PixelFontTest, TextIsSixPixelsACharacterLessTheLastSpace) {
    struct Case {
        const char* name;
        std::string_view text;
        int width;
    };
    const Case cases[] = {
        {"no text", "", 0},
        {"one letter", "A", 5},
        {"a space alone", " ", 5},
        {"an operator's name", "TELIA", 29},
        {"two-byte letters count once", "\xC3\x84\xC3\x96", 11},  // ÄÖ
        {"a four-byte character counts once", "\xF0\x9F\x98\x80", 5},
        {"a malformed sequence counts once", "\xE2\x82", 5},
        {"each stray byte counts", "\xFF\xFE", 11},
        {"twelve letters fit the picture", "ABCDEFGHIJKL", 71},
        {"thirteen do not", "ABCDEFGHIJKLM", 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextWidth(c.text), c.width);
    }
}

// The columns and rows where the picture has black pixels.
struct Extent {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    bool operator==(const Extent&) const = default;
};

Extent BlackExtent(const Picture& p) {
    Extent e;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (p.IsBlack(x, y))
                e = {std::min(e.left, x), std::max(e.right, x), std::min(e.top, y),
                     std::max(e.bottom, y)};
    return e;
}

TEST(PixelFontTest, CentredTextHasEqualMarginsTheOddColumnRight) {
    // "TELIA" is 29 columns, its first and last full-height: 21 columns left of it and 22 right.
    EXPECT_EQ(BlackExtent(WithCentredText(Picture{}, "TELIA", true)), (Extent{21, 49, 3, 9}));
    // Two letters, 11 columns: 30 left and 31 right.
    EXPECT_EQ(BlackExtent(WithCentredText(Picture{}, "HH", true)), (Extent{30, 40, 3, 9}));
    // Thirteen T, 77 columns: three cut off on the left and two on the right, so the first T
    // loses its stem and the last keeps its stem in the last column.
    EXPECT_EQ(Show(WithCentredText(Picture{}, std::string(13, 'T'), true)),
              Show(Draw([](int x, int y) {
                  return (y == 3 && x % 6 != 2) || (y > 3 && y <= 9 && x % 6 == 5);
              })));
    // White text on black.
    EXPECT_EQ(BlackExtent(logo_files::Negative(WithCentredText(Solid(true), "TELIA", false))),
              (Extent{21, 49, 3, 9}));
    EXPECT_EQ(WithCentredText(Picture{}, "", true), Picture{});
}

TEST(PixelFontTest, TextIsDrawnOverThePictureAndClipped) {
    const Picture t = Draw([](int x, int y) { return (y == 0 && x < 5) || (x == 2 && y < 7); });
    struct Case {
        const char* name;
        Picture picture;
        std::string_view text;
        Point topLeft;
        bool black;
        Picture expected;
    };
    const Case cases[] = {
        {"at the top left corner", Picture{}, "T", {0, 0}, true, t},
        {"one pixel in: moved by one", Picture{}, "T", {1, 1}, true, Draw([&](int x, int y) {
             return x >= 1 && y >= 1 && t.IsBlack(x - 1, y - 1);
         })},
        {"the second letter one column after the first's five",
         Picture{},
         "TT",
         {0, 0},
         true,
         Draw([&](int x, int y) { return t.IsBlack(x % 6, y) && x < 11; })},
        {"cut at the left and the top", Picture{}, "T", {-2, -1}, true, Draw([](int x, int y) {
             return x == 0 && y < 6;
         })},
        {"only the top left pixel in the last corner",
         Picture{},
         "T",
         {71, 13},
         true,
         Draw([](int x, int y) { return x == 71 && y == 13; })},
        {"one column past the right edge: nothing", Picture{}, "T", {72, 0}, true, Picture{}},
        {"one row past the bottom: nothing", Picture{}, "T", {0, 14}, true, Picture{}},
        {"wholly above: nothing", Picture{}, "T", {0, -7}, true, Picture{}},
        {"a letter wholly left, the next one in", Picture{}, "TT", {-6, 0}, true, t},
        {"the extremes of int: nothing", Picture{}, "TT", {INT_MAX, INT_MAX}, true, Picture{}},
        {"the other extremes: nothing", Picture{}, "TT", {INT_MIN, INT_MIN}, true, Picture{}},
        {"far left, along a row: nothing", Picture{}, "TT", {INT_MIN, 0}, true, Picture{}},
        {"black over black keeps the picture", Solid(true), "T", {0, 0}, true, Solid(true)},
        {"white over black", Solid(true), "T", {0, 0}, false, logo_files::Negative(t)},
        {"white over white: nothing", Picture{}, "T", {0, 0}, false, Picture{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Show(WithText(c.picture, c.text, c.topLeft, c.black)), Show(c.expected));
    }
}

}  // namespace
}  // namespace logo
