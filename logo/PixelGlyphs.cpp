/*
 * Keeps the letter shapes as text drawings and serves them as rows of bits, one small integer per
 * pixel row. The first lookup builds the whole table for codes 0x00 to 0xFF in three passes whose
 * order matters: the drawn characters are converted, the accented letters are made from those
 * converted base letters, and the codes still without a shape receive that of '?'. From then on a
 * lookup is a bounds check and an array read. The drawings are compile-time constants whose size
 * and alphabet are checked while compiling, so the conversion can cut them into rows without
 * testing them.
 */
#include "logo/PixelGlyphs.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace logo {

namespace {

// The glyphs drawn whole: a character's code and its seven rows of five pixels, top first, '#'
// black and '.' white, one string literal a row so that the table reads as the letters look.
// Capitals and digits stand seven rows high; small letters are five rows high at the bottom
// (rows 2 to 6), those with an ascender seven, and a descender is drawn inside the seven rows.
struct DrawnGlyph {
    // The code serves directly as an index into a table of 256 shapes, so it must not exceed 0xFF.
    // The order of the entries is free; a code entered twice would end with the later drawing.
    char32_t code;
    // The literals of one entry have no commas between them, so the compiler joins them into one
    // string. The pixel at column x of row y is character y * 5 + x: the dot of '!', in row 6 and
    // column 2, is character 32. The view points into the literal, which lives as long as the
    // program.
    std::string_view rows;  // 35 characters
};

// clang-format off
constexpr DrawnGlyph kDrawn[] = {
    {0x20,  // space
           "....."
           "....."
           "....."
           "....."
           "....."
           "....."
           "....."},
    {0x21,  // '!'
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           "....."
           "..#.."},
    {0x22,  // '"'
           ".#.#."
           ".#.#."
           ".#.#."
           "....."
           "....."
           "....."
           "....."},
    {0x23,  // '#'
           ".#.#."
           ".#.#."
           "#####"
           ".#.#."
           "#####"
           ".#.#."
           ".#.#."},
    {0x24,  // '$'
           "..#.."
           ".####"
           "#.#.."
           ".###."
           "..#.#"
           "####."
           "..#.."},
    {0x25,  // '%'
           "##..."
           "##..#"
           "...#."
           "..#.."
           ".#..."
           "#..##"
           "...##"},
    {0x26,  // '&'
           ".##.."
           "#..#."
           "#.#.."
           ".#..."
           "#.#.#"
           "#..#."
           ".##.#"},
    {0x27,  // '''
           "..#.."
           "..#.."
           "..#.."
           "....."
           "....."
           "....."
           "....."},
    {0x28,  // '('
           "...#."
           "..#.."
           ".#..."
           ".#..."
           ".#..."
           "..#.."
           "...#."},
    {0x29,  // ')'
           ".#..."
           "..#.."
           "...#."
           "...#."
           "...#."
           "..#.."
           ".#..."},
    {0x2A,  // '*'
           "....."
           "..#.."
           "#.#.#"
           ".###."
           "#.#.#"
           "..#.."
           "....."},
    {0x2B,  // '+'
           "....."
           "..#.."
           "..#.."
           "#####"
           "..#.."
           "..#.."
           "....."},
    {0x2C,  // ','
           "....."
           "....."
           "....."
           "....."
           ".##.."
           "..#.."
           ".#..."},
    {0x2D,  // '-'
           "....."
           "....."
           "....."
           "#####"
           "....."
           "....."
           "....."},
    {0x2E,  // '.'
           "....."
           "....."
           "....."
           "....."
           "....."
           ".##.."
           ".##.."},
    {0x2F,  // '/'
           "....."
           "....#"
           "...#."
           "..#.."
           ".#..."
           "#...."
           "....."},
    {0x30,  // '0'
           ".###."
           "#...#"
           "#..##"
           "#.#.#"
           "##..#"
           "#...#"
           ".###."},
    {0x31,  // '1'
           "..#.."
           ".##.."
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           ".###."},
    {0x32,  // '2'
           ".###."
           "#...#"
           "....#"
           "...#."
           "..#.."
           ".#..."
           "#####"},
    {0x33,  // '3'
           "#####"
           "...#."
           "..#.."
           "...#."
           "....#"
           "#...#"
           ".###."},
    {0x34,  // '4'
           "...#."
           "..##."
           ".#.#."
           "#..#."
           "#####"
           "...#."
           "...#."},
    {0x35,  // '5'
           "#####"
           "#...."
           "####."
           "....#"
           "....#"
           "#...#"
           ".###."},
    {0x36,  // '6'
           "..##."
           ".#..."
           "#...."
           "####."
           "#...#"
           "#...#"
           ".###."},
    {0x37,  // '7'
           "#####"
           "....#"
           "...#."
           "..#.."
           ".#..."
           ".#..."
           ".#..."},
    {0x38,  // '8'
           ".###."
           "#...#"
           "#...#"
           ".###."
           "#...#"
           "#...#"
           ".###."},
    {0x39,  // '9'
           ".###."
           "#...#"
           "#...#"
           ".####"
           "....#"
           "...#."
           ".##.."},
    {0x3A,  // ':'
           "....."
           ".##.."
           ".##.."
           "....."
           ".##.."
           ".##.."
           "....."},
    {0x3B,  // ';'
           "....."
           ".##.."
           ".##.."
           "....."
           ".##.."
           "..#.."
           ".#..."},
    {0x3C,  // '<'
           "...#."
           "..#.."
           ".#..."
           "#...."
           ".#..."
           "..#.."
           "...#."},
    {0x3D,  // '='
           "....."
           "....."
           "#####"
           "....."
           "#####"
           "....."
           "....."},
    {0x3E,  // '>'
           ".#..."
           "..#.."
           "...#."
           "....#"
           "...#."
           "..#.."
           ".#..."},
    {0x3F,  // '?'
           ".###."
           "#...#"
           "....#"
           "...#."
           "..#.."
           "....."
           "..#.."},
    {0x40,  // '@'
           ".###."
           "#...#"
           "....#"
           ".##.#"
           "#.#.#"
           "#.#.#"
           ".###."},
    {0x41,  // 'A'
           ".###."
           "#...#"
           "#...#"
           "#####"
           "#...#"
           "#...#"
           "#...#"},
    {0x42,  // 'B'
           "####."
           "#...#"
           "#...#"
           "####."
           "#...#"
           "#...#"
           "####."},
    {0x43,  // 'C'
           ".###."
           "#...#"
           "#...."
           "#...."
           "#...."
           "#...#"
           ".###."},
    {0x44,  // 'D'
           "###.."
           "#..#."
           "#...#"
           "#...#"
           "#...#"
           "#..#."
           "###.."},
    {0x45,  // 'E'
           "#####"
           "#...."
           "#...."
           "####."
           "#...."
           "#...."
           "#####"},
    {0x46,  // 'F'
           "#####"
           "#...."
           "#...."
           "####."
           "#...."
           "#...."
           "#...."},
    {0x47,  // 'G'
           ".###."
           "#...#"
           "#...."
           "#.###"
           "#...#"
           "#...#"
           ".####"},
    {0x48,  // 'H'
           "#...#"
           "#...#"
           "#...#"
           "#####"
           "#...#"
           "#...#"
           "#...#"},
    {0x49,  // 'I'
           ".###."
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           ".###."},
    {0x4A,  // 'J'
           "..###"
           "...#."
           "...#."
           "...#."
           "...#."
           "#..#."
           ".##.."},
    {0x4B,  // 'K'
           "#...#"
           "#..#."
           "#.#.."
           "##..."
           "#.#.."
           "#..#."
           "#...#"},
    {0x4C,  // 'L'
           "#...."
           "#...."
           "#...."
           "#...."
           "#...."
           "#...."
           "#####"},
    {0x4D,  // 'M'
           "#...#"
           "##.##"
           "#.#.#"
           "#.#.#"
           "#...#"
           "#...#"
           "#...#"},
    {0x4E,  // 'N'
           "#...#"
           "#...#"
           "##..#"
           "#.#.#"
           "#..##"
           "#...#"
           "#...#"},
    {0x4F,  // 'O'
           ".###."
           "#...#"
           "#...#"
           "#...#"
           "#...#"
           "#...#"
           ".###."},
    {0x50,  // 'P'
           "####."
           "#...#"
           "#...#"
           "####."
           "#...."
           "#...."
           "#...."},
    {0x51,  // 'Q'
           ".###."
           "#...#"
           "#...#"
           "#...#"
           "#.#.#"
           "#..#."
           ".##.#"},
    {0x52,  // 'R'
           "####."
           "#...#"
           "#...#"
           "####."
           "#.#.."
           "#..#."
           "#...#"},
    {0x53,  // 'S'
           ".####"
           "#...."
           "#...."
           ".###."
           "....#"
           "....#"
           "####."},
    {0x54,  // 'T'
           "#####"
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           "..#.."},
    {0x55,  // 'U'
           "#...#"
           "#...#"
           "#...#"
           "#...#"
           "#...#"
           "#...#"
           ".###."},
    {0x56,  // 'V'
           "#...#"
           "#...#"
           "#...#"
           "#...#"
           "#...#"
           ".#.#."
           "..#.."},
    {0x57,  // 'W'
           "#...#"
           "#...#"
           "#...#"
           "#.#.#"
           "#.#.#"
           "#.#.#"
           ".#.#."},
    {0x58,  // 'X'
           "#...#"
           "#...#"
           ".#.#."
           "..#.."
           ".#.#."
           "#...#"
           "#...#"},
    {0x59,  // 'Y'
           "#...#"
           "#...#"
           ".#.#."
           "..#.."
           "..#.."
           "..#.."
           "..#.."},
    {0x5A,  // 'Z'
           "#####"
           "....#"
           "...#."
           "..#.."
           ".#..."
           "#...."
           "#####"},
    {0x5B,  // '['
           ".###."
           ".#..."
           ".#..."
           ".#..."
           ".#..."
           ".#..."
           ".###."},
    {0x5C,  // backslash
           "....."
           "#...."
           ".#..."
           "..#.."
           "...#."
           "....#"
           "....."},
    {0x5D,  // ']'
           ".###."
           "...#."
           "...#."
           "...#."
           "...#."
           "...#."
           ".###."},
    {0x5E,  // '^'
           "..#.."
           ".#.#."
           "#...#"
           "....."
           "....."
           "....."
           "....."},
    {0x5F,  // '_'
           "....."
           "....."
           "....."
           "....."
           "....."
           "....."
           "#####"},
    {0x60,  // '`'
           ".#..."
           "..#.."
           "...#."
           "....."
           "....."
           "....."
           "....."},
    {0x61,  // 'a'
           "....."
           "....."
           ".###."
           "....#"
           ".####"
           "#...#"
           ".####"},
    {0x62,  // 'b'
           "#...."
           "#...."
           "#.##."
           "##..#"
           "#...#"
           "#...#"
           "####."},
    {0x63,  // 'c'
           "....."
           "....."
           ".###."
           "#...."
           "#...."
           "#...#"
           ".###."},
    {0x64,  // 'd'
           "....#"
           "....#"
           ".##.#"
           "#..##"
           "#...#"
           "#...#"
           ".####"},
    {0x65,  // 'e'
           "....."
           "....."
           ".###."
           "#...#"
           "#####"
           "#...."
           ".###."},
    {0x66,  // 'f'
           "..##."
           ".#..#"
           ".#..."
           "###.."
           ".#..."
           ".#..."
           ".#..."},
    {0x67,  // 'g'
           "....."
           ".####"
           "#...#"
           "#...#"
           ".####"
           "....#"
           ".###."},
    {0x68,  // 'h'
           "#...."
           "#...."
           "#.##."
           "##..#"
           "#...#"
           "#...#"
           "#...#"},
    {0x69,  // 'i'
           "..#.."
           "....."
           ".##.."
           "..#.."
           "..#.."
           "..#.."
           ".###."},
    {0x6A,  // 'j'
           "...#."
           "....."
           "..##."
           "...#."
           "...#."
           "#..#."
           ".##.."},
    {0x6B,  // 'k'
           "#...."
           "#...."
           "#..#."
           "#.#.."
           "##..."
           "#.#.."
           "#..#."},
    {0x6C,  // 'l'
           ".##.."
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           ".###."},
    {0x6D,  // 'm'
           "....."
           "....."
           "##.#."
           "#.#.#"
           "#.#.#"
           "#...#"
           "#...#"},
    {0x6E,  // 'n'
           "....."
           "....."
           "#.##."
           "##..#"
           "#...#"
           "#...#"
           "#...#"},
    {0x6F,  // 'o'
           "....."
           "....."
           ".###."
           "#...#"
           "#...#"
           "#...#"
           ".###."},
    {0x70,  // 'p'
           "....."
           "....."
           "####."
           "#...#"
           "####."
           "#...."
           "#...."},
    {0x71,  // 'q'
           "....."
           "....."
           ".##.#"
           "#..##"
           ".####"
           "....#"
           "....#"},
    {0x72,  // 'r'
           "....."
           "....."
           "#.##."
           "##..#"
           "#...."
           "#...."
           "#...."},
    {0x73,  // 's'
           "....."
           "....."
           ".###."
           "#...."
           ".###."
           "....#"
           "####."},
    {0x74,  // 't'
           ".#..."
           ".#..."
           "###.."
           ".#..."
           ".#..."
           ".#..#"
           "..##."},
    {0x75,  // 'u'
           "....."
           "....."
           "#...#"
           "#...#"
           "#...#"
           "#..##"
           ".##.#"},
    {0x76,  // 'v'
           "....."
           "....."
           "#...#"
           "#...#"
           "#...#"
           ".#.#."
           "..#.."},
    {0x77,  // 'w'
           "....."
           "....."
           "#...#"
           "#...#"
           "#.#.#"
           "#.#.#"
           ".#.#."},
    {0x78,  // 'x'
           "....."
           "....."
           "#...#"
           ".#.#."
           "..#.."
           ".#.#."
           "#...#"},
    {0x79,  // 'y'
           "....."
           "....."
           "#...#"
           "#...#"
           ".####"
           "....#"
           ".###."},
    {0x7A,  // 'z'
           "....."
           "....."
           "#####"
           "...#."
           "..#.."
           ".#..."
           "#####"},
    {0x7B,  // '{'
           "...#."
           "..#.."
           "..#.."
           ".#..."
           "..#.."
           "..#.."
           "...#."},
    {0x7C,  // '|'
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           "..#.."},
    {0x7D,  // '}'
           ".#..."
           "..#.."
           "..#.."
           "...#."
           "..#.."
           "..#.."
           ".#..."},
    {0x7E,  // '~'
           "....."
           "....."
           ".#..."
           "#.#.#"
           "...#."
           "....."
           "....."},
    {0xA0,  // no-break space
           "....."
           "....."
           "....."
           "....."
           "....."
           "....."
           "....."},
    {0xA1,  // inverted exclamation mark
           "..#.."
           "....."
           "..#.."
           "..#.."
           "..#.."
           "..#.."
           "..#.."},
    {0xA2,  // cent
           "..#.."
           ".###."
           "#.#.."
           "#.#.."
           "#.#.#"
           ".###."
           "..#.."},
    {0xA3,  // pound
           "..##."
           ".#..#"
           ".#..."
           "###.."
           ".#..."
           ".#..#"
           "#.##."},
    {0xA4,  // currency
           "....."
           "#...#"
           ".###."
           ".#.#."
           ".###."
           "#...#"
           "....."},
    {0xA5,  // yen
           "#...#"
           ".#.#."
           "#####"
           "..#.."
           "#####"
           "..#.."
           "..#.."},
    {0xA6,  // broken bar
           "..#.."
           "..#.."
           "..#.."
           "....."
           "..#.."
           "..#.."
           "..#.."},
    {0xA7,  // section
           ".####"
           "#...."
           ".###."
           "#...#"
           ".###."
           "....#"
           "####."},
    {0xA8,  // diaeresis
           ".#.#."
           "....."
           "....."
           "....."
           "....."
           "....."
           "....."},
    {0xA9,  // copyright
           ".###."
           "#...#"
           "#.###"
           "#.#.#"
           "#.###"
           "#...#"
           ".###."},
    {0xAA,  // feminine ordinal
           ".###."
           "....#"
           ".####"
           "#...#"
           ".####"
           "....."
           "#####"},
    {0xAB,  // left guillemet
           "....."
           "..#.#"
           ".#.#."
           "#.#.."
           ".#.#."
           "..#.#"
           "....."},
    {0xAC,  // not
           "....."
           "....."
           "#####"
           "....#"
           "....#"
           "....."
           "....."},
    {0xAD,  // soft hyphen
           "....."
           "....."
           "....."
           "#####"
           "....."
           "....."
           "....."},
    {0xAE,  // registered
           ".###."
           "###.#"
           "##.##"
           "###.#"
           "##.##"
           "#...#"
           ".###."},
    {0xAF,  // macron
           "#####"
           "....."
           "....."
           "....."
           "....."
           "....."
           "....."},
    {0xB0,  // degree
           ".##.."
           "#..#."
           "#..#."
           ".##.."
           "....."
           "....."
           "....."},
    {0xB1,  // plus-minus
           "..#.."
           "..#.."
           "#####"
           "..#.."
           "..#.."
           "....."
           "#####"},
    {0xB2,  // superscript two
           ".##.."
           "#..#."
           "..#.."
           ".#..."
           "####."
           "....."
           "....."},
    {0xB3,  // superscript three
           "###.."
           "...#."
           ".##.."
           "...#."
           "###.."
           "....."
           "....."},
    {0xB4,  // acute accent
           "...#."
           "..#.."
           "....."
           "....."
           "....."
           "....."
           "....."},
    {0xB5,  // micro
           "....."
           "....."
           "#...#"
           "#...#"
           "#..##"
           "###.#"
           "#...."},
    {0xB6,  // pilcrow
           ".####"
           "###.#"
           "###.#"
           ".##.#"
           "..#.#"
           "..#.#"
           "..#.#"},
    {0xB7,  // middle dot
           "....."
           "....."
           "....."
           "..#.."
           "....."
           "....."
           "....."},
    {0xB8,  // cedilla
           "....."
           "....."
           "....."
           "....."
           "....."
           "..#.."
           ".##.."},
    {0xB9,  // superscript one
           ".#..."
           "##..."
           ".#..."
           ".#..."
           "###.."
           "....."
           "....."},
    {0xBA,  // masculine ordinal
           ".###."
           "#...#"
           "#...#"
           "#...#"
           ".###."
           "....."
           "#####"},
    {0xBB,  // right guillemet
           "....."
           "#.#.."
           ".#.#."
           "..#.#"
           ".#.#."
           "#.#.."
           "....."},
    {0xBC,  // one quarter
           "#...."
           "#...#"
           "#..#."
           "..#.."
           ".#.#."
           "#.###"
           "...#."},
    {0xBD,  // one half
           "#...."
           "#...#"
           "#..#."
           "..#.."
           ".#.##"
           "#..#."
           "..###"},
    {0xBE,  // three quarters
           "##..."
           ".#..#"
           "##.#."
           "..#.."
           ".#.#."
           "#.###"
           "...#."},
    {0xBF,  // inverted question mark
           "..#.."
           "....."
           "..#.."
           ".#..."
           "#...."
           "#...#"
           ".###."},
    {0xC6,  // AE
           ".####"
           "#.#.."
           "#.#.."
           "#####"
           "#.#.."
           "#.#.."
           "#.###"},
    {0xC7,  // C cedilla
           ".###."
           "#...#"
           "#...."
           "#...#"
           ".###."
           "..#.."
           ".##.."},
    {0xD0,  // Eth
           "###.."
           "#..#."
           "#...#"
           "###.#"
           "#...#"
           "#..#."
           "###.."},
    {0xD7,  // multiplication
           "....."
           "#...#"
           ".#.#."
           "..#.."
           ".#.#."
           "#...#"
           "....."},
    {0xD8,  // O stroke
           ".###."
           "#..##"
           "#.#.#"
           "#.#.#"
           "#.#.#"
           "##..#"
           ".###."},
    {0xDE,  // Thorn
           "#...."
           "####."
           "#...#"
           "#...#"
           "####."
           "#...."
           "#...."},
    {0xDF,  // sharp s
           ".##.."
           "#..#."
           "#..#."
           "#.#.."
           "#..#."
           "#...#"
           "#.##."},
    {0xE6,  // ae
           "....."
           "....."
           "##.#."
           "..#.#"
           ".####"
           "#.#.."
           ".#.##"},
    {0xE7,  // c cedilla
           "....."
           ".###."
           "#...."
           "#...#"
           ".###."
           "..#.."
           ".##.."},
    {0xF0,  // eth
           ".#.#."
           "..#.."
           ".#.#."
           "....#"
           ".####"
           "#...#"
           ".###."},
    {0xF7,  // division
           "....."
           "..#.."
           "....."
           "#####"
           "....."
           "..#.."
           "....."},
    {0xF8,  // o stroke
           "....."
           "....."
           ".###."
           "#..##"
           "#.#.#"
           "##..#"
           ".###."},
    {0xFE,  // thorn
           "#...."
           "#...."
           "####."
           "#...#"
           "#...#"
           "####."
           "#...."},
};
// clang-format on

constexpr bool WellDrawn(std::string_view rows) {
    // Both halves are needed: a forgotten row would leave 30 characters, while a stray character,
    // such as a letter O for a full stop, would keep the length right and yet be read as white.
    // Only the joined text is seen here, so whoever edits a drawing must keep each literal at five
    // characters for the columns to line up.
    return rows.size() == std::size_t{kGlyphWidth * kGlyphHeight} &&
           std::ranges::all_of(rows, [](char c) { return c == '#' || c == '.'; });
}
// Runs over the whole table at compile time, which is why the table and the check are both
// constexpr. A drawing of the wrong size stops the build here, so FromText can take its seven
// substrings without a length test.
static_assert(std::ranges::all_of(kDrawn, [](const DrawnGlyph& g) { return WellDrawn(g.rows); }),
              "every drawn glyph is seven rows of five pixels");

// The accents over the accented letters, two rows each; the letter below them takes the five
// rows left.
enum class Accent { kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing };

// clang-format off
constexpr std::string_view kAccentRows[] = {
    ".#..."
    "..#..",  // grave
    "...#."
    "..#..",  // acute
    "..#.."
    ".#.#.",  // circumflex
    ".##.#"
    "#..#.",  // tilde
    ".#.#."
    ".....",  // diaeresis
    ".###."
    ".#.#.",  // ring: closed by the top of the letter below
};
// clang-format on
constexpr int kAccentHeight = 2;

// An accented letter: its base letter below the accent. A small letter's base keeps its five
// bottom rows (an "i" loses its dot); a capital is squeezed from seven rows to five by leaving
// out, twice, the first row that repeats the row below it, so that no stroke is lost. (Five
// rows high, a capital O is the small o: "Ö" and "ö" look alike, as in most small fonts.)
struct ComposedGlyph {
    // The index of the finished letter in the font's table, so at most 0xFF. It must not be in the
    // drawn table as well, because this shape is written later and would replace the drawing.
    char32_t code;
    // The plain ASCII letter. It must have a drawing of its own, since its converted rows are the
    // raw material, and its case decides how they are shortened: 'A' is squeezed, 'a' has its top
    // cut off.
    char base;
    // Picks the two rows put on top. Its numeric value is the index of the mark in kAccentRows, so
    // the enumerators and that array must keep the same order.
    Accent accent;
};

// Letters whose mark sits above them. One changed elsewhere, such as 0xC7 with its mark below or
// 0xD8 with its stroke, is in the drawn table instead. The two tables share no code and between
// them fill 0x20 to 0x7E and 0xA0 to 0xFF completely. Redrawing a base letter changes its accented
// forms too: a new 'A' reshapes 0xC0 to 0xC5, and it needs two repeated rows to be squeezed
// without loss.
constexpr ComposedGlyph kComposed[] = {
    {0xC0, 'A', Accent::kGrave},      {0xC1, 'A', Accent::kAcute},
    {0xC2, 'A', Accent::kCircumflex}, {0xC3, 'A', Accent::kTilde},
    {0xC4, 'A', Accent::kDiaeresis},  {0xC5, 'A', Accent::kRing},
    {0xC8, 'E', Accent::kGrave},      {0xC9, 'E', Accent::kAcute},
    {0xCA, 'E', Accent::kCircumflex}, {0xCB, 'E', Accent::kDiaeresis},
    {0xCC, 'I', Accent::kGrave},      {0xCD, 'I', Accent::kAcute},
    {0xCE, 'I', Accent::kCircumflex}, {0xCF, 'I', Accent::kDiaeresis},
    {0xD1, 'N', Accent::kTilde},      {0xD2, 'O', Accent::kGrave},
    {0xD3, 'O', Accent::kAcute},      {0xD4, 'O', Accent::kCircumflex},
    {0xD5, 'O', Accent::kTilde},      {0xD6, 'O', Accent::kDiaeresis},
    {0xD9, 'U', Accent::kGrave},      {0xDA, 'U', Accent::kAcute},
    {0xDB, 'U', Accent::kCircumflex}, {0xDC, 'U', Accent::kDiaeresis},
    {0xDD, 'Y', Accent::kAcute},      {0xE0, 'a', Accent::kGrave},
    {0xE1, 'a', Accent::kAcute},      {0xE2, 'a', Accent::kCircumflex},
    {0xE3, 'a', Accent::kTilde},      {0xE4, 'a', Accent::kDiaeresis},
    {0xE5, 'a', Accent::kRing},       {0xE8, 'e', Accent::kGrave},
    {0xE9, 'e', Accent::kAcute},      {0xEA, 'e', Accent::kCircumflex},
    {0xEB, 'e', Accent::kDiaeresis},  {0xEC, 'i', Accent::kGrave},
    {0xED, 'i', Accent::kAcute},      {0xEE, 'i', Accent::kCircumflex},
    {0xEF, 'i', Accent::kDiaeresis},  {0xF1, 'n', Accent::kTilde},
    {0xF2, 'o', Accent::kGrave},      {0xF3, 'o', Accent::kAcute},
    {0xF4, 'o', Accent::kCircumflex}, {0xF5, 'o', Accent::kTilde},
    {0xF6, 'o', Accent::kDiaeresis},  {0xF9, 'u', Accent::kGrave},
    {0xFA, 'u', Accent::kAcute},      {0xFB, 'u', Accent::kCircumflex},
    {0xFC, 'u', Accent::kDiaeresis},  {0xFD, 'y', Accent::kAcute},
    {0xFF, 'y', Accent::kDiaeresis},
};

// The highest code with a place in the table. The arrays are one longer, 256 entries, so that this
// code itself is a valid index.
constexpr char32_t kLastLatin1 = 0xFF;
// Its value, 0x3F, is used directly as an index, so '?' must stay among the drawn characters: both
// the filling of the table and the lookup fall back on its finished rows.
constexpr char32_t kUnknown = '?';

// Packs one row of pixels into a number, the first pixel in the highest bit used: for five pixels
// that is bit 4, where WithText looks for column 0. Any character but '#' counts as white, and an
// empty row gives 0.
std::uint8_t RowBits(std::string_view row) {
    std::uint8_t bits = 0;
    // Each step moves the pixels read so far one bit up and puts the new one at bit 0, so that
    // "##..#" goes 1, 3, 6, 12, 25. The shift is done in int, hence the cast back; five pixels
    // leave the top three bits of the byte clear.
    for (const char c : row)
        bits = static_cast<std::uint8_t>((bits << 1) | (c == '#' ? 1 : 0));
    return bits;
}

// Turns a drawing of 35 characters into seven packed rows, top row first, relying on the length
// checked at compile time.
GlyphRows FromText(std::string_view rows) {
    GlyphRows glyph{};
    // Row y begins at character y * 5, so row 3 is characters 15 to 19 and the last row ends at
    // character 34. For '!' rows 0 to 4 become 4, row 5 becomes 0 and row 6 becomes 4.
    for (int y = 0; y < kGlyphHeight; ++y)
        glyph[y] = RowBits(rows.substr(std::size_t(y * kGlyphWidth), kGlyphWidth));
    return glyph;
}

// Builds an accented letter from a converted base glyph: shortens a copy to five rows, then stacks
// it under the two rows of the mark. For 'A' with a grave accent the base 14, 17, 17, 31, 17, 17,
// 17 shrinks to 14, 17, 31, 17, 17, and under the mark 8, 4 this gives 8, 4, 14, 17, 31, 17, 17.
GlyphRows Composed(const GlyphRows& base, bool capital, Accent accent) {
    // A vector, because rows are taken out and a fixed array cannot shrink. It must be a copy:
    // base refers to the font's own entry for the plain letter, which has to stay seven rows high
    // for that letter and its other accents.
    std::vector<std::uint8_t> body(base.begin(), base.end());
    // Five rows, what the mark leaves of the seven. Both ways of shortening must end at exactly
    // this number, as the final copy relies on it.
    constexpr std::size_t kBodyHeight = kGlyphHeight - kAccentHeight;
    if (capital) {
        // A glyph comes in with seven rows, so this runs twice. The search starts again from the
        // top each time, because erasing moves the rows and invalidates iterators, and because the
        // same place may hold a further repeat: in 'O' rows 1 to 5 are alike and both removals
        // happen there.
        while (body.size() > kBodyHeight) {
            // Finds the upper of two equal neighbours, so the row erased has its twin directly
            // below. 'N' is 17, 17, 25, 21, 19, 17, 17: the first pass drops the top row, the
            // second finds the pair at the bottom, and 17, 25, 21, 19, 17 keeps the whole
            // diagonal.
            const auto repeated = std::ranges::adjacent_find(body);
            // Every capital with an accent repeats rows; one that did not would lose its top.
            body.erase(repeated == body.end() ? body.begin() : repeated);
        }
    } else {
        // Drops the top two of seven rows, which are empty in the small letters used as bases,
        // except for the dot of 'i': 4, 0, 12, 4, 4, 4, 14 becomes 12, 4, 4, 4, 14. Squeezing as
        // for capitals would not do here: in 'o' it would remove one of the two empty rows and
        // then a row of the letter, leaving a gap under the mark.
        body.erase(body.begin(), body.end() - kBodyHeight);
    }
    // A new accent needs its ten characters at the place in this array that matches its
    // enumerator.
    const std::string_view mark = kAccentRows[static_cast<int>(accent)];
    GlyphRows glyph{};
    // The mark is packed in the same bit order as the letters, so that their columns line up. The
    // tilde becomes 13 over 18.
    for (int y = 0; y < kAccentHeight; ++y)
        glyph[y] = RowBits(mark.substr(std::size_t(y * kGlyphWidth), kGlyphWidth));
    // Fills rows 2 to 6. The five rows of the body end exactly where the glyph ends; a longer body
    // would be written past it, and a shorter one would leave empty rows at the bottom.
    std::ranges::copy(body, glyph.begin() + kAccentHeight);
    return glyph;
}

// Every Latin-1 character's glyph, "?" where it has none of its own.
struct Font {
    // Indexed by code. No initial value is given here: the three loops of the constructor between
    // them write each entry, and a base letter may be read only after the first loop has stored
    // it.
    std::array<GlyphRows, kLastLatin1 + 1> glyphs;

    Font() {
        // Records which codes have a shape. The shape itself cannot tell: the space at 0x20 and
        // the no-break space at 0xA0 are drawn as seven empty rows and must stay blank instead of
        // turning into '?'. The braces start the flags at false.
        std::array<bool, kLastLatin1 + 1> drawn{};
        for (const DrawnGlyph& g : kDrawn) {
            glyphs[g.code] = FromText(g.rows);
            // Without the flag the last loop would put '?' over the shape just stored.
            drawn[g.code] = true;
        }
        // Must follow the loop above, since it reads the converted base letters out of the same
        // table. The order within kComposed is free, because its bases are plain letters and none
        // is itself composed.
        for (const ComposedGlyph& g : kComposed) {
            // Taken from the base, not from the code: 0xC5 has base 'A' and is squeezed, 0xE5 has
            // base 'a' and is cut. The range test suits ASCII, where the capitals are contiguous.
            const bool capital = g.base >= 'A' && g.base <= 'Z';
            // The cast matters where char is signed, since a negative value would become a huge
            // index. Composed returns a glyph of its own, so storing the result leaves the base
            // entry as it was.
            glyphs[g.code] =
                Composed(glyphs[static_cast<unsigned char>(g.base)], capital, g.accent);
            drawn[g.code] = true;
        }
        // What is left are the 65 control codes, 0x00 to 0x1F and 0x7F to 0x9F, so a tab or line
        // break in a text shows as '?'. This has to come last, when '?' has been converted and the
        // flags are complete. A new table entry needs no change here, as its flag takes it out of
        // this loop.
        for (std::size_t c = 0; c <= kLastLatin1; ++c)
            if (!drawn[c])
                glyphs[c] = glyphs[kUnknown];
    }
};

}  // namespace

// Gives the rows by value, so the caller may keep or change them. There is no failure result: a
// code without a shape gets that of '?'.
GlyphRows GlyphOf(char32_t c) {
    // Built by the first call and kept from then on. The language runs the constructor once even
    // when several threads arrive together, and as the object is const, later reads need no lock.
    // Being built on first use, it can also serve initialisers of other static objects, since the
    // tables it reads are compile-time constants.
    static const Font font;
    // char32_t is unsigned, so one comparison is enough to bound the index. Code 0xFF is the last
    // served from its own entry; 0x100 or the euro sign, 0x20AC, becomes index 0x3F.
    return font.glyphs[c <= kLastLatin1 ? c : kUnknown];
}

}  // namespace logo
