// Text on a logo, in the program's own 5 x 7 pixel font (logo/PixelGlyphs.h): every letter five
// pixels wide and seven high, one column of space between letters. The text is UTF-8; a
// malformed sequence is drawn as one "?", as is a character the font lacks. Text is drawn over
// the picture: only a letter's black pixels are painted, and what falls outside is left out.
#pragma once

#include <string_view>

#include "logo/Picture.h"
#include "logo/PictureEdit.h"

namespace logo {

inline constexpr int kLetterSpacing = 1;

// The text's width in pixels: six a character, less the space after the last; 0 for no text.
// A text too long to measure in an int gives the largest int.
int TextWidth(std::string_view utf8);

// The text with its first letter's top left pixel at `topLeft`, in black or white.
Picture WithText(Picture picture, std::string_view utf8, Point topLeft, bool black);

// The text in the middle of the picture: rows 3 to 9, and as many columns left as right of it.
// When they do not split evenly the text sits half a column to the left: the odd spare column
// is at its right, and of a text too wide the odd column cut off is at its left.
Picture WithCentredText(Picture picture, std::string_view utf8, bool black);

}  // namespace logo
