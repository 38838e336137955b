// The logo picture: 72 x 14 pixels, black or white, x from the left and y from the top.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace logo {

inline constexpr int kWidth = 72;
inline constexpr int kHeight = 14;
inline constexpr int kPixelCount = kWidth * kHeight;  // 1008

// An in-memory picture, all white until drawn: what the readers make and the writers take.
// It is kept as the logo formats keep it, row by row, eight pixels a byte, so that a reader or
// a writer of a packed format copies whole rows.
class Picture {
public:
    static constexpr int kRowBytes = kWidth / 8;  // 9: a row fills its bytes exactly
    // Row y's bytes: pixel x is bit 7 - x % 8 of byte x / 8 (leftmost in the top bit); a set
    // bit is black.
    using Row = std::span<std::uint8_t, kRowBytes>;
    using ConstRow = std::span<const std::uint8_t, kRowBytes>;

    void SetPixel(int x, int y, bool black) {
        std::uint8_t& byte = rows_[Index(x, y)];
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
        byte = static_cast<std::uint8_t>(black ? byte | bit : byte & ~bit);
    }
    bool IsBlack(int x, int y) const { return (rows_[Index(x, y)] >> (7 - x % 8)) & 1; }
    Row RowBits(int y) { return Row(rows_.data() + y * kRowBytes, kRowBytes); }
    ConstRow RowBits(int y) const { return ConstRow(rows_.data() + y * kRowBytes, kRowBytes); }
    bool operator==(const Picture& other) const = default;

private:
    static int Index(int x, int y) { return y * kRowBytes + x / 8; }

    std::array<std::uint8_t, kHeight * kRowBytes> rows_{};
};

}  // namespace logo
