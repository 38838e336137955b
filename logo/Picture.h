// The logo picture: 72 x 14 pixels, black or white, x from the left and y from the top.
#pragma once

#include <bitset>

namespace logo {

inline constexpr int kWidth = 72;
inline constexpr int kHeight = 14;
inline constexpr int kPixelCount = kWidth * kHeight;  // 1008

// An in-memory picture, all white until drawn: what the readers make and the writers take.
class Picture {
public:
    void SetPixel(int x, int y, bool black) { bits_[y * kWidth + x] = black; }
    void Clear() { bits_.reset(); }
    bool IsBlack(int x, int y) const { return bits_[y * kWidth + x]; }
    bool operator==(const Picture& other) const = default;

private:
    std::bitset<kPixelCount> bits_;
};

}  // namespace logo
