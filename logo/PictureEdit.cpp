#include "logo/PictureEdit.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace logo {

namespace {

// How far from the origin a line's end may lie before it is moved nearer: with ends within
// 2^29, the products below stay far inside 64 bits.
constexpr std::int64_t kFarthest = std::int64_t{1} << 29;

std::int64_t Near(int v) {
    return std::clamp<std::int64_t>(v, -kFarthest, kFarthest);
}

// a / b rounded towards minus infinity, for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool Inside(std::int64_t x, std::int64_t y) {
    return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
}

// v modulo n, in 0..n-1 whatever v's sign.
int Wrapped(std::int64_t v, int n) {
    return static_cast<int>(((v % n) + n) % n);
}

}  // namespace

Picture WithLine(Picture picture, Point from, Point to, bool black) {
    std::int64_t x0 = Near(from.x), y0 = Near(from.y);
    std::int64_t x1 = Near(to.x), y1 = Near(to.y);
    // Walked along the longer axis ("major"), one pixel per step, from its smaller end, so that
    // the ends' order does not matter; the other coordinate is the line's, rounded.
    const bool wide = (x1 > x0 ? x1 - x0 : x0 - x1) >= (y1 > y0 ? y1 - y0 : y0 - y1);
    if (!wide) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const std::int64_t limit = wide ? kWidth : kHeight;
    const std::int64_t major = x1 - x0;
    const std::int64_t minor = y1 - y0;
    for (std::int64_t m = std::max<std::int64_t>(x0, 0); m <= std::min(x1, limit - 1); ++m) {
        // y0 + (m - x0) * minor / major, rounded to nearest, a half up.
        const std::int64_t n =
            major == 0 ? y0 : y0 + FloorDiv(2 * (m - x0) * minor + major, 2 * major);
        const std::int64_t x = wide ? m : n;
        const std::int64_t y = wide ? n : m;
        if (Inside(x, y))
            picture.SetPixel(static_cast<int>(x), static_cast<int>(y), black);
    }
    return picture;
}

Picture WithRectangle(Picture picture, Point corner, Point opposite, bool black, bool filled) {
    const int left = std::min(corner.x, opposite.x), right = std::max(corner.x, opposite.x);
    const int top = std::min(corner.y, opposite.y), bottom = std::max(corner.y, opposite.y);
    for (int y = std::max(top, 0); y <= std::min(bottom, kHeight - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, kWidth - 1); ++x)
            if (filled || x == left || x == right || y == top || y == bottom)
                picture.SetPixel(x, y, black);
    return picture;
}

Picture FloodFilled(Picture picture, Point at, bool black) {
    if (!Inside(at.x, at.y))
        return picture;
    const bool region = picture.IsBlack(at.x, at.y);
    if (region == black)
        return picture;
    // Each pixel is painted as it is found, so none is found twice: at most 1008 on the stack.
    std::vector<Point> found{at};
    picture.SetPixel(at.x, at.y, black);
    while (!found.empty()) {
        const Point p = found.back();
        found.pop_back();
        for (const Point next :
             {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y - 1}, Point{p.x, p.y + 1}}) {
            if (Inside(next.x, next.y) && picture.IsBlack(next.x, next.y) == region) {
                picture.SetPixel(next.x, next.y, black);
                found.push_back(next);
            }
        }
    }
    return picture;
}

Picture Inverted(Picture picture) {
    for (int y = 0; y < kHeight; ++y)
        for (std::uint8_t& byte : picture.RowBits(y))
            byte = static_cast<std::uint8_t>(~byte);
    return picture;
}

Picture Shifted(Picture picture, int dx, int dy, bool wrap) {
    Picture shifted;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::int64_t fromX = std::int64_t{x} - dx;
            std::int64_t fromY = std::int64_t{y} - dy;
            if (wrap) {
                fromX = Wrapped(fromX, kWidth);
                fromY = Wrapped(fromY, kHeight);
            } else if (!Inside(fromX, fromY)) {
                continue;  // uncovered: stays white
            }
            shifted.SetPixel(x, y,
                             picture.IsBlack(static_cast<int>(fromX), static_cast<int>(fromY)));
        }
    }
    return shifted;
}

Picture FlippedLeftRight(Picture picture) {
    Picture flipped;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            flipped.SetPixel(kWidth - 1 - x, y, picture.IsBlack(x, y));
    return flipped;
}

Picture FlippedUpDown(Picture picture) {
    Picture flipped;
    for (int y = 0; y < kHeight; ++y)
        std::ranges::copy(picture.RowBits(y), flipped.RowBits(kHeight - 1 - y).begin());
    return flipped;
}

}  // namespace logo
