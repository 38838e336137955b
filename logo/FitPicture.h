// Any picture made into the 72 x 14 logo: scaled to fit keeping its aspect, centred on white,
// and turned into black and white by a threshold (Otsu's, chosen from the picture, unless one
// is given), optionally dithered and inverted.
#pragma once

#include <cstdint>
#include <optional>

#include "logo/Picture.h"
#include "platform/PictureDecoder.h"

namespace logo {

struct FitOptions {
    // Grey levels below the threshold are black (0..256; 256 makes everything black). Nothing:
    // Otsu's threshold of the picture.
    std::optional<int> threshold;
    bool dither = false;  // Floyd-Steinberg error diffusion instead of a plain threshold
    bool invert = false;  // black and white swapped after the rest

    bool operator==(const FitOptions&) const = default;
};

// A picture scaled into 72 x 14, and the rectangle it fills there.
struct FittedGrey {
    platform::GreyPicture grey;  // 72 x 14, the margins white
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The picture scaled into 72 x 14: the largest size that fits with its aspect kept, each logo
// pixel the average of the picture's area it covers; centred, the margins white. A picture of
// 72 x 14 keeps its pixels, and one twice that size gives the same grey values.
FittedGrey FitGrey(const platform::GreyPicture& picture);

// Otsu's threshold of the grey values inside the fitted rectangle: the level that best
// separates dark from light (values below it are black). A picture of one grey level gives 128.
int OtsuThreshold(const FittedGrey& fitted);

// The fitted logo.
Picture FitPicture(const platform::GreyPicture& picture, const FitOptions& options);

}  // namespace logo
