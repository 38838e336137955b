// The logo database file, 278 bytes, all integers big-endian:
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
#include "logo/LogoDatabase.h"

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "logo/ByteWriter.h"
#include "platform/ByteFile.h"
#include "platform/RunError.h"

namespace logo {

namespace {

namespace header {
inline constexpr std::size_t kNameSize = 32;
inline constexpr std::size_t kSize = 78;
inline constexpr std::string_view kType = "Icon";
inline constexpr std::string_view kCreator = "Sorv";
inline constexpr std::uint16_t kRecordCount = 1;
}  // namespace header

namespace entry {
inline constexpr std::size_t kSize = 8;
inline constexpr std::uint32_t kRecordOffset = header::kSize + kSize;  // 86
}  // namespace entry

namespace record {
inline constexpr std::size_t kNameSize = 31;
inline constexpr std::uint16_t kWidth = 72;
inline constexpr std::uint16_t kHeight = 14;
inline constexpr std::uint16_t kRowBytes = 10;        // 9 bytes of pixels, padded to an even count
inline constexpr std::size_t kBitmapHeaderSize = 16;  // width .. reserved, record offset 36
inline constexpr std::size_t kBitsSize = kRowBytes * kHeight;  // 140
inline constexpr std::size_t kSize = 192;
}  // namespace record

inline constexpr std::size_t kFileSize = header::kSize + entry::kSize + record::kSize;
static_assert(kFileSize == 278);
static_assert(5 + record::kNameSize + record::kBitmapHeaderSize + record::kBitsSize ==
              record::kSize);

// Where the pictures lie in the raw buffers of the reader.
namespace source {
inline constexpr std::size_t kGroupGraphicPixels = 16;
inline constexpr std::size_t kOperatorMcc = 6;
inline constexpr std::size_t kOperatorMnc = 8;
inline constexpr std::size_t kOperatorPixels = 20;
inline constexpr std::size_t kBitmapRows = 62;
inline constexpr std::size_t kBitmapRowBytes = 12;
}  // namespace source

inline constexpr std::uint8_t kBlackCharacter = '1';
inline constexpr unsigned kLargestMnc = 255;

// The logo record's fields, before they are serialised.
struct LogoRecord {
    std::uint8_t operatorFlag = 0;
    std::uint16_t mcc = 0;
    std::uint8_t mnc = 0;
    std::string name;
    std::array<std::uint8_t, record::kBitsSize> bits{};
};

unsigned WordLe(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return bytes[offset] | (bytes[offset + 1] << 8);
}

// Packs the picture: pixel (x, y) is bit 7 - x % 8 of byte x / 8 of row y; a set bit is black.
// The 72 pixels of a row fill its first nine bytes exactly; the tenth stays zero.
void PackBits(LogoKind kind, const LogoBuffers& buffers, LogoRecord& out) {
    constexpr std::size_t kPixelBytes = kWidth / 8;
    if (kind == LogoKind::kBitmap) {
        // Bottom-up rows in the same bit order, where a clear bit is a black pixel.
        for (std::size_t y = 0; y < kHeight; ++y) {
            const std::size_t row =
                source::kBitmapRows + (kHeight - 1 - y) * source::kBitmapRowBytes;
            for (std::size_t j = 0; j < kPixelBytes; ++j)
                out.bits[y * record::kRowBytes + j] =
                    static_cast<std::uint8_t>(~buffers.bitmap[row + j]);
        }
        return;
    }
    std::span<const std::uint8_t> characters;
    if (kind == LogoKind::kOperatorLogo) {
        characters = std::span(buffers.operatorLogo).subspan(source::kOperatorPixels, kPixelCount);
    } else if (kind == LogoKind::kGroupGraphic) {
        characters =
            std::span(buffers.groupGraphic).subspan(source::kGroupGraphicPixels, kPixelCount);
    } else {
        return;  // no picture: all white
    }
    for (std::size_t y = 0; y < kHeight; ++y) {
        for (std::size_t j = 0; j < kPixelBytes; ++j) {
            const std::uint8_t* eight = &characters[y * kWidth + 8 * j];
            unsigned byte = 0;
            for (int k = 0; k < 8; ++k)
                byte = (byte << 1) | (eight[k] == kBlackCharacter ? 1u : 0u);
            out.bits[y * record::kRowBytes + j] = static_cast<std::uint8_t>(byte);
        }
    }
}

void PutHeader(ByteWriter& w, const std::string& name, std::uint32_t date) {
    w.putZeroPadded(name, header::kNameSize);
    w.putU16Be(0);     // attributes
    w.putU16Be(0);     // version
    w.putU32Be(date);  // creation date
    w.putU32Be(date);  // modification date
    w.putU32Be(0);     // last backup date
    w.putU32Be(0);     // modification number
    w.putU32Be(0);     // application info ID
    w.putU32Be(0);     // sort info ID
    w.putFourCc(header::kType);
    w.putFourCc(header::kCreator);
    w.putU32Be(0);  // unique ID seed
    w.putU32Be(0);  // next record list ID
    w.putU16Be(header::kRecordCount);
}

void PutEntry(ByteWriter& w) {
    w.putU32Be(entry::kRecordOffset);
    w.putU8(0);     // record attributes
    w.putU24Be(0);  // unique ID
}

void PutRecord(ByteWriter& w, const LogoRecord& r) {
    w.putU8(r.operatorFlag);
    w.putU8(0);
    w.putU16Be(r.mcc);
    w.putU8(r.mnc);
    w.putZeroPadded(r.name, record::kNameSize);
    // Palm OS bitmap header, version 0: one bit a pixel, no compression, no other depth.
    w.putU16Be(record::kWidth);
    w.putU16Be(record::kHeight);
    w.putU16Be(record::kRowBytes);
    w.putU16Be(0);  // flags
    w.putU8(0);     // pixel size (0: one bit in version 0)
    w.putU8(0);     // version
    w.putU16Be(0);  // next-depth offset
    w.putZeros(4);  // reserved
    w.putBytes(r.bits);
}

// The writer must stand at `expected` behind each part; a slip in the layout stops here
// rather than producing a file the handheld misreads.
void CheckPosition(const ByteWriter& w, std::size_t expected) {
    if (w.position() != expected)
        throw std::logic_error("logo database layout slipped");
}

}  // namespace

std::vector<std::uint8_t> EncodeLogoDatabase(LogoKind kind, const LogoBuffers& buffers,
                                             const std::string& logoFileName,
                                             std::chrono::system_clock::time_point now) {
    LogoRecord r;
    r.name = DatabaseName(logoFileName);  // at most 30 characters: the terminator always fits
    if (kind == LogoKind::kOperatorLogo) {
        const unsigned mnc = WordLe(buffers.operatorLogo, source::kOperatorMnc);
        if (mnc > kLargestMnc)
            throw platform::RangeError();
        r.operatorFlag = 1;
        r.mcc = static_cast<std::uint16_t>(WordLe(buffers.operatorLogo, source::kOperatorMcc));
        r.mnc = static_cast<std::uint8_t>(mnc);
    }
    PackBits(kind, buffers, r);
    const std::uint32_t date = PalmSeconds(now);

    ByteWriter w;
    PutHeader(w, r.name, date);
    CheckPosition(w, header::kSize);
    PutEntry(w);
    CheckPosition(w, entry::kRecordOffset);
    PutRecord(w, r);
    CheckPosition(w, kFileSize);
    return std::move(w).take();
}

void WriteLogoDatabase(const std::string& path, LogoKind kind, const LogoBuffers& buffers,
                       const std::string& logoFileName, std::chrono::system_clock::time_point now) {
    // Create first, so that a folder that cannot take the file is reported before anything
    // else. A range error or a full disk leaves no file behind and an older target as it was.
    // The database only passes through the desktop folder: it is queued by a copy (which is
    // flushed) and deleted, so it does not wait for the disk, and where no older file stands
    // in the way it is written in place rather than renamed.
    platform::AtomicFileWriter file(path, platform::AtomicFileWriter::Use::kPassing);
    const std::vector<std::uint8_t> bytes = EncodeLogoDatabase(kind, buffers, logoFileName, now);
    // Header, record entry and record go out in one write: the file is complete or absent
    // either way, and one system call costs less than three.
    file.Write(bytes);
    file.Commit();
}

}  // namespace logo
