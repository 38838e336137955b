// The size a picture's header declares, read from the few header bytes every format puts
// first, so that both platforms' decoders are given no file that declares more pixels than
// kLargestPicturePixels. This reads sizes only; the decoders read everything else.
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/PictureDecoder.h"

namespace platform {

namespace {

using Size = std::pair<std::uint64_t, std::uint64_t>;

std::uint32_t Be16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) << 8 | b[at + 1];
}

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
    return Be16(b, at) << 16 | Be16(b, at + 2);
}

std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | std::uint32_t(b[at + 1]) << 8;
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

bool Starts(std::span<const std::uint8_t> b, const char* text, std::size_t size) {
    return b.size() >= size && std::memcmp(b.data(), text, size) == 0;
}

// PNG: the IHDR chunk comes first, its width and height at 16 and 20 (big-endian).
std::optional<Size> PngSize(std::span<const std::uint8_t> b) {
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return Size{Be32(b, 16), Be32(b, 20)};
}

// GIF: the logical screen's width and height at 6 and 8 (little-endian).
std::optional<Size> GifSize(std::span<const std::uint8_t> b) {
    if (b.size() < 10)
        return std::nullopt;
    return Size{Le16(b, 6), Le16(b, 8)};
}

// JPEG: the segments up to the first start of frame (SOF0..SOF15 but DHT, JPG and DAC), whose
// height and width follow its length and precision.
std::optional<Size> JpegSize(std::span<const std::uint8_t> b) {
    std::size_t at = 2;
    while (at + 4 <= b.size() && b[at] == 0xFF) {
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size())
                return std::nullopt;
            return Size{Be16(b, at + 7), Be16(b, at + 5)};
        }
        if (marker == 0xDA || marker == 0xD9)  // scan or end before any frame
            return std::nullopt;
        at += 2 + Be16(b, at + 2);
    }
    return std::nullopt;
}

// BMP: a 12-byte core header has 16-bit sizes at 18 and 20; the newer ones signed 32-bit
// sizes at 18 and 22, a negative height meaning rows top-down.
std::optional<Size> BmpSize(std::span<const std::uint8_t> b) {
    if (b.size() < 26)
        return std::nullopt;
    if (Le32(b, 14) == 12)
        return Size{Le16(b, 18), Le16(b, 20)};
    const auto width = static_cast<std::int32_t>(Le32(b, 18));
    const auto height = static_cast<std::int32_t>(Le32(b, 22));
    const auto magnitude = [](std::int32_t v) {
        return v < 0 ? std::uint64_t(-std::int64_t(v)) : std::uint64_t(v);
    };
    return Size{magnitude(width), magnitude(height)};
}

// The largest BMP information header, BITMAPV5HEADER's.
constexpr std::uint32_t kLargestBmpInfoHeader = 124;
// The most colours a BMP colour table holds (an 8-bit palette).
constexpr std::uint32_t kLargestBmpColourTable = 256;

// BMP: the header fields a decoder sizes its buffers by before it reads a pixel: the
// information header's length, the offset of the rows and the number of colours in the table.
// A decoder gathers or allocates that much first (gdk-pixbuf's loader does), so a hostile
// value would cost gigabytes: each is held to what a real file can have.
void CheckBmpLayout(std::span<const std::uint8_t> b) {
    if (b.size() < 18)
        return;  // the decoder finds the header cut short
    const std::uint32_t infoSize = Le32(b, 14);
    if (infoSize > kLargestBmpInfoHeader)
        throw PictureError("has a " + std::to_string(infoSize) +
                           "-byte information header, more than " +
                           std::to_string(kLargestBmpInfoHeader));
    const std::uint32_t rowsOffset = Le32(b, 10);
    if (rowsOffset > b.size())
        throw PictureError("puts its rows at byte " + std::to_string(rowsOffset) +
                           ", beyond its end at " + std::to_string(b.size()));
    // The colours used, in the 40-byte header and every longer one.
    constexpr std::size_t kColoursUsedOffset = 46;
    if (infoSize >= 40 && b.size() >= kColoursUsedOffset + 4) {
        const std::uint32_t colours = Le32(b, kColoursUsedOffset);
        if (colours > kLargestBmpColourTable)
            throw PictureError("declares a table of " + std::to_string(colours) +
                               " colours, more than " + std::to_string(kLargestBmpColourTable));
    }
}

}  // namespace

void CheckDeclaredSize(std::span<const std::uint8_t> bytes) {
    std::optional<Size> size;
    if (Starts(bytes, "\x89PNG\r\n\x1A\n", 8))
        size = PngSize(bytes);
    else if (Starts(bytes, "GIF87a", 6) || Starts(bytes, "GIF89a", 6))
        size = GifSize(bytes);
    else if (Starts(bytes, "\xFF\xD8\xFF", 3))
        size = JpegSize(bytes);
    else if (Starts(bytes, "BM", 2)) {
        CheckBmpLayout(bytes);
        size = BmpSize(bytes);
    }
    if (!size)
        return;  // the decoder tells what is wrong with the header
    CheckPictureSize(size->first, size->second);
}

void CheckPictureSize(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0)
        throw PictureError("declares a picture of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels");
    if (width * height > kLargestPicturePixels)
        throw PictureError("declares " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels, more than " + std::to_string(kLargestPicturePixels));
}

}  // namespace platform
