// Logo files built in code for the window tests: group graphics, operator logos and bitmaps
// of a chosen size, each from a pixel rule.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

using PixelRule = std::function<bool(int x, int y)>;  // true: black

namespace logo_files {

constexpr int kWidth = 72;
constexpr int kHeight = 14;

inline std::vector<std::uint8_t> PixelCharacters(const PixelRule& black) {
    std::vector<std::uint8_t> characters;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            characters.push_back(black(x, y) ? '1' : '0');
        }
    }
    return characters;
}

// A group graphic: a 16-byte header, then the pixel characters.
inline std::vector<std::uint8_t> GroupGraphic(const PixelRule& black) {
    std::vector<std::uint8_t> bytes(16, 0);
    const std::vector<std::uint8_t> pixels = PixelCharacters(black);
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// An operator logo: MCC and MNC in a 20-byte header, then the pixel characters.
inline std::vector<std::uint8_t> OperatorLogo(const PixelRule& black, std::uint16_t mcc,
                                              std::uint16_t mnc) {
    std::vector<std::uint8_t> bytes(20, 0);
    bytes[6] = mcc & 0xFF;
    bytes[7] = mcc >> 8;
    bytes[8] = mnc & 0xFF;
    bytes[9] = mnc >> 8;
    const std::vector<std::uint8_t> pixels = PixelCharacters(black);
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// A one-bit Windows bitmap: file header, information header, two colours (black, white),
// rows bottom-up padded to four bytes; a set bit is white.
inline std::vector<std::uint8_t> Bitmap(int width, int height, const PixelRule& black) {
    const int rowBytes = ((width + 31) / 32) * 4;
    std::vector<std::uint8_t> bytes(62, 0);
    auto put16 = [&](std::size_t at, unsigned v) {
        bytes[at] = v & 0xFF;
        bytes[at + 1] = (v >> 8) & 0xFF;
    };
    auto put32 = [&](std::size_t at, unsigned v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<unsigned>(62 + rowBytes * height));
    put32(10, 62);
    put32(14, 40);
    put32(18, static_cast<unsigned>(width));
    put32(22, static_cast<unsigned>(height));
    put16(26, 1);
    put16(28, 1);
    put32(58, 0x00FFFFFF);  // colour 1: white
    for (int row = height - 1; row >= 0; --row) {
        std::vector<std::uint8_t> line(static_cast<std::size_t>(rowBytes), 0);
        for (int x = 0; x < width; ++x) {
            if (!black(x, row)) {
                line[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    return bytes;
}

}  // namespace logo_files
