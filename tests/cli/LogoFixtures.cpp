/*
 * Turns a 72 by 14 picture drawn as text into the bytes of logo files in three formats, and into
 * the database a conversion of them should give. The file builders and the database builder read
 * pixels through one test for black, so a test can feed in a file and compare the result with a
 * database made from the same picture. Input headers and bitmap fields are little-endian, database
 * fields big-endian, hence the two families of helpers. The builders share no mutable state and
 * can be called in any order; the last two functions move the bytes to and from disk.
 */
#include "LogoFixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace cli_test {

namespace {

constexpr int kWidth = 72;
constexpr int kHeight = 14;

// The row is indexed first and nothing is bounds-checked, so callers must keep x below 72 and y
// below 14. Any character other than '#' counts as white.
bool IsBlack(const TextPicture& picture, int x, int y) {
    return picture[y][x] == '#';
}

// Overwrites two bytes that must already exist, unlike the Append helpers, which grow the vector.
void PutU16Le(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = value & 0xFF;
    bytes[at + 1] = value >> 8;
}

void AppendU16Be(Bytes& bytes, std::uint16_t value) {
    bytes.push_back(value >> 8);
    bytes.push_back(value & 0xFF);
}

void AppendU32Be(Bytes& bytes, std::uint32_t value) {
    // High byte first: 0xB7C07A80 is appended as B7 C0 7A 80.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back((value >> shift) & 0xFF);
}

void AppendText(Bytes& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// A zero-terminated name in a field of `size` bytes, the rest zero.
void AppendName(Bytes& bytes, std::string_view name, std::size_t size) {
    AppendText(bytes, name);
    // The size already includes the name here, so the field ends exactly `size` bytes after its
    // start: "logo" in 32 bytes gets 28 zeros. The name must be shorter than the field to keep its
    // terminating zero; a longer one is cut.
    bytes.resize(bytes.size() + size - name.size(), 0);
}

void AppendZeros(Bytes& bytes, std::size_t count) {
    bytes.resize(bytes.size() + count, 0);
}

void AppendPixelCharacters(Bytes& bytes, const TextPicture& picture) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            bytes.push_back(IsBlack(picture, x, y) ? '1' : '0');
    }
}

}  // namespace

// Each row must be exactly 72 characters, since the builders index columns 0 to 71 unchecked.
const TextPicture kPalmPicture = {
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

std::string ShowText(const TextPicture& picture) {
    std::string text;
    for (std::string_view row : picture) {
        text += row;
        text += '\n';
    }
    return text;
}

Bytes GroupGraphicFile(const TextPicture& picture) {
    Bytes bytes = {'N', 'G', 'G', 0, 1, 0, 72, 0, 14, 0, 1, 0, 0xF0, 3, 0, 0x31};
    AppendPixelCharacters(bytes, picture);
    return bytes;
}

Bytes OperatorLogoFile(const TextPicture& picture, std::uint16_t mcc, std::uint16_t mnc) {
    // Bytes 6 to 9 are placeholders for the two codes written below. With the 1008 pixel
    // characters the file is 1028 bytes long.
    Bytes bytes = {'N', 'O', 'L', 0, 1, 0, 0, 0, 0, 0, 1, 0, 72, 0, 14, 0, 1, 0, 0, 0};
    PutU16Le(bytes, 6, mcc);
    PutU16Le(bytes, 8, mnc);
    AppendPixelCharacters(bytes, picture);
    return bytes;
}

// The width, height and depth change the header words but not the pixel data, so a header that
// disagrees with its data can be built.
Bytes BitmapFile(const TextPicture& picture, std::uint16_t width, std::uint16_t height,
                 std::uint16_t bitsPerPixel) {
    constexpr std::size_t kPixelsAt = 62;  // 14 file + 40 information + 2 x 4 colour table
    // 72 one-bit pixels take 9 bytes, and bitmap rows are padded to a multiple of 4.
    constexpr std::size_t kRowBytes = 12;
    Bytes bytes(kPixelsAt + kHeight * kRowBytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU16Le(bytes, 2, static_cast<std::uint16_t>(bytes.size()));
    PutU16Le(bytes, 10, kPixelsAt);
    PutU16Le(bytes, 14, 40);
    PutU16Le(bytes, 18, width);
    PutU16Le(bytes, 22, height);
    PutU16Le(bytes, 26, 1);  // planes
    PutU16Le(bytes, 28, bitsPerPixel);
    // Colour table: 0 black, 1 white.
    bytes[58] = bytes[59] = bytes[60] = 0xFF;
    for (int y = 0; y < kHeight; ++y) {
        // The bottom row comes first: y = 13 lands at 62 and y = 0 at 218.
        std::size_t row = kPixelsAt + (kHeight - 1 - y) * kRowBytes;
        for (int x = 0; x < kWidth; ++x) {
            // Black pixels and the row padding keep the initial zero bits. A white pixel at x = 10
            // sets 0x20 in the row's second byte.
            if (!IsBlack(picture, x, y))
                bytes[row + x / 8] |= 0x80 >> (x % 8);
        }
    }
    return bytes;
}

Bytes ExpectedDatabase(std::string_view databaseName, const TextPicture& picture, bool operatorLogo,
                       std::uint16_t mcc, std::uint8_t mnc, std::uint32_t palmDate) {
    Bytes bytes;
    // Database header, 78 bytes.
    AppendName(bytes, databaseName, 32);  //  0 name
    AppendU16Be(bytes, 0);                // 32 attributes
    AppendU16Be(bytes, 0);                // 34 version
    AppendU32Be(bytes, palmDate);         // 36 creation date
    AppendU32Be(bytes, palmDate);         // 40 modification date
    AppendU32Be(bytes, 0);                // 44 last backup date
    AppendU32Be(bytes, 0);                // 48 modification number
    AppendU32Be(bytes, 0);                // 52 application info
    AppendU32Be(bytes, 0);                // 56 sort info
    AppendText(bytes, "Icon");            // 60 type
    AppendText(bytes, "Sorv");            // 64 creator
    AppendU32Be(bytes, 0);                // 68 unique ID seed
    AppendU32Be(bytes, 0);                // 72 next record list
    AppendU16Be(bytes, 1);                // 76 number of records
    // Record entry, 8 bytes.
    AppendU32Be(bytes, 86);  // 78 record offset
    AppendZeros(bytes, 4);   // 82 attributes, unique ID
    // Logo record, 192 bytes.
    bytes.push_back(operatorLogo ? 1 : 0);  //  0 operator flag
    bytes.push_back(0);                     //  1
    AppendU16Be(bytes, mcc);                //  2 MCC
    bytes.push_back(mnc);                   //  4 MNC
    // One byte less than in the database header, because the field runs from 5 up to the width at
    // 36.
    AppendName(bytes, databaseName, 31);    //  5 name
    AppendU16Be(bytes, 72);                 // 36 width
    AppendU16Be(bytes, 14);                 // 38 height
    AppendU16Be(bytes, 10);                 // 40 row bytes
    AppendZeros(bytes, 10);                 // 42 rest of the bitmap header
    for (int y = 0; y < kHeight; ++y) {     // 52 bits, a set bit black
        // Nine bytes hold the 72 pixels and the tenth stays zero. The j < 9 test below also keeps
        // x from reaching 72, past the end of the row.
        for (int j = 0; j < 10; ++j) {
            std::uint8_t byte = 0;
            for (int k = 0; k < 8 && j < 9; ++k) {
                if (IsBlack(picture, 8 * j + k, y))
                    byte |= 0x80 >> k;
            }
            bytes.push_back(byte);
        }
    }
    // 78 header + 8 record entry + 192 record, the last being 52 + 14 x 10. An added or dropped
    // field fails here instead of showing up as a confusing mismatch in a test.
    if (bytes.size() != 278)
        throw std::logic_error("expected database is not 278 bytes");
    return bytes;
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an exception as in WriteBytes.
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace cli_test
