// Where everything lies in the files the program reads and writes: the three logo files and the
// logo database. The reader, the database writer and the command line's `show` all take their
// offsets and sizes from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "logo/Picture.h"

namespace logo {

// Little-endian words of the logo files. The caller makes sure the bytes are there.
inline unsigned WordLe(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return bytes[offset] | unsigned(bytes[offset + 1]) << 8;
}

inline std::uint32_t DWordLe(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return WordLe(bytes, offset) | std::uint32_t(WordLe(bytes, offset + 2)) << 16;
}

// Big-endian words of the logo database. The caller makes sure the bytes are there.
inline unsigned WordBe(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return unsigned(bytes[offset]) << 8 | bytes[offset + 1];
}

inline std::uint32_t DWordBe(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t(WordBe(bytes, offset)) << 16 | WordBe(bytes, offset + 2);
}

// The pixel characters of a group graphic or an operator logo: 1008 bytes, row by row from
// the top, 72 a row; "1" is black, every other byte white.
namespace pixel_characters {
inline constexpr std::uint8_t kBlack = '1';
inline constexpr std::size_t kSize = kPixelCount;  // 1008
}  // namespace pixel_characters

// The header the writer gives group graphics and operator logos, as phone tools write it
// (the reader does not look at it), 16-bit little-endian words:
// | offset | size | field                                                  |
// |      0 |    4 | "NGG" or "NOL" and a zero byte                         |
// |      4 |    2 | 1                                                      |
// |      6 |    4 | (operator logo only) MCC, MNC                          |
// |        |    2 | width: 72                                              |
// |        |    2 | height: 14                                             |
// |        |    2 | 1                                                      |
// |        |    2 | bits per pixel: 1                                      |
// |        |    2 | 0                                                      |
namespace character_header {
inline constexpr std::string_view kGroupGraphicSignature{"NGG\0", 4};
inline constexpr std::string_view kOperatorLogoSignature{"NOL\0", 4};
inline constexpr std::uint16_t kOne = 1;
}  // namespace character_header

// Group graphic (.ngg), 1024 bytes
// | offset | size | field                                                  |
// |      0 |   16 | header, not interpreted                                |
// |     16 | 1008 | pixel characters                                       |
namespace ngg {
inline constexpr std::size_t kPixelsOffset = 16;
inline constexpr std::size_t kFileSize = kPixelsOffset + pixel_characters::kSize;  // 1024
static_assert(kFileSize == 1024);
}  // namespace ngg

// Operator logo (.nol), 1028 bytes
// | offset | size | field                                                  |
// |      0 |    6 | header, not interpreted                                |
// |      6 |    2 | MCC, mobile country code (LE)                          |
// |      8 |    2 | MNC, mobile network code (LE)                          |
// |     10 |   10 | header, not interpreted                                |
// |     20 | 1008 | pixel characters                                       |
namespace nol {
inline constexpr std::size_t kMccOffset = 6;
inline constexpr std::size_t kMncOffset = 8;
inline constexpr std::size_t kPixelsOffset = 20;
inline constexpr std::size_t kFileSize = kPixelsOffset + pixel_characters::kSize;  // 1028
static_assert(kFileSize == 1028);
}  // namespace nol

// Windows bitmap (.bmp) of 72 x 14 pixels and one bit a pixel, all integers little-endian
// | offset | size | field                                                  |
// |      0 |    2 | "BM", not checked                                      |
// |      2 |    4 | file size, not checked                                 |
// |     10 |    4 | pixel data offset: where the rows start                |
// |     14 |    4 | information header size (40, or more for newer ones)   |
// |     18 |    4 | width (signed): 72                                     |
// |     22 |    4 | height (signed): 14 (rows bottom-up) or -14 (top-down) |
// |     28 |    2 | bits per pixel: 1                                      |
// |     30 |    4 | compression: 0, none                                   |
// | 14 + n |    8 | colour table behind the information header of n bytes: |
// |        |      | two entries of blue, green, red, reserved; one black,  |
// |        |      | one white; a pixel's bit picks its entry               |
// | offset |  168 | 14 rows of 12 bytes: 9 bytes of pixels, 3 of fill;    |
// |        |      | the leftmost pixel in the top bit                      |
// The classic file is 230 bytes: rows at 62, behind a 40-byte information header.
namespace bmp {
inline constexpr std::size_t kPixelOffsetOffset = 10;
inline constexpr std::size_t kInfoSizeOffset = 14;
inline constexpr std::size_t kWidthOffset = 18;
inline constexpr std::size_t kHeightOffset = 22;
inline constexpr std::size_t kBitCountOffset = 28;  // bits per pixel
inline constexpr std::size_t kCompressionOffset = 30;

inline constexpr std::size_t kFileHeaderSize = 14;
inline constexpr std::size_t kSmallestInfoSize = 40;
inline constexpr std::size_t kHeaderSize = kFileHeaderSize + kSmallestInfoSize;  // 54
inline constexpr std::size_t kColourEntrySize = 4;  // blue, green, red, reserved
inline constexpr std::size_t kColourTableSize = 2 * kColourEntrySize;
inline constexpr std::size_t kClassicRowsOffset = kHeaderSize + kColourTableSize;  // 62

inline constexpr std::int32_t kRequiredWidth = 72;
inline constexpr std::int32_t kRequiredHeight = 14;  // or -14, the rows top-down
inline constexpr unsigned kRequiredBitCount = 1;
inline constexpr std::uint32_t kNoCompression = 0;

inline constexpr std::size_t kPixelBytesPerRow = kWidth / 8;   // 9
inline constexpr std::size_t kRowBytes = 12;                   // rounded up to four bytes
inline constexpr std::size_t kRowsSize = kRowBytes * kHeight;  // 168
inline constexpr std::size_t kClassicFileSize = kClassicRowsOffset + kRowsSize;  // 230

// The reader looks at no more than this many bytes of a bitmap. No tool puts more than a
// newer header and a full colour table (some 1200 bytes) before the rows of so small a picture.
inline constexpr std::size_t kReadLimit = 4096;
}  // namespace bmp

// The logo database (.pdb), 278 bytes, all integers big-endian:
//
// Database header (78 bytes)
// | offset | size | field                 | value                                   |
// |      0 |   32 | database name         | zero-terminated, the rest zero          |
// |     32 |    2 | attributes            | 0                                       |
// |     34 |    2 | version               | 0                                       |
// |     36 |    4 | creation date         | seconds since 1904-01-01, local time    |
// |     40 |    4 | modification date     | the creation date                       |
// |     44 |    4 | last backup date      | 0                                       |
// |     48 |    4 | modification number   | 0                                       |
// |     52 |    4 | application info ID   | 0                                       |
// |     56 |    4 | sort info ID          | 0                                       |
// |     60 |    4 | type                  | "Icon"                                  |
// |     64 |    4 | creator               | "Sorv"                                  |
// |     68 |    4 | unique ID seed        | 0                                       |
// |     72 |    4 | next record list ID   | 0                                       |
// |     76 |    2 | number of records     | 1                                       |
//
// Record entry (8 bytes, file offset 78)
// | offset | size | field                 | value                                   |
// |     78 |    4 | record data offset    | 86                                      |
// |     82 |    1 | record attributes     | 0                                       |
// |     83 |    3 | unique ID             | 0                                       |
//
// Logo record (192 bytes, file offset 86; offsets within the record)
// | offset | size | field                 | value                                   |
// |      0 |    1 | operator flag         | 1 for an operator logo, else 0          |
// |      1 |    1 | (zero)                | 0                                       |
// |      2 |    2 | MCC                   | operator logo's MCC, else 0             |
// |      4 |    1 | MNC                   | operator logo's MNC (<= 255), else 0    |
// |      5 |   31 | name                  | the database name again, zero-padded    |
// |     36 |    2 | width                 | 72       \                              |
// |     38 |    2 | height                | 14        | Palm OS BitmapType,         |
// |     40 |    2 | row bytes             | 10        | version 0, one bit a pixel  |
// |     42 |   10 | flags, pixel size,    | 0        /                              |
// |        |      | version, next depth,  |                                         |
// |        |      | reserved              |                                         |
// |     52 |  140 | bits                  | 14 rows of 10 bytes, top row first;     |
// |        |      |                       | MSB leftmost, set = black, byte 10 = 0  |
namespace pdb {

namespace header {
inline constexpr std::size_t kNameSize = 32;
inline constexpr std::size_t kCreationDateOffset = 36;
inline constexpr std::size_t kModificationDateOffset = 40;
inline constexpr std::size_t kTypeOffset = 60;
inline constexpr std::size_t kCreatorOffset = 64;
inline constexpr std::size_t kRecordCountOffset = 76;
inline constexpr std::size_t kSize = 78;
inline constexpr std::string_view kType = "Icon";
inline constexpr std::string_view kCreator = "Sorv";
inline constexpr std::uint16_t kRecordCount = 1;
}  // namespace header

namespace entry {
inline constexpr std::size_t kSize = 8;
inline constexpr std::size_t kDataOffsetOffset = header::kSize;  // 78: where the record starts
inline constexpr std::uint32_t kRecordOffset = header::kSize + kSize;  // 86
}  // namespace entry

namespace record {
inline constexpr std::size_t kOperatorFlagOffset = 0;
inline constexpr std::size_t kMccOffset = 2;
inline constexpr std::size_t kMncOffset = 4;
inline constexpr std::size_t kNameOffset = 5;
inline constexpr std::size_t kNameSize = 31;
inline constexpr std::uint16_t kWidth = 72;
inline constexpr std::uint16_t kHeight = 14;
inline constexpr std::uint16_t kRowBytes = 10;  // 9 bytes of pixels, padded to an even count
inline constexpr std::size_t kWidthOffset = 36;
inline constexpr std::size_t kHeightOffset = 38;
inline constexpr std::size_t kRowBytesOffset = 40;
inline constexpr std::size_t kFlagsOffset = 42;
inline constexpr std::size_t kPixelSizeOffset = 44;   // 0 or 1: one bit a pixel
inline constexpr unsigned kCompressedFlag = 0x8000;   // the bits are compressed
inline constexpr std::size_t kBitmapHeaderSize = 16;  // width .. reserved, record offset 36
inline constexpr std::size_t kBitsOffset = kNameOffset + kNameSize + kBitmapHeaderSize;  // 52
inline constexpr std::size_t kBitsSize = kRowBytes * kHeight;                            // 140
inline constexpr std::size_t kSize = kBitsOffset + kBitsSize;                            // 192
static_assert(kSize == 192);
}  // namespace record

inline constexpr std::size_t kFileSize = header::kSize + entry::kSize + record::kSize;
static_assert(kFileSize == 278);

// The reader looks at no more than this many bytes of a database: enough for a logo database
// with a gap before its record, and so much that a file this long is no logo database.
inline constexpr std::size_t kReadLimit = 4096;

}  // namespace pdb

}  // namespace logo
