// The logo picture: 72 x 14 pixels, black or white, x from the left and y from the top.
#pragma once

#include <bitset>

namespace logo {

inline constexpr int kWidth = 72;
inline constexpr int kHeight = 14;
inline constexpr int kPixelCount = kWidth * kHeight;  // 1008

// A surface the readers draw on, one pixel at a time; the window's preview implements it.
class PreviewSurface {
public:
    virtual ~PreviewSurface() = default;
    virtual void SetPixel(int x, int y, bool black) = 0;
};

// A plain in-memory picture, for tools and tests.
class Picture : public PreviewSurface {
public:
    void SetPixel(int x, int y, bool black) override { bits_[y * kWidth + x] = black; }
    bool IsBlack(int x, int y) const { return bits_[y * kWidth + x]; }
    // Compares the pixels only (a defaulted == would need one on the abstract base).
    bool operator==(const Picture& other) const { return bits_ == other.bits_; }

private:
    std::bitset<kPixelCount> bits_;
};

}  // namespace logo
