#include "logo/FitPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace logo {

namespace {

constexpr int kWhite = 255;
constexpr int kMiddleThreshold = 128;

// How much of the source interval [s, s + 1) lies in the destination cell d, in units where one
// source pixel is `cells` long and one destination cell `length` long (both spans are laid on a
// common scale of length * cells).
std::int64_t Overlap(std::int64_t s, std::int64_t d, std::int64_t length, std::int64_t cells) {
    const std::int64_t from = std::max(s * cells, d * length);
    const std::int64_t to = std::min((s + 1) * cells, (d + 1) * length);
    return std::max<std::int64_t>(0, to - from);
}

}  // namespace

FittedGrey FitGrey(const platform::GreyPicture& picture) {
    FittedGrey fitted;
    fitted.grey.width = kWidth;
    fitted.grey.height = kHeight;
    fitted.grey.pixels.assign(std::size_t(kPixelCount), kWhite);
    const std::int64_t w = picture.width;
    const std::int64_t h = picture.height;
    if (w <= 0 || h <= 0)
        return fitted;
    // The wider side decides: w / h against 72 / 14, compared in whole numbers.
    std::int64_t fitW = kWidth;
    std::int64_t fitH = kHeight;
    if (w * kHeight > h * kWidth)
        fitH = std::max<std::int64_t>(1, (h * kWidth * 2 + w) / (2 * w));  // rounded
    else
        fitW = std::max<std::int64_t>(1, (w * kHeight * 2 + h) / (2 * h));
    fitted.width = static_cast<int>(fitW);
    fitted.height = static_cast<int>(fitH);
    fitted.left = static_cast<int>((kWidth - fitW) / 2);
    fitted.top = static_cast<int>((kHeight - fitH) / 2);

    // Destination cell (dx, dy) covers source columns [dx * w / fitW, (dx + 1) * w / fitW) and
    // the rows likewise; each source pixel weighs by the part of it inside.
    for (std::int64_t dy = 0; dy < fitH; ++dy) {
        const std::int64_t firstRow = dy * h / fitH;
        const std::int64_t lastRow = std::min(h - 1, ((dy + 1) * h - 1) / fitH);
        for (std::int64_t dx = 0; dx < fitW; ++dx) {
            const std::int64_t firstColumn = dx * w / fitW;
            const std::int64_t lastColumn = std::min(w - 1, ((dx + 1) * w - 1) / fitW);
            std::int64_t sum = 0;
            std::int64_t weights = 0;
            for (std::int64_t sy = firstRow; sy <= lastRow; ++sy) {
                const std::int64_t wy = Overlap(sy, dy, h, fitH);
                for (std::int64_t sx = firstColumn; sx <= lastColumn; ++sx) {
                    const std::int64_t weight = wy * Overlap(sx, dx, w, fitW);
                    sum += weight * picture.At(int(sx), int(sy));
                    weights += weight;
                }
            }
            const auto value = static_cast<std::uint8_t>((sum * 2 + weights) / (2 * weights));
            fitted.grey.pixels[std::size_t((fitted.top + dy) * kWidth + fitted.left + dx)] = value;
        }
    }
    return fitted;
}

int OtsuThreshold(const FittedGrey& fitted) {
    std::array<std::int64_t, 256> histogram{};
    for (int y = fitted.top; y < fitted.top + fitted.height; ++y)
        for (int x = fitted.left; x < fitted.left + fitted.width; ++x)
            ++histogram[fitted.grey.At(x, y)];
    std::int64_t total = 0;
    double sumAll = 0;
    for (int level = 0; level < 256; ++level) {
        total += histogram[std::size_t(level)];
        sumAll += double(level) * double(histogram[std::size_t(level)]);
    }
    // Class "dark" holds the levels up to t. Of several levels that separate equally well (two
    // colours far apart), the middle one is taken.
    double best = 0;
    int firstBest = -1;
    int lastBest = -1;
    std::int64_t dark = 0;
    double sumDark = 0;
    for (int t = 0; t < 255; ++t) {
        dark += histogram[std::size_t(t)];
        sumDark += double(t) * double(histogram[std::size_t(t)]);
        const std::int64_t light = total - dark;
        if (dark == 0 || light == 0)
            continue;
        const double meanDark = sumDark / double(dark);
        const double meanLight = (sumAll - sumDark) / double(light);
        const double between =
            double(dark) * double(light) * (meanDark - meanLight) * (meanDark - meanLight);
        if (between > best * (1 + 1e-12)) {
            best = between;
            firstBest = lastBest = t;
        } else if (firstBest >= 0 && between >= best * (1 - 1e-12)) {
            lastBest = t;
        }
    }
    if (firstBest < 0)
        return kMiddleThreshold;
    return (firstBest + lastBest) / 2 + 1;
}

Picture FitPicture(const platform::GreyPicture& picture, const FitOptions& options) {
    const FittedGrey fitted = FitGrey(picture);
    const int threshold = options.threshold.value_or(OtsuThreshold(fitted));
    Picture logo;
    if (!options.dither) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                logo.SetPixel(x, y, (fitted.grey.At(x, y) < threshold) != options.invert);
        return logo;
    }
    // Floyd-Steinberg inside the fitted rectangle: each pixel's error goes 7/16 right, 3/16
    // below left, 5/16 below and 1/16 below right. The margins stay white.
    std::vector<int> values(fitted.grey.pixels.begin(), fitted.grey.pixels.end());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= fitted.left && x < fitted.left + fitted.width &&
                                y >= fitted.top && y < fitted.top + fitted.height;
            int& value = values[std::size_t(y * kWidth + x)];
            const bool black = value < threshold;
            logo.SetPixel(x, y, black != options.invert);
            if (!inside)
                continue;
            const int error = value - (black ? 0 : kWhite);
            auto spread = [&](int dx, int dy, int sixteenths) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < fitted.left || nx >= fitted.left + fitted.width ||
                    ny >= fitted.top + fitted.height)
                    return;
                values[std::size_t(ny * kWidth + nx)] += error * sixteenths / 16;
            };
            spread(1, 0, 7);
            spread(-1, 1, 3);
            spread(0, 1, 5);
            spread(1, 1, 1);
        }
    }
    return logo;
}

}  // namespace logo
