// The parts of a picture file that cost a decoder time or memory out of proportion to their
// size, counted from the bytes before any decoder sees them, the same way on both platforms
// (the Windows Imaging Component has no limits of its own to set): a JPEG's scans and a PNG's
// compressed text. Segments and chunks are walked by their lengths; nothing is decoded.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/PictureDecoder.h"

namespace platform {

namespace {

std::uint32_t Be16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) << 8 | b[at + 1];
}

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
    return Be16(b, at) << 16 | Be16(b, at + 2);
}

bool Starts(std::span<const std::uint8_t> b, const char* text, std::size_t size) {
    return b.size() >= size && std::memcmp(b.data(), text, size) == 0;
}

// JPEG markers (each 0xFF and a code).
constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kFirstRestart = 0xD0;  // RST0..RST7: inside a scan's data
constexpr std::uint8_t kLastRestart = 0xD7;
constexpr std::uint8_t kTemporary = 0x01;  // TEM: no length
constexpr std::uint8_t kStuffed = 0x00;    // 0xFF 0x00 is a data byte 0xFF

// The byte after a scan's data: its data runs to the first marker that is neither a stuffed
// 0xFF nor a restart, as a decoder reads it.
std::size_t AfterScanData(std::span<const std::uint8_t> b, std::size_t at) {
    for (;;) {
        const void* found = std::memchr(b.data() + at, kMarker, b.size() - at);
        if (!found)
            return b.size();
        at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - b.data());
        if (at + 1 >= b.size())
            return b.size();
        const std::uint8_t code = b[at + 1];
        if (code == kStuffed || (code >= kFirstRestart && code <= kLastRestart)) {
            at += 2;
            continue;
        }
        if (code == kMarker) {  // a fill byte before the marker
            ++at;
            continue;
        }
        return at;
    }
}

// Counts the scans (SOS segments) up to the end of the image; a decoder reads each.
void CheckJpegScans(std::span<const std::uint8_t> b) {
    int scans = 0;
    std::size_t at = 2;  // after SOI
    while (at + 1 < b.size()) {
        if (b[at] != kMarker) {
            // Stray bytes between segments: a decoder looks for the next marker, and so does
            // this.
            at = AfterScanData(b, at);
            continue;
        }
        const std::uint8_t code = b[at + 1];
        if (code == kMarker) {
            ++at;
            continue;
        }
        if (code == kEndOfImage)
            return;
        if (code == kStartOfImage || code == kTemporary || code == kStuffed ||
            (code >= kFirstRestart && code <= kLastRestart)) {
            at += 2;
            continue;
        }
        if (at + 4 > b.size())
            return;  // the decoder finds the segment cut short
        const std::size_t end = at + 2 + Be16(b, at + 2);
        if (code == kStartOfScan) {
            if (++scans > kLargestJpegScans)
                throw TooManyScansError();
            at = end < b.size() ? AfterScanData(b, end) : b.size();
            continue;
        }
        at = end;
    }
}

// PNG chunks: length (4, big-endian), type (4), data, CRC (4).
constexpr std::size_t kPngSignatureSize = 8;
constexpr std::size_t kPngChunkFrame = 12;

// The longest keyword of a text chunk, which ends in a zero byte.
constexpr std::size_t kLongestKeyword = 79;

// Whether the chunk's data is compressed text or a profile: zTXt and iCCP always are; iTXt
// when the flag after its keyword says so.
bool IsCompressedText(const std::uint8_t* type, std::span<const std::uint8_t> data) {
    if (std::memcmp(type, "zTXt", 4) == 0 || std::memcmp(type, "iCCP", 4) == 0)
        return true;
    if (std::memcmp(type, "iTXt", 4) != 0)
        return false;
    const std::size_t keyword = std::min(data.size(), kLongestKeyword + 1);
    const void* end = std::memchr(data.data(), 0, keyword);
    if (!end)
        return false;  // the decoder refuses the chunk
    const std::size_t flag = static_cast<const std::uint8_t*>(end) - data.data() + 1;
    return flag < data.size() && data[flag] != 0;
}

void CheckPngChunks(std::span<const std::uint8_t> b) {
    std::uint64_t compressed = 0;
    std::size_t at = kPngSignatureSize;
    while (at + kPngChunkFrame <= b.size()) {
        const std::uint32_t length = Be32(b, at);
        const std::uint8_t* type = b.data() + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0 || length > b.size() - at - kPngChunkFrame)
            break;  // the end, or a chunk cut short, which the decoder finds
        if (IsCompressedText(type, b.subspan(at + 8, length)))
            compressed += length;
        at += kPngChunkFrame + length;
    }
    if (compressed > kLargestPngCompressedText)
        throw PictureError("has " + std::to_string(compressed) +
                           " bytes of compressed text and colour profiles, more than " +
                           std::to_string(kLargestPngCompressedText));
}

// GIF blocks: an extension (0x21, its label, sub-blocks), a frame (0x2C, its descriptor, its
// colours, the LZW code size, sub-blocks), the end (0x3B). Sub-blocks are a size byte and that
// many bytes, ended by a size of 0.
constexpr std::uint8_t kGifExtension = 0x21;
constexpr std::uint8_t kGifFrame = 0x2C;
constexpr std::uint8_t kGifEnd = 0x3B;
constexpr std::uint8_t kGifControl = 0xF9;  // the graphic control extension: transparency
constexpr std::size_t kGifScreenEnd = 13;   // signature 6, screen descriptor 7
constexpr std::size_t kGifFrameDescriptor = 10;
constexpr std::uint8_t kGifColourTable = 0x80;  // in the screen's and a frame's flags

// The size of a colour table that the flags byte announces, or 0.
std::size_t ColourTableSize(std::uint8_t flags) {
    return (flags & kGifColourTable) ? 3 * (std::size_t{2} << (flags & 7)) : 0;
}

// The byte after the sub-blocks that start at `at`, or 0 when they run past the end.
std::size_t AfterSubBlocks(std::span<const std::uint8_t> b, std::size_t at) {
    while (at < b.size()) {
        const std::size_t size = b[at];
        if (size == 0)
            return at + 1;
        at += 1 + size;
    }
    return 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FirstGifFrame(std::span<const std::uint8_t> bytes) {
    const std::nullopt_t whole = std::nullopt;
    if (!Starts(bytes, "GIF8", 4) || bytes.size() < kGifScreenEnd)
        return whole;
    const std::size_t screen = kGifScreenEnd + ColourTableSize(bytes[10]);
    std::size_t at = screen;
    std::size_t control = 0, controlEnd = 0;  // the last graphic control extension
    while (at < bytes.size() && bytes[at] == kGifExtension && at + 2 <= bytes.size()) {
        const std::size_t end = AfterSubBlocks(bytes, at + 2);
        if (end == 0)
            return whole;
        if (bytes[at + 1] == kGifControl) {
            control = at;
            controlEnd = end;
        }
        at = end;
    }
    if (at + kGifFrameDescriptor + 1 > bytes.size() || bytes[at] != kGifFrame)
        return whole;  // no frame, or one cut short: the decoder tells
    const std::size_t data = at + kGifFrameDescriptor + ColourTableSize(bytes[at + 9]) + 1;
    const std::size_t frameEnd = data <= bytes.size() ? AfterSubBlocks(bytes, data) : 0;
    if (frameEnd == 0)
        return whole;
    // Nothing but the frame and its control, and at most the end behind them: as it is.
    const bool onlyControl = at == screen || (control == screen && controlEnd == at);
    if (onlyControl && frameEnd + 1 >= bytes.size())
        return whole;
    std::vector<std::uint8_t> first(bytes.begin(), bytes.begin() + std::ptrdiff_t(screen));
    first.insert(first.end(), bytes.begin() + std::ptrdiff_t(control),
                 bytes.begin() + std::ptrdiff_t(controlEnd));
    first.insert(first.end(), bytes.begin() + std::ptrdiff_t(at),
                 bytes.begin() + std::ptrdiff_t(frameEnd));
    first.push_back(kGifEnd);
    return first;
}

void CheckPictureStructure(std::span<const std::uint8_t> bytes) {
    if (Starts(bytes, "\xFF\xD8\xFF", 3))
        CheckJpegScans(bytes);
    else if (Starts(bytes, "\x89PNG\r\n\x1A\n", kPngSignatureSize))
        CheckPngChunks(bytes);
}

PictureError TooManyScansError() {
    return PictureError("has more than " + std::to_string(kLargestJpegScans) + " scans");
}

PictureError DecoderMemoryError() {
    return PictureError("needs more than " + std::to_string(kLargestDecoderMemory >> 20) +
                        " MiB of memory to decode");
}

}  // namespace platform
