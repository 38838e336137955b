#include "logo/ReadLogo.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "logo/LogoLayout.h"
#include "logo/ReadDatabase.h"
#include "platform/ByteFile.h"
#include "platform/FsPath.h"

namespace logo {

namespace {

// The warnings' texts, all in the shape of the wrong-size warning: "Invalid file : what the
// file is. Needed : what a logo needs".
template <typename... Args>
LogoWarning Warn(Refusal why, const char* format, Args... args) {
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return {why, std::move(text)};
}

LogoWarning WrongSize(unsigned width, unsigned height, unsigned bitCount) {
    return Warn(Refusal::kWrongSize, "Invalid file : %u x %u x %u. Needed : 72 x 14 x 1", width,
                height, bitCount);
}

LogoWarning TooShort(std::string_view fileName, std::size_t size, std::uint64_t needed) {
    return Warn(Refusal::kTooShort, "Invalid file : %.*s has %llu bytes. Needed : %llu bytes",
                int(fileName.size()), fileName.data(), static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(needed));
}

LogoWarning SmallInfoHeader(std::string_view fileName, std::uint32_t infoSize) {
    return Warn(Refusal::kBadHeader,
                "Invalid file : %.*s has a %lu-byte information header. Needed : 40 bytes or more",
                int(fileName.size()), fileName.data(), static_cast<unsigned long>(infoSize));
}

LogoWarning Compressed(std::string_view fileName, std::uint32_t compression) {
    return Warn(Refusal::kBadHeader,
                "Invalid file : %.*s is compressed (method %lu). Needed : uncompressed rows",
                int(fileName.size()), fileName.data(), static_cast<unsigned long>(compression));
}

LogoWarning RowsInsideHeader(std::string_view fileName, std::uint32_t rowsOffset,
                             std::uint64_t headerEnd) {
    return Warn(Refusal::kBadHeader,
                "Invalid file : %.*s puts its rows at byte %lu, inside its header. Needed : rows "
                "from byte %llu on",
                int(fileName.size()), fileName.data(), static_cast<unsigned long>(rowsOffset),
                static_cast<unsigned long long>(headerEnd));
}

LogoWarning NotBlackAndWhite(std::string_view fileName, std::uint32_t colour0,
                             std::uint32_t colour1) {
    return Warn(Refusal::kBadHeader,
                "Invalid file : %.*s has the colours %06lX and %06lX. Needed : black and white",
                int(fileName.size()), fileName.data(), static_cast<unsigned long>(colour0),
                static_cast<unsigned long>(colour1));
}

// Pixel characters: "1" black, anything else white.
Picture FromCharacters(std::span<const std::uint8_t, pixel_characters::kSize> characters) {
    Picture picture;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture.SetPixel(x, y, characters[y * kWidth + x] == pixel_characters::kBlack);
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

// One check per thing a bitmap can get wrong, in the order a reader meets them: the header
// must be there, say 72 x 14 x 1, be one this reader understands, and have its colour table
// and rows inside the file.
ReadResult ReadBitmap(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    if (bytes.size() < bmp::kHeaderSize)
        return TooShort(fileName, bytes.size(), bmp::kClassicFileSize);

    const unsigned width = WordLe(bytes, bmp::kWidthOffset);
    const std::uint32_t height = DWordLe(bytes, bmp::kHeightOffset);
    const unsigned bitCount = WordLe(bytes, bmp::kBitCountOffset);
    const bool topDown = height == bmp::kTopDownHeight;
    if (width != bmp::kRequiredWidth || (height != bmp::kRequiredHeight && !topDown) ||
        bitCount != bmp::kRequiredBitCount)
        return WrongSize(width, WordLe(bytes, bmp::kHeightOffset), bitCount);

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
    for (int y = 0; y < kHeight; ++y) {
        // Bottom-up rows put the picture's last line first.
        const std::size_t row = (topDown ? y : kHeight - 1 - y) * bmp::kRowBytes;
        for (int x = 0; x < kWidth; ++x) {
            const bool set = (rows[row + x / 8] >> (7 - x % 8)) & 1;  // leftmost in the top bit
            logo.picture.SetPixel(x, y, set == setIsBlack);
        }
    }
    return logo;
}

// How many bytes of a file of `kind` the reader can use.
std::size_t ReadSize(LogoKind kind) {
    switch (kind) {
        case LogoKind::kGroupGraphic:
            return ngg::kFileSize;
        case LogoKind::kOperatorLogo:
            return nol::kFileSize;
        case LogoKind::kBitmap:
            return bmp::kReadLimit;
        case LogoKind::kDatabase:
            return pdb::kReadLimit;
        case LogoKind::kNone:
            break;
    }
    throw std::invalid_argument("no logo kind to read");
}

}  // namespace

ReadResult ReadLogo(LogoKind kind, std::span<const std::uint8_t> bytes, std::string_view fileName) {
    switch (kind) {
        case LogoKind::kGroupGraphic:
        case LogoKind::kOperatorLogo:
            return ReadCharacterLogo(kind, bytes, fileName);
        case LogoKind::kBitmap:
            return ReadBitmap(bytes, fileName);
        case LogoKind::kDatabase:
            return ReadLogoDatabase(bytes, fileName);
        case LogoKind::kNone:
            break;
    }
    throw std::invalid_argument("no logo kind to read");
}

ReadResult ReadLogoFile(LogoKind kind, const std::string& path) {
    std::vector<std::uint8_t> bytes(ReadSize(kind));
    {
        platform::InputFile file(path);  // closed here and on every failure
        bytes.resize(file.Read(bytes));
    }
    return ReadLogo(kind, bytes, platform::FromFsPath(platform::ToFsPath(path).filename()));
}

}  // namespace logo
