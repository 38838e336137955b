// Logo files and the databases expected from them, built in code for every test suite: group
// graphics, operator logos and bitmaps from a picture, and the 278-byte database a picture must
// give. Everything here is assembled byte by byte, apart from the program's reader and writer,
// so that a slip in them cannot hide in a shared table.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "logo/Picture.h"

namespace logo_files {

using Bytes = std::vector<std::uint8_t>;

// ---- Pictures ----

// A picture whose pixel (x, y) is black where `black(x, y)` holds.
inline logo::Picture Draw(const std::function<bool(int x, int y)>& black) {
    logo::Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            p.SetPixel(x, y, black(x, y));
    return p;
}

inline logo::Picture Solid(bool black) {
    return Draw([black](int, int) { return black; });
}

// The picture with black and white swapped.
inline logo::Picture Negative(const logo::Picture& p) {
    return Draw([&p](int x, int y) { return !p.IsBlack(x, y); });
}

// A few black pixels where bit order and row order show: (0,0) and (7,0) at both ends of the
// first byte, (8,1) at the start of the second byte, (35,6) inside, and the last two pixels
// (70,13) and (71,13).
inline logo::Picture Sparse() {
    return Draw([](int x, int y) {
        return (y == 0 && (x == 0 || x == 7)) || (y == 1 && x == 8) || (y == 6 && x == 35) ||
               (y == 13 && x >= 70);
    });
}

// An irregular picture with no symmetry, so that a swapped axis or a mirrored row shows.
inline logo::Picture Irregular() {
    return Draw([](int x, int y) { return (x * 7 + y * 13 + x * y) % 5 < 2 || x == 71 - y; });
}

// A picture drawn as text: 14 rows of 72 characters, '#' black, anything else white.
using TextPicture = std::array<std::string_view, logo::kHeight>;

inline logo::Picture FromText(const TextPicture& rows) {
    for (std::string_view row : rows)
        if (row.size() != logo::kWidth)
            throw std::logic_error("a text picture row is not 72 characters");
    return Draw([&](int x, int y) { return rows[y][x] == '#'; });
}

// A frame, "PALM" and a diagonal: no row or column is like its mirror image.
inline constexpr TextPicture kPalmRows = {
    "########################################################################",
    "#.........................................#.............................",
    "#...........................................#...........................",
    "#...####....###...#......#...#................#.........................",
    "#...#...#..#...#..#......##.##..................#.......................",
    "#...#...#..#...#..#......#.#.#....................#.....................",
    "#...####...#####..#......#.#.#......................#...................",
    "#...#......#...#..#......#...#........................#.................",
    "#...#......#...#..#......#...#..........................#...............",
    "#...#......#...#..#####..#...#............................#.............",
    "#...........................................................#...........",
    "#.............................................................#.........",
    "#...............................................................#.......",
    "#.................................................................#....#",
};

inline logo::Picture Palm() {
    return FromText(kPalmRows);
}

// The picture as 14 lines of 72 characters, '#' black and '.' white, each ending in a newline:
// as `brivelink-cli show` prints it, and for failure messages.
inline std::string ShowText(const logo::Picture& p) {
    std::string s;
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x)
            s += p.IsBlack(x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

// ---- Logo files ----

inline void PutLe16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutLe32(Bytes& b, std::size_t at, std::uint32_t v) {
    PutLe16(b, at, static_cast<std::uint16_t>(v));
    PutLe16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// The 1008 pixel characters: "1" for black, "0" for white.
inline Bytes PixelCharacters(const logo::Picture& p) {
    Bytes out;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            out.push_back(p.IsBlack(x, y) ? '1' : '0');
    return out;
}

// A group graphic, 1024 bytes: a 16-byte header of the usual shape (not interpreted by the
// reader), then the pixel characters.
inline Bytes GroupGraphicFile(const logo::Picture& p) {
    Bytes b = {'N', 'G', 'G', 0, 1, 0, 72, 0, 14, 0, 1, 0, 0xF0, 3, 0, 0x31};
    const Bytes chars = PixelCharacters(p);
    b.insert(b.end(), chars.begin(), chars.end());
    return b;
}

// An operator logo, 1028 bytes: MCC and MNC as little-endian words at 6 and 8, pixel
// characters from 20.
inline Bytes OperatorLogoFile(const logo::Picture& p, std::uint16_t mcc, std::uint16_t mnc) {
    Bytes b = {'N', 'O', 'L', 0, 1, 0, 0, 0, 0, 0, 1, 0, 72, 0, 14, 0, 1, 0, 0x53, 0};
    PutLe16(b, 6, mcc);
    PutLe16(b, 8, mnc);
    const Bytes chars = PixelCharacters(p);
    b.insert(b.end(), chars.begin(), chars.end());
    return b;
}

// How a bitmap is made. The defaults give the classic 230-byte file: a 40-byte information
// header, the colour table black then white, 14 bottom-up rows from offset 62.
struct BitmapShape {
    std::int32_t width = 72;
    std::int32_t height = 14;  // negative: the rows top-down
    std::uint16_t bitCount = 1;
    std::uint32_t infoSize = 40;  // a newer header is longer; its extra fields stay zero
    std::uint32_t compression = 0;
    bool whiteFirst = false;  // colour table white then black: a set bit is black
    std::optional<std::array<std::uint32_t, 2>> colours = std::nullopt;  // 0xRRGGBB, as given
    std::uint32_t gap = 0;  // bytes between the colour table and the rows
    std::optional<std::uint32_t> claimedRowsOffset = std::nullopt;  // a pixel data offset that lies
    int scale = 1;  // each picture pixel drawn as scale x scale pixels
};

// A Windows bitmap of the shape, the picture in its pixels (pixels beyond 72 x 14 white).
inline Bytes BitmapFile(const logo::Picture& p, const BitmapShape& shape = {}) {
    const std::size_t rowBytes = ((std::size_t(shape.width) * shape.bitCount + 31) / 32) * 4;
    const int rows = std::abs(shape.height);
    const std::size_t rowsOffset = 14 + shape.infoSize + 8 + shape.gap;
    Bytes b(rowsOffset + rowBytes * rows, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLe32(b, 2, static_cast<std::uint32_t>(b.size()));
    PutLe32(b, 10, shape.claimedRowsOffset.value_or(static_cast<std::uint32_t>(rowsOffset)));
    PutLe32(b, 14, shape.infoSize);
    PutLe32(b, 18, static_cast<std::uint32_t>(shape.width));
    PutLe32(b, 22, static_cast<std::uint32_t>(shape.height));
    PutLe16(b, 26, 1);  // planes
    PutLe16(b, 28, shape.bitCount);
    PutLe32(b, 30, shape.compression);
    PutLe32(b, 34, static_cast<std::uint32_t>(rowBytes * rows));
    PutLe32(b, 46, 2);  // colours used
    const std::array<std::uint32_t, 2> colours =
        shape.colours.value_or(shape.whiteFirst ? std::array<std::uint32_t, 2>{0xFFFFFF, 0x000000}
                                                : std::array<std::uint32_t, 2>{0x000000, 0xFFFFFF});
    const std::size_t table = 14 + shape.infoSize;
    PutLe32(b, table, colours[0]);
    PutLe32(b, table + 4, colours[1]);
    if (shape.bitCount != 1)
        return b;
    for (int row = 0; row < rows; ++row) {
        const int y = shape.height < 0 ? row : rows - 1 - row;
        for (int x = 0; x < shape.width; ++x) {
            const int px = x / shape.scale;
            const int py = y / shape.scale;
            const bool black = px < logo::kWidth && py < logo::kHeight && p.IsBlack(px, py);
            if (black == shape.whiteFirst)
                b[rowsOffset + row * rowBytes + x / 8] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return b;
}

// A 72 x 14 24-bit Windows bitmap whose pixel (x, y) has the grey level grey(x, y) (red, green
// and blue alike), its rows bottom-up or top-down (a negative height).
inline Bytes GreyBitmapFile(const std::function<std::uint8_t(int x, int y)>& grey,
                            bool topDown = false) {
    constexpr std::size_t kRowBytes = logo::kWidth * 3;  // 216, a multiple of four
    constexpr std::size_t kRowsOffset = 54;
    Bytes b(kRowsOffset + kRowBytes * logo::kHeight, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLe32(b, 2, static_cast<std::uint32_t>(b.size()));
    PutLe32(b, 10, kRowsOffset);
    PutLe32(b, 14, 40);
    PutLe32(b, 18, logo::kWidth);
    PutLe32(b, 22, static_cast<std::uint32_t>(topDown ? -logo::kHeight : logo::kHeight));
    PutLe16(b, 26, 1);
    PutLe16(b, 28, 24);
    PutLe32(b, 34, static_cast<std::uint32_t>(kRowBytes * logo::kHeight));
    for (int row = 0; row < logo::kHeight; ++row) {
        const int y = topDown ? row : logo::kHeight - 1 - row;
        for (int x = 0; x < logo::kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                b[kRowsOffset + row * kRowBytes + x * 3 + c] = grey(x, y);
    }
    return b;
}

// The picture as GreyBitmapFile, black and white as colours.
inline Bytes TrueColourBitmapFile(const logo::Picture& p, bool topDown = false) {
    return GreyBitmapFile(
        [&](int x, int y) -> std::uint8_t { return p.IsBlack(x, y) ? 0x00 : 0xFF; }, topDown);
}

// ---- The packed-bit Nokia files, built byte by byte as phone tools lay them out ----

// Rows of `width` x `height` pixels, top row first, each row on whole bytes, leftmost pixel in
// the top bit; a bit is set for black when `setIsBlack`, else for white. Pixels outside the
// 72 x 14 picture are white.
inline Bytes PackedRows(const logo::Picture& p, int width, int height, bool setIsBlack) {
    const std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    Bytes b(rowBytes * std::size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool black = x < logo::kWidth && y < logo::kHeight && p.IsBlack(x, y);
            if (black == setIsBlack)
                b[y * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    return b;
}

struct NokiaShape {
    int width = 72;
    int height = 14;
    std::uint8_t depth = 1;
    std::uint8_t type = 1;    // .nlm: 0 operator, 1 caller group, 2 start-up, 3 picture
    std::uint8_t frames = 0;  // .nlm: frames behind the first
};

// Nokia Logo Manager: "NLM ", version 1, type, frames, width, height, depth, then the rows.
inline Bytes LogoManagerFile(const logo::Picture& p, const NokiaShape& shape = {}) {
    Bytes b = {'N',
               'L',
               'M',
               ' ',
               1,
               shape.type,
               shape.frames,
               static_cast<std::uint8_t>(shape.width),
               static_cast<std::uint8_t>(shape.height),
               shape.depth};
    const Bytes rows = PackedRows(p, shape.width, shape.height, true);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// Over-the-air bitmap: info field 0, width, height, depth, then the rows; with `wideSizes`
// the info field's bit 4 and two-byte sizes.
inline Bytes OtaBitmapFile(const logo::Picture& p, const NokiaShape& shape = {},
                           bool wideSizes = false) {
    Bytes b;
    if (wideSizes) {
        b = {0x10,
             static_cast<std::uint8_t>(shape.width >> 8),
             static_cast<std::uint8_t>(shape.width),
             static_cast<std::uint8_t>(shape.height >> 8),
             static_cast<std::uint8_t>(shape.height),
             shape.depth};
    } else {
        b = {0, static_cast<std::uint8_t>(shape.width), static_cast<std::uint8_t>(shape.height),
             shape.depth};
    }
    const Bytes rows = PackedRows(p, shape.width, shape.height, true);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// A WAP multi-byte integer: seven bits a byte, most significant first, the top bit set on all
// bytes but the last.
inline Bytes MultiByteInteger(std::uint32_t value) {
    Bytes b{static_cast<std::uint8_t>(value & 0x7F)};
    while (value >>= 7)
        b.insert(b.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    return b;
}

// WAP bitmap of type 0: type, fixed header 0, width, height, then the rows, a set bit white.
inline Bytes WapBitmapFile(const logo::Picture& p, const NokiaShape& shape = {}) {
    Bytes b = {0, 0};
    for (std::uint32_t size : {std::uint32_t(shape.width), std::uint32_t(shape.height)}) {
        const Bytes number = MultiByteInteger(size);
        b.insert(b.end(), number.begin(), number.end());
    }
    const Bytes rows = PackedRows(p, shape.width, shape.height, false);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// The first `size` bytes of a file.
inline Bytes Truncated(Bytes file, std::size_t size) {
    file.resize(size);
    return file;
}

// ---- The database ----

// The 278-byte logo database for a picture. `palmDate` is seconds since 1904-01-01 local time.
inline Bytes ExpectedDatabase(std::string_view databaseName, const logo::Picture& picture,
                              bool operatorLogo, std::uint16_t mcc, std::uint8_t mnc,
                              std::uint32_t palmDate) {
    Bytes bytes;
    auto u8 = [&](unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); };
    auto u16 = [&](unsigned v) {
        u8(v >> 8);
        u8(v & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v >> 16);
        u16(v & 0xFFFF);
    };
    auto text = [&](std::string_view t) { bytes.insert(bytes.end(), t.begin(), t.end()); };
    auto zeros = [&](std::size_t n) { bytes.resize(bytes.size() + n, 0); };
    auto name = [&](std::size_t size) {
        text(databaseName);
        zeros(size - databaseName.size());
    };
    // Database header, 78 bytes.
    name(32);       //  0 name
    u16(0);         // 32 attributes
    u16(0);         // 34 version
    u32(palmDate);  // 36 creation date
    u32(palmDate);  // 40 modification date
    u32(0);         // 44 last backup date
    u32(0);         // 48 modification number
    u32(0);         // 52 application info
    u32(0);         // 56 sort info
    text("Icon");   // 60 type
    text("Sorv");   // 64 creator
    u32(0);         // 68 unique ID seed
    u32(0);         // 72 next record list
    u16(1);         // 76 number of records
    // Record entry, 8 bytes.
    u32(86);   // 78 record offset
    zeros(4);  // 82 attributes, unique ID
    // Logo record, 192 bytes.
    u8(operatorLogo ? 1 : 0);                  //  0 operator flag
    u8(0);                                     //  1
    u16(mcc);                                  //  2 MCC
    u8(mnc);                                   //  4 MNC
    name(31);                                  //  5 name
    u16(72);                                   // 36 width
    u16(14);                                   // 38 height
    u16(10);                                   // 40 row bytes
    zeros(10);                                 // 42 rest of the bitmap header
    for (int y = 0; y < logo::kHeight; ++y) {  // 52 bits, a set bit black
        for (int j = 0; j < 10; ++j) {
            unsigned byte = 0;
            for (int k = 0; k < 8 && j < 9; ++k)
                if (picture.IsBlack(8 * j + k, y))
                    byte |= 0x80u >> k;
            u8(byte);
        }
    }
    if (bytes.size() != 278)
        throw std::logic_error("expected database is not 278 bytes");
    return bytes;
}

}  // namespace logo_files
