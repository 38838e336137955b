// The letters of the program's own 5 x 7 pixel font, for text drawn on a logo.
#pragma once

#include <array>
#include <cstdint>

namespace logo {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// A glyph's rows, top first; in each, bit 4 is the leftmost pixel and a set bit is black.
using GlyphRows = std::array<std::uint8_t, kGlyphHeight>;

// The glyph of a character: every printable character of ASCII and Latin-1 (U+0020..U+007E,
// U+00A0..U+00FF) has its own; any other character, a control character included, is drawn
// as "?".
GlyphRows GlyphOf(char32_t c);

}  // namespace logo
