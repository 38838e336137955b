// Pictures that are small on disk and cost a decoder far more than their size: the worst cases
// of each format, built byte by byte so that the tests, the fuzz seeds and the benchmark share
// them on every platform (no compression library needed).
//
//   PNG   many zTXt chunks, each a zlib stream that inflates a few kilobytes into megabytes
//   JPEG  a valid progressive picture whose one AC scan of a few bytes repeats thousands of times
//   GIF   many extension blocks before its picture and many frames after it
//   BMP   an RLE picture of four megapixels in a few kilobytes of runs
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picture_bombs {

using Bytes = std::vector<std::uint8_t>;

// Bits written into bytes, first bit in the lowest place (deflate) or in the highest (JPEG).
class BitWriter {
public:
    explicit BitWriter(bool highFirst) : highFirst_(highFirst) {}

    void Put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            const int bit = highFirst_ ? (value >> (count - 1 - i)) & 1 : (value >> i) & 1;
            if (bit)
                current_ |= static_cast<std::uint8_t>(highFirst_ ? 0x80 >> used_ : 1 << used_);
            if (++used_ == 8)
                Flush();
        }
    }
    // A Huffman code, whose bits go from its highest whichever way the stream packs.
    void PutCode(std::uint32_t code, int count) {
        for (int i = count - 1; i >= 0; --i)
            Put((code >> i) & 1, 1);
    }
    // The last byte, its unused bits set (JPEG) or clear (deflate).
    Bytes Finish() {
        if (used_ > 0) {
            if (highFirst_)
                current_ |= static_cast<std::uint8_t>(0xFF >> used_);
            Flush();
        }
        return bytes_;
    }

private:
    void Flush() {
        bytes_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }
    bool highFirst_;
    Bytes bytes_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

inline void PutBe16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}

inline void PutBe32(Bytes& b, std::uint32_t v) {
    PutBe16(b, v >> 16);
    PutBe16(b, v & 0xFFFF);
}

inline void PutLe16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutLe32(Bytes& b, std::uint32_t v) {
    PutLe16(b, v & 0xFFFF);
    PutLe16(b, v >> 16);
}

inline void Append(Bytes& to, const Bytes& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// ---- zlib ----

// A zlib stream of `count` bytes of `value`: one fixed-Huffman deflate block of one literal and
// then matches of 258 bytes at distance 1, 13 bits each, so about 160 bytes inflate from one.
inline Bytes ZlibRun(std::uint8_t value, std::size_t count) {
    Bytes out = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary, fastest
    BitWriter bits(false);
    bits.Put(1, 1);  // the final block
    bits.Put(1, 2);  // fixed Huffman codes
    // Literals 0 to 143 have the 8-bit codes 0x30 to 0xBF (the run's byte is below 144).
    const std::uint32_t literal = 0x30u + (value < 144 ? value : 0);
    std::size_t left = count;
    if (left > 0) {
        bits.PutCode(literal, 8);
        --left;
    }
    while (left >= 258) {
        bits.PutCode(0xC5, 8);  // length code 285: 258 bytes
        bits.PutCode(0, 5);     // distance code 0: one byte back
        left -= 258;
    }
    for (; left > 0; --left)
        bits.PutCode(literal, 8);
    bits.PutCode(0, 7);  // the end of the block
    Append(out, bits.Finish());
    // Adler-32 of n equal bytes v: a = 1 + n v, b = n + v n (n + 1) / 2, both modulo 65521.
    const std::uint64_t n = count % 65521;
    const std::uint64_t v = value < 144 ? value : 0;
    const std::uint64_t a = (1 + n * v) % 65521;
    const std::uint64_t b = (n + v * (n * (n + 1) / 2 % 65521)) % 65521;
    PutBe32(out, static_cast<std::uint32_t>(b << 16 | a));
    return out;
}

// ---- PNG ----

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

inline void PutChunk(Bytes& b, const char type[4], const Bytes& data) {
    PutBe32(b, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    Append(b, data);
    PutBe32(b, Crc32(b.data() + start, b.size() - start));
}

// Chunks placed between a PNG's header and its pixels.
struct PngExtras {
    int textChunks = 0;        // zTXt chunks
    std::size_t inflated = 0;  // the bytes each of them inflates to
    int plainChunks = 0;       // tEXt chunks of a few bytes
};

// A 72 x 14 8-bit grey PNG, white with its left half black, with `extras` before its pixels.
inline Bytes Png(const PngExtras& extras) {
    constexpr std::uint32_t kWidth = 72;
    constexpr std::uint32_t kHeight = 14;
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBe32(header, kWidth);
    PutBe32(header, kHeight);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, not interlaced
    PutChunk(b, "IHDR", header);
    // Text of letters: a decoder that keeps a chunk's text keeps all of it.
    const Bytes text = ZlibRun('A', extras.inflated);
    for (int i = 0; i < extras.textChunks; ++i) {
        Bytes data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};  // keyword, compression 0
        Append(data, text);
        PutChunk(b, "zTXt", data);
    }
    for (int i = 0; i < extras.plainChunks; ++i)
        PutChunk(b, "tEXt", {'N', 'o', 't', 'e', 0, 'x'});
    // The rows, stored: filter 0 and the grey levels of each row, in one uncompressed block.
    Bytes rows;
    for (std::uint32_t y = 0; y < kHeight; ++y) {
        rows.push_back(0);
        for (std::uint32_t x = 0; x < kWidth; ++x)
            rows.push_back(x < kWidth / 2 ? 0 : 255);
    }
    Bytes idat = {0x78, 0x01, 1};  // a final stored block
    PutLe16(idat, static_cast<std::uint32_t>(rows.size()));
    PutLe16(idat, static_cast<std::uint32_t>(~rows.size() & 0xFFFF));
    Append(idat, rows);
    std::uint32_t a = 1, s = 0;
    for (std::uint8_t v : rows) {
        a = (a + v) % 65521;
        s = (s + a) % 65521;
    }
    PutBe32(idat, s << 16 | a);
    PutChunk(b, "IDAT", idat);
    PutChunk(b, "IEND", {});
    return b;
}

// ---- JPEG ----

// A progressive grey JPEG of `width` x `height` (multiples of 8) in which all blocks are a
// flat grey: a DC scan of one bit a block, then `acScans` times the same AC scan, whose
// end-of-band runs of 2^runBits blocks skip every block in a few bytes. Each repeat is valid
// (a first AC scan at full precision may come again), and each makes the decoder walk every
// block once more. `runBits` is at most 14 and 2^runBits must divide the number of blocks.
inline Bytes ProgressiveJpeg(std::uint16_t width, std::uint16_t height, int acScans,
                             int runBits = 13) {
    Bytes b = {0xFF, 0xD8};
    b.insert(b.end(), {0xFF, 0xDB, 0, 67, 0});  // a quantisation table of ones
    b.insert(b.end(), 64, 1);
    b.insert(b.end(), {0xFF, 0xC2, 0, 11, 8});  // progressive, 8 bits, one component
    PutBe16(b, height);
    PutBe16(b, width);
    b.insert(b.end(), {1, 1, 0x11, 0});
    // One table of each class, each a single one-bit code: DC difference 0, and the run of
    // 2^runBits ends of band.
    for (const std::uint8_t table : {std::uint8_t{0x00}, std::uint8_t{0x10}}) {
        b.insert(b.end(), {0xFF, 0xC4, 0, 20, table, 1});
        b.insert(b.end(), 15, 0);
        b.push_back(table == 0 ? 0 : static_cast<std::uint8_t>(runBits << 4));
    }
    const std::size_t blocks = std::size_t(width / 8) * (height / 8);
    b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 0, 0});  // DC, first pass
    BitWriter dc(true);
    for (std::size_t i = 0; i < blocks; ++i)
        dc.PutCode(0, 1);
    Append(b, dc.Finish());
    BitWriter ac(true);
    for (std::size_t done = 0; done < blocks; done += std::size_t{1} << runBits) {
        ac.PutCode(0, 1);
        ac.Put(0, runBits);  // a run of exactly 2^runBits
    }
    const Bytes acData = ac.Finish();
    for (int i = 0; i < acScans; ++i) {
        b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 1, 63, 0});  // AC 1..63, first pass
        Append(b, acData);
    }
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// ---- GIF ----

// A 72 x 14 GIF with `extensions` comment blocks before its first frame and `frames` frames in
// all, each frame one colour (black) in 72 x 14 pixels.
inline Bytes Gif(int extensions, int frames) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    PutLe16(b, 72);
    PutLe16(b, 14);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});  // two global colours
    for (int i = 0; i < extensions; ++i)
        b.insert(b.end(), {0x21, 0xFE, 3, 'b', 'o', 'o', 0});  // a comment of three bytes
    // The frame's data: LZW of 2-bit codes (minimum size 2, so 3-bit codes to start): the clear
    // code, then index 0 for every pixel, and the end code, with codes growing as the table
    // fills; written plainly, one code a pixel, clearing before the table grows.
    Bytes frame;
    {
        BitWriter bits(false);
        constexpr int kClear = 4;
        constexpr int kEnd = 5;
        int codes = 0;
        bits.Put(kClear, 3);
        for (int pixel = 0; pixel < 72 * 14; ++pixel) {
            bits.Put(0, 3);
            // Each code after the first adds a table entry; at 8 entries the codes widen, so
            // clear before that.
            if (++codes == 2) {
                bits.Put(kClear, 3);
                codes = 0;
            }
        }
        bits.Put(kEnd, 3);
        const Bytes data = bits.Finish();
        frame.push_back(2);  // LZW minimum code size
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t size = std::min<std::size_t>(255, data.size() - at);
            frame.push_back(static_cast<std::uint8_t>(size));
            frame.insert(frame.end(), data.begin() + std::ptrdiff_t(at),
                         data.begin() + std::ptrdiff_t(at + size));
        }
        frame.push_back(0);
    }
    for (int i = 0; i < frames; ++i) {
        b.insert(b.end(), {0x2C, 0, 0, 0, 0});
        PutLe16(b, 72);
        PutLe16(b, 14);
        b.push_back(0);
        Append(b, frame);
    }
    b.push_back(0x3B);
    return b;
}

// ---- BMP ----

// An 8-bit RLE BMP of `width` x `height` drawn in runs of 255 pixels of colour 0 (black), so
// that a picture of millions of pixels takes a few kilobytes.
inline Bytes RleBmp(std::uint32_t width, std::uint32_t height) {
    Bytes rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; x += 255) {
            rows.push_back(static_cast<std::uint8_t>(std::min<std::uint32_t>(255, width - x)));
            rows.push_back(0);
        }
        rows.insert(rows.end(), {0, 0});  // end of line
    }
    rows.insert(rows.end(), {0, 1});  // end of bitmap
    constexpr std::uint32_t kRowsAt = 14 + 40 + 2 * 4;
    Bytes b = {'B', 'M'};
    PutLe32(b, kRowsAt + static_cast<std::uint32_t>(rows.size()));
    PutLe32(b, 0);
    PutLe32(b, kRowsAt);
    PutLe32(b, 40);
    PutLe32(b, width);
    PutLe32(b, height);
    PutLe16(b, 1);
    PutLe16(b, 8);
    PutLe32(b, 1);  // RLE8
    PutLe32(b, static_cast<std::uint32_t>(rows.size()));
    PutLe32(b, 2835);
    PutLe32(b, 2835);
    PutLe32(b, 2);  // colours used
    PutLe32(b, 0);
    b.insert(b.end(), {0, 0, 0, 0, 255, 255, 255, 0});  // black, white
    Append(b, rows);
    return b;
}

}  // namespace picture_bombs
