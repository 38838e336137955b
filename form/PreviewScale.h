// How a preview draws the 72 x 14 logo in its control: enlarged by the largest whole factor
// that fits (at least 1), every logo pixel a square of that many device pixels, never smoothed,
// and centred. Both windows draw their previews by it, at every resolution.
#pragma once

#include <algorithm>

#include "logo/Picture.h"

namespace form {

struct PreviewPlace {
    int left;
    int top;
    int factor;  // device pixels per logo pixel, each way
};

// The logo's place in a control of `width` x `height` device pixels.
constexpr PreviewPlace PlacePreview(int width, int height) {
    const int factor = std::max(1, std::min(width / logo::kWidth, height / logo::kHeight));
    return {(width - factor * logo::kWidth) / 2, (height - factor * logo::kHeight) / 2, factor};
}

}  // namespace form
