/*
 * Measures UTF-8 text and paints it into a picture, one fixed-width cell per character. Measuring
 * and painting share one decoding loop, so both count a malformed sequence as the same single "?".
 * Centring measures first and hands the resulting corner to the ordinary painting path, which
 * clips. Columns are reckoned in 64 bits, since a long text or a far corner could overflow an int.
 */
#include "logo/PixelFont.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "logo/PixelGlyphs.h"
#include "platform/Utf8.h"

namespace logo {

namespace {

constexpr std::int64_t kAdvance = kGlyphWidth + kLetterSpacing;

// Calls `each` with every character of the text, a malformed sequence as "?".
template <typename Each>
void ForEachCharacter(std::string_view utf8, Each each) {
    for (std::size_t at = 0; at < utf8.size();) {
        const platform::Utf8Character c =
            platform::DecodeUtf8(utf8, at, platform::MalformedUtf8::kWholeSequence);
        if (!each(c.valid ? c.code : U'?'))
            return;
        at += c.length;
    }
}

std::int64_t Characters(std::string_view utf8) {
    std::int64_t count = 0;
    ForEachCharacter(utf8, [&](char32_t) {
        ++count;
        return true;
    });
    return count;
}

}  // namespace

int TextWidth(std::string_view utf8) {
    const std::int64_t count = Characters(utf8);
    if (count == 0)
        return 0;
    // Twelve characters give 12 * 6 - 1 = 71 columns, one less than the picture has.
    return static_cast<int>(std::min<std::int64_t>(count * kAdvance - kLetterSpacing, INT_MAX));
}

Picture WithText(Picture picture, std::string_view utf8, Point topLeft, bool black) {
    // What passes has y from -6 to 13, so adding a row below cannot overflow.
    if (topLeft.y >= kHeight || std::int64_t{topLeft.y} + kGlyphHeight <= 0)
        return picture;
    std::int64_t left = topLeft.x;
    ForEachCharacter(utf8, [&](char32_t c) {
        if (left >= kWidth)
            return false;  // this letter and those after it lie right of the picture
        if (left + kGlyphWidth > 0) {
            const GlyphRows glyph = GlyphOf(c);
            for (int row = 0; row < kGlyphHeight; ++row) {
                const int y = topLeft.y + row;
                for (int column = 0; column < kGlyphWidth; ++column) {
                    const std::int64_t x = left + column;
                    // Bit 4 is the leftmost column, bit 0 the rightmost.
                    const bool set = (glyph[row] >> (kGlyphWidth - 1 - column)) & 1;
                    if (set && x >= 0 && x < kWidth && y >= 0 && y < kHeight)
                        picture.SetPixel(static_cast<int>(x), y, black);
                }
            }
        }
        left += kAdvance;
        return true;
    });
    return picture;
}

Picture WithCentredText(Picture picture, std::string_view utf8, bool black) {
    // Thirteen characters are 77 wide: spare is -5 and left -3, so three columns are cut at the
    // left and two at the right.
    const std::int64_t spare = kWidth - std::int64_t{TextWidth(utf8)};
    // Rounded towards minus infinity, so that the odd column is always the right one.
    const std::int64_t left = spare >= 0 ? spare / 2 : -((-spare + 1) / 2);
    return WithText(picture, utf8, {static_cast<int>(left), (kHeight - kGlyphHeight) / 2}, black);
}

}  // namespace logo
