// The packed-bit Nokia picture files: Nokia Logo Manager (.nlm), the over-the-air bitmap of
// Smart Messaging (.otb) and the WAP bitmap (.wbmp). Each holds a header with the picture's
// size and then its rows, top row first, eight pixels a byte with the leftmost pixel in the
// top bit, every row starting on a new byte. The readers and writers take their offsets and
// sizes from here; the character files (.ngg, .nol) and the bitmap are in LogoLayout.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "logo/Picture.h"

namespace logo {

// Bytes of one packed 72-pixel row, and of the whole 72 x 14 picture.
namespace packed {
inline constexpr std::size_t kRowBytes = (kWidth + 7) / 8;        // 9
inline constexpr std::size_t kPictureSize = kRowBytes * kHeight;  // 126
}  // namespace packed

// Nokia Logo Manager (.nlm); a set bit is black
// | offset | size | field                                                  |
// |      0 |    4 | "NLM "                                                 |
// |      4 |    1 | version: 1                                             |
// |      5 |    1 | logo type: 0 operator, 1 caller group, 2 start-up,     |
// |        |      | 3 picture message                                      |
// |      6 |    1 | frames behind the first: 0                             |
// |      7 |    1 | width                                                  |
// |      8 |    1 | height                                                 |
// |      9 |    1 | bits per pixel: 1                                      |
// |     10 |  126 | the rows of a 72 x 14 picture                          |
namespace nlm {
inline constexpr std::string_view kSignature = "NLM ";
inline constexpr std::size_t kVersionOffset = 4;
inline constexpr std::size_t kTypeOffset = 5;
inline constexpr std::size_t kFramesOffset = 6;
inline constexpr std::size_t kWidthOffset = 7;
inline constexpr std::size_t kHeightOffset = 8;
inline constexpr std::size_t kDepthOffset = 9;
inline constexpr std::size_t kHeaderSize = 10;
inline constexpr std::size_t kFileSize = kHeaderSize + packed::kPictureSize;  // 136

inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::uint8_t kOperatorType = 0;
inline constexpr std::uint8_t kCallerGroupType = 1;
inline constexpr std::uint8_t kDepth = 1;
}  // namespace nlm

// Over-the-air bitmap (.otb); a set bit is black
// | offset | size | field                                                  |
// |      0 |    1 | info field: 0; bit 4 set means 16-bit width and height |
// |      1 |    1 | width                                                  |
// |      2 |    1 | height                                                 |
// |      3 |    1 | bits per pixel: 1                                      |
// |      4 |  126 | the rows of a 72 x 14 picture                          |
namespace otb {
inline constexpr std::size_t kInfoOffset = 0;
inline constexpr std::uint8_t kWideSizes = 0x10;
inline constexpr std::size_t kWidthOffset = 1;
inline constexpr std::size_t kHeaderSize = 4;                                 // with one-byte sizes
inline constexpr std::size_t kFileSize = kHeaderSize + packed::kPictureSize;  // 130
inline constexpr std::uint8_t kDepth = 1;
}  // namespace otb

// WAP bitmap (.wbmp), type 0; a set bit is WHITE, a clear bit black
// | offset | size | field                                                  |
// |      0 |  1.. | type: 0, a multi-byte integer                          |
// |        |    1 | fixed header: 0 (no extension headers)                 |
// |        |  1.. | width, a multi-byte integer                            |
// |        |  1.. | height, a multi-byte integer                           |
// |        |  126 | the rows of a 72 x 14 picture                          |
// A multi-byte integer keeps seven bits a byte, the most significant first; every byte but
// the last has its top bit set (72 is the one byte 0x48).
namespace wbmp {
inline constexpr std::uint32_t kType = 0;
inline constexpr std::uint8_t kFixedHeader = 0;
inline constexpr std::uint8_t kMoreBytes = 0x80;
inline constexpr std::uint8_t kValueBits = 0x7F;
// A value of more bytes than this does not fit 32 bits: the file is broken.
inline constexpr std::size_t kLongestInteger = 5;
inline constexpr std::size_t kHeaderSize = 4;  // type, fixed header, width 72, height 14
inline constexpr std::size_t kFileSize = kHeaderSize + packed::kPictureSize;  // 130
}  // namespace wbmp

}  // namespace logo
