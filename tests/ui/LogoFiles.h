// The window tests' logo files, from a pixel rule: a thin forward to the shared builder
// (support/LogoFiles.h), which the other suites use with pictures.
#pragma once

#include <cstdint>
#include <functional>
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

}  // namespace logo_files
