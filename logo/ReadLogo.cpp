#include "logo/ReadLogo.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logo/LogoLayout.h"
#include "logo/LogoWarnings.h"
#include "logo/NokiaReaders.h"
#include "logo/ReadDatabase.h"
#include "platform/ByteFile.h"
#include "platform/PathSyntax.h"
#include "platform/PictureDecoder.h"
#include "platform/RunError.h"

namespace logo {

namespace {

using warning::TooShort;

LogoWarning SmallInfoHeader(std::string_view fileName, std::uint32_t infoSize) {
    return warning::BadHeader(fileName,
                              "has a " + std::to_string(infoSize) + "-byte information header",
                              "40 bytes or more");
}

LogoWarning Compressed(std::string_view fileName, std::uint32_t compression) {
    return warning::BadHeader(fileName,
                              "is compressed (method " + std::to_string(compression) + ")",
                              "uncompressed rows");
}

LogoWarning RowsInsideHeader(std::string_view fileName, std::uint32_t rowsOffset,
                             std::uint64_t headerEnd) {
    return warning::BadHeader(
        fileName, "puts its rows at byte " + std::to_string(rowsOffset) + ", inside its header",
        "rows from byte " + std::to_string(headerEnd) + " on");
}

std::string Hex6(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(colour & 0xFFFFFF));
    return text;
}

LogoWarning NotBlackAndWhite(std::string_view fileName, std::uint32_t colour0,
                             std::uint32_t colour1) {
    return warning::BadHeader(
        fileName, "has the colours " + Hex6(colour0) + " and " + Hex6(colour1), "black and white");
}

// Eight pixel characters as a byte of a row, the first character its highest bit: "1" black,
// anything else white. The characters are taken as one word, character i in its byte i; each
// byte that is "1" is marked by its top bit, exactly (no borrow crosses bytes); and one multiply
// moves the top bit of byte i to bit 63 - i, where no other product bit lands, so the top byte
// of the product is the eight pixels. A word at a time rather than a character at a time: this
// is most of the work of reading a logo.
std::uint8_t PackPixelCharacters(const std::uint8_t* characters) {
    constexpr std::uint64_t kEveryByte = 0x0101010101010101;
    constexpr std::uint64_t kLow7 = 0x7F * kEveryByte;
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word |= std::uint64_t{characters[i]} << (8 * i);
    const std::uint64_t zeroWhereBlack = word ^ (pixel_characters::kBlack * kEveryByte);
    const std::uint64_t marks = ~(((zeroWhereBlack & kLow7) + kLow7) | zeroWhereBlack | kLow7);
    return static_cast<std::uint8_t>(((marks >> 7) * 0x8040201008040201) >> 56);
}

Picture FromCharacters(std::span<const std::uint8_t, pixel_characters::kSize> characters) {
    Picture picture;
    const std::uint8_t* next = characters.data();
    for (int y = 0; y < kHeight; ++y) {
        for (std::uint8_t& byte : picture.RowBits(y)) {
            byte = PackPixelCharacters(next);
            next += 8;
        }
    }
    return picture;
}

// Group graphics and operator logos differ in their size, where the pixel characters start and
// the operator logo's network codes.
ReadResult ReadCharacterLogo(LogoKind kind, std::span<const std::uint8_t> bytes,
                             std::string_view fileName) {
    const bool operatorLogo = kind == LogoKind::kOperatorLogo;
    const std::size_t fileSize = operatorLogo ? nol::kFileSize : ngg::kFileSize;
    if (bytes.size() < fileSize)
        return TooShort(fileName, bytes.size(), fileSize);
    Logo logo;
    logo.kind = kind;
    const std::size_t pixels = operatorLogo ? nol::kPixelsOffset : ngg::kPixelsOffset;
    logo.picture = FromCharacters(bytes.subspan(pixels).first<pixel_characters::kSize>());
    if (operatorLogo) {
        logo.mcc = static_cast<std::uint16_t>(WordLe(bytes, nol::kMccOffset));
        logo.mnc = static_cast<std::uint16_t>(WordLe(bytes, nol::kMncOffset));
    }
    return logo;
}

// A colour table entry as 0xRRGGBB (the file keeps blue, green, red, reserved).
std::uint32_t Colour(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return DWordLe(bytes, offset) & 0xFFFFFF;
}

// How light a colour looks, by the usual weights of red, green and blue (in thousandths).
unsigned Lightness(std::uint32_t rgb) {
    return 299 * (rgb >> 16 & 0xFF) + 587 * (rgb >> 8 & 0xFF) + 114 * (rgb & 0xFF);
}

// A picture goes to the platform's decoder, which checks its declared size before decoding;
// `needed` names what the file should have been in the refusal.
ReadResult ReadPicture(std::span<const std::uint8_t> bytes, std::string_view fileName,
                       const FitOptions& fit, std::string_view needed) {
    platform::GreyPicture grey;
    try {
        grey = platform::DecodePicture(bytes);
    } catch (const platform::PictureError& error) {
        LogoWarning refused = warning::BadHeader(fileName, error.what(), needed);
        refused.why = Refusal::kBadPicture;
        return refused;
    }
    Logo logo;
    logo.kind = LogoKind::kPicture;
    logo.picture = FitPicture(grey, fit);
    return logo;
}

// The designed bitmap: one whose header says 72 x 14 (or -14, top-down) x 1 in its 32-bit
// width and height and its bit count. It is read pixel for pixel by the checks below; every
// other bitmap is a picture like a PNG.
bool DesignedBitmap(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < bmp::kHeaderSize)
        return false;
    const auto width = static_cast<std::int32_t>(DWordLe(bytes, bmp::kWidthOffset));
    const auto height = static_cast<std::int32_t>(DWordLe(bytes, bmp::kHeightOffset));
    return width == bmp::kRequiredWidth &&
           (height == bmp::kRequiredHeight || height == -bmp::kRequiredHeight) &&
           WordLe(bytes, bmp::kBitCountOffset) == bmp::kRequiredBitCount;
}

// One check per thing a designed bitmap can get wrong, in the order a reader meets them: the
// header must be there, be one this reader understands, and have its colour table and rows
// inside the file. A bitmap of any other size or depth (24-bit, a palette, RLE, a 1-bit
// picture of another size) is decoded and fitted as a picture.
ReadResult ReadBitmap(std::span<const std::uint8_t> bytes, std::string_view fileName,
                      const FitOptions& fit) {
    if (bytes.size() < bmp::kHeaderSize)
        return TooShort(fileName, bytes.size(), bmp::kClassicFileSize);
    if (!DesignedBitmap(bytes))
        return ReadPicture(bytes, fileName, fit, "a whole BMP picture");
    // The designed bitmap's reader looks no further than its limit, as it always has.
    bytes = bytes.first(std::min(bytes.size(), bmp::kReadLimit));
    const bool topDown = static_cast<std::int32_t>(DWordLe(bytes, bmp::kHeightOffset)) < 0;

    const std::uint32_t infoSize = DWordLe(bytes, bmp::kInfoSizeOffset);
    if (infoSize < bmp::kSmallestInfoSize)
        return SmallInfoHeader(fileName, infoSize);
    const std::uint32_t compression = DWordLe(bytes, bmp::kCompressionOffset);
    if (compression != bmp::kNoCompression)
        return Compressed(fileName, compression);

    // 64-bit sums: a 32-bit field near its top must not wrap round into the file.
    const std::uint64_t tableOffset = std::uint64_t{bmp::kFileHeaderSize} + infoSize;
    const std::uint64_t headerEnd = tableOffset + bmp::kColourTableSize;
    const std::uint32_t rowsOffset = DWordLe(bytes, bmp::kPixelOffsetOffset);
    if (rowsOffset < headerEnd)
        return RowsInsideHeader(fileName, rowsOffset, headerEnd);
    const std::uint64_t needed = std::uint64_t{rowsOffset} + bmp::kRowsSize;
    if (needed > bytes.size())
        return TooShort(fileName, bytes.size(), needed);

    // The darker colour is black and the lighter white: black and white in either order, and
    // also the dark and light green that phone tools give their bitmaps. Two colours equally
    // light draw no picture.
    const std::uint32_t colour0 = Colour(bytes, tableOffset);
    const std::uint32_t colour1 = Colour(bytes, tableOffset + bmp::kColourEntrySize);
    if (Lightness(colour0) == Lightness(colour1))
        return NotBlackAndWhite(fileName, colour0, colour1);
    const bool setIsBlack = Lightness(colour1) < Lightness(colour0);

    Logo logo;
    logo.kind = LogoKind::kBitmap;
    const auto rows = bytes.subspan(rowsOffset, bmp::kRowsSize);
    // A bitmap row packs its pixels as the picture does (leftmost in the top bit); where a set
    // bit is white, every bit is turned.
    const std::uint8_t turn = setIsBlack ? 0x00 : 0xFF;
    for (int y = 0; y < kHeight; ++y) {
        // Bottom-up rows put the picture's last line first.
        const std::size_t row = (topDown ? y : kHeight - 1 - y) * bmp::kRowBytes;
        std::uint8_t* out = logo.picture.RowBits(y).data();
        for (int i = 0; i < Picture::kRowBytes; ++i)
            out[i] = rows[row + i] ^ turn;
    }
    return logo;
}

LogoWarning TooLarge(std::string_view fileName) {
    LogoWarning refused = warning::BadHeader(
        fileName, "has more than " + std::to_string(platform::kLargestPictureFile) + " bytes",
        "a picture file of at most " + std::to_string(platform::kLargestPictureFile) + " bytes");
    refused.why = Refusal::kBadPicture;
    return refused;
}

// How many bytes of a file of `kind` the reader can use.
std::size_t ReadSize(LogoKind kind) {
    switch (kind) {
        case LogoKind::kGroupGraphic:
            return ngg::kFileSize;
        case LogoKind::kOperatorLogo:
            return nol::kFileSize;
        case LogoKind::kLogoManager:
        case LogoKind::kOtaBitmap:
        case LogoKind::kWapBitmap:
            return kNokiaReadLimit;
        case LogoKind::kBitmap:  // a bitmap may be a picture of any size
        case LogoKind::kPicture:
            return platform::kLargestPictureFile;
        case LogoKind::kDatabase:
            return pdb::kReadLimit;
        case LogoKind::kNone:
            break;
    }
    throw platform::ProgramFault(platform::ProgramFault::What::kNoLogoKindToRead);
}

// A file's bytes, left uncleared when the buffer is made or grows: the read fills them.
template <typename T>
struct UnclearedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <typename U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};
using FileBytes = std::vector<std::uint8_t, UnclearedAllocator<std::uint8_t>>;

// How much more is read at a time of a file that has grown since it was opened.
constexpr std::size_t kGrowthPiece = 64 * 1024;

}  // namespace

ReadResult ReadLogo(LogoKind kind, std::span<const std::uint8_t> bytes, std::string_view fileName,
                    const FitOptions& fit) {
    switch (kind) {
        case LogoKind::kGroupGraphic:
        case LogoKind::kOperatorLogo:
            return ReadCharacterLogo(kind, bytes, fileName);
        case LogoKind::kBitmap:
            return ReadBitmap(bytes, fileName, fit);
        case LogoKind::kLogoManager:
            return ReadLogoManager(bytes, fileName);
        case LogoKind::kOtaBitmap:
            return ReadOtaBitmap(bytes, fileName);
        case LogoKind::kWapBitmap:
            return ReadWapBitmap(bytes, fileName);
        case LogoKind::kPicture:
            return ReadPicture(bytes, fileName, fit, "a whole PNG, GIF or JPEG picture");
        case LogoKind::kDatabase:
            return ReadLogoDatabase(bytes, fileName);
        case LogoKind::kNone:
            break;
    }
    throw platform::ProgramFault(platform::ProgramFault::What::kNoLogoKindToRead);
}

ReadResult ReadLogoFile(LogoKind kind, const std::string& path, const FitOptions& fit) {
    std::size_t limit = ReadSize(kind);
    FileBytes bytes;
    {
        platform::InputFile file(path);  // closed here and on every failure
        // Room for the whole file as it was when opened, up to the kind's limit, and one byte
        // more: that byte tells a picture over the limit, or a file that has grown since (read
        // on in pieces). One read in one buffer: growing it piece by piece moved and cleared
        // most of a large picture's bytes several times over.
        const std::size_t expected =
            static_cast<std::size_t>(std::min<std::uint64_t>(file.SizeAtOpen(), limit)) + 1;
        bytes.reserve(expected);
        std::size_t size = 0;
        // A bitmap's first read is just what a designed one needs, and a byte more.
        std::size_t piece =
            kind == LogoKind::kBitmap ? std::min(expected, bmp::kReadLimit + 1) : expected;
        for (;;) {
            bytes.resize(std::min(size + piece, limit + 1));
            const std::size_t wanted = bytes.size() - size;
            const std::size_t read = file.Read(std::span(bytes).subspan(size));
            size += read;
            // A designed bitmap needs only its head: its header, read first, tells.
            if (kind == LogoKind::kBitmap && limit > bmp::kReadLimit &&
                DesignedBitmap(std::span(bytes).first(size)))
                limit = bmp::kReadLimit;
            // Fewer bytes than asked for: the end of the file is reached.
            if (read < wanted || size > limit)
                break;
            piece = size < expected ? expected - size : kGrowthPiece;
        }
        bytes.resize(size);
    }
    const std::string name = platform::PathSyntax::Host().LastPart(path);
    if (bytes.size() > limit) {
        // A designed bitmap reads its first bytes only, however long the file; any other
        // bitmap is a picture.
        const bool designed = kind == LogoKind::kBitmap && DesignedBitmap(bytes);
        if (kind == LogoKind::kPicture || (kind == LogoKind::kBitmap && !designed))
            return TooLarge(name);
        bytes.resize(limit);  // the other kinds ignore what lies behind their logo
    }
    return ReadLogo(kind, bytes, name, fit);
}

}  // namespace logo
