// The window tests' logo files, from a pixel rule: a thin forward to the shared builder
// (support/LogoFiles.h), which the other suites use with pictures.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "support/LogoFiles.h"

using PixelRule = std::function<bool(int x, int y)>;  // true: black

namespace logo_files {

constexpr int kWidth = logo::kWidth;
constexpr int kHeight = logo::kHeight;

inline Bytes GroupGraphic(const PixelRule& black) {
    return GroupGraphicFile(Draw(black));
}

inline Bytes OperatorLogo(const PixelRule& black, std::uint16_t mcc, std::uint16_t mnc) {
    return OperatorLogoFile(Draw(black), mcc, mnc);
}

// A one-bit bitmap of the given size; pixels beyond 72 x 14 are white.
inline Bytes Bitmap(int width, int height, const PixelRule& black) {
    return BitmapFile(Draw(black), {.width = width, .height = height});
}

// A 72 x 14 x 1 bitmap cut short at 200 bytes, inside its rows: refused with "Invalid file :
// NAME has 200 bytes. Needed : 230 bytes". (A bitmap of another size is a picture now, fitted.)
inline Bytes CutBitmap(const PixelRule& black) {
    return Truncated(BitmapFile(Draw(black)), 200);
}

// "Brivelink" in a small bold pixel face, for the screenshot's logo.
constexpr std::array<std::string_view, 8> kBrivelinkRows = {
    "#####........##...............##.##........##...",
    "##..##........................##...........##...",
    "##..##.#####.##.##..##..####..##.##.#####..##.##",
    "#####..###...##.##..##.##..##.##.##.###.##.####.",
    "##..##.##....##.##..##.######.##.##.##..##.###..",
    "##..##.##....##..####..##.....##.##.##..##.####.",
    "##..##.##....##..####..##..##.##.##.##..##.##.##",
    "#####..##....##...##....####..##.##.##..##.##.##",
};

// The README's screenshots' logo, in both windows: an operator logo of Telia's network (MCC 244,
// MNC 91) showing that text.
inline Bytes BrivelinkLogo() {
    constexpr int kTextWidth = 48;
    constexpr int kLeft = (kWidth - kTextWidth) / 2;
    constexpr int kTop = (kHeight - static_cast<int>(kBrivelinkRows.size())) / 2;
    return OperatorLogo(
        [](int x, int y) {
            const int row = y - kTop;
            const int column = x - kLeft;
            return row >= 0 && row < static_cast<int>(kBrivelinkRows.size()) && column >= 0 &&
                   column < kTextWidth && kBrivelinkRows[row][column] == '#';
        },
        244, 91);
}

}  // namespace logo_files
