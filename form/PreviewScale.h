// How a preview draws the 72 x 14 logo in its control: enlarged by the largest whole factor
// that fits (at least 1), every logo pixel a square of that many device pixels, never smoothed,
// and centred. Both windows draw their previews by it, at every resolution.
#pragma once

#include <algorithm>

#include "logo/Picture.h"
#include "logo/PictureEdit.h"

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

// The logo pixel under the device pixel (x, y) of a control where the logo lies at `place`;
// outside the picture for a point beside it.
constexpr logo::Point PixelAt(const PreviewPlace& place, int x, int y) {
    const auto down = [](int value, int factor) {
        return value >= 0 ? value / factor : -((-value + factor - 1) / factor);
    };
    return {down(x - place.left, place.factor), down(y - place.top, place.factor)};
}

}  // namespace form
