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
    // Takes the picture away: the surface shows nothing, as before the first pixel.
    virtual void Clear() = 0;
};

// A plain in-memory picture, all white until drawn; for the reader's result, tools and tests.
class Picture : public PreviewSurface {
public:
    void SetPixel(int x, int y, bool black) override { bits_[y * kWidth + x] = black; }
    void Clear() override { bits_.reset(); }
    bool IsBlack(int x, int y) const { return bits_[y * kWidth + x]; }
    // Compares the pixels only (a defaulted == would need one on the abstract base).
    bool operator==(const Picture& other) const { return bits_ == other.bits_; }

    // Paints all 1008 pixels onto `surface`, so that it replaces the previous picture whole.
    void DrawOn(PreviewSurface& surface) const {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                surface.SetPixel(x, y, IsBlack(x, y));
    }

private:
    std::bitset<kPixelCount> bits_;
};

}  // namespace logo
