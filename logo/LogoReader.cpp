#include "logo/LogoReader.h"

#include <cstddef>
#include <cstdio>
#include <tuple>
#include <utility>

#include "platform/ByteFile.h"

namespace logo {

namespace {

// Where the parts of each file kind lie in its raw buffer.
namespace ngg {
inline constexpr std::size_t kPixelsOffset = 16;
}  // namespace ngg

namespace nol {
inline constexpr std::size_t kPixelsOffset = 20;
}  // namespace nol

namespace bmp {
inline constexpr std::size_t kWidthOffset = 18;     // low half of the 32-bit width
inline constexpr std::size_t kHeightOffset = 22;    // low half of the 32-bit height
inline constexpr std::size_t kBitCountOffset = 28;  // bits per pixel
// The rows lie behind a 14-byte file header, a 40-byte information header and a two-entry
// colour table. They are always taken from here; the header's own pixel offset and the
// colour table are not consulted.
inline constexpr std::size_t kRowsOffset = 14 + 40 + 2 * 4;    // 62
inline constexpr std::size_t kRowBytes = 12;                   // 9 bytes of pixels + 3 of fill
inline constexpr std::size_t kRowsSize = kRowBytes * kHeight;  // 168
inline constexpr unsigned kRequiredWidth = 72;
inline constexpr unsigned kRequiredHeight = 14;
inline constexpr unsigned kRequiredBitCount = 1;
}  // namespace bmp

static_assert(bmp::kRowsOffset + bmp::kRowsSize <=
              std::tuple_size_v<decltype(LogoBuffers::bitmap)>);

constexpr std::uint8_t kBlackCharacter = '1';
constexpr char kWarningCaption[] = "Sorvane";

unsigned WordLe(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return bytes[offset] | (bytes[offset + 1] << 8);
}

// Switches "Add to Palm" through the window's hook, if it gave one.
void SwitchAdd(const std::function<void(bool)>& enableAdd, bool enabled) {
    if (enableAdd)
        enableAdd(enabled);
}

}  // namespace

LogoReader::LogoReader(PreviewSurface& preview, platform::MessageBoxService& messages,
                       std::function<void(bool)> enableAdd)
    : preview_(preview), messages_(messages), enableAdd_(std::move(enableAdd)) {}

// Group graphics and operator logos differ only in their buffer and where the pixel
// characters start in it.
void LogoReader::LoadText(const std::string& fileName, std::span<std::uint8_t> buffer,
                          std::size_t pixelsOffset, LogoKind kind) {
    kind_ = LogoKind::kNone;
    platform::InputFile file(fileName);  // closed on return and on every failure
    file.Read(buffer);                   // up to its size; a short file fills its own length
    ShowTextBits(buffer.subspan(pixelsOffset).first<kPixelCount>(), preview_);
    kind_ = kind;
    SwitchAdd(enableAdd_, true);
}

void LogoReader::LoadNgg(const std::string& fileName) {
    LoadText(fileName, buffers_.groupGraphic, ngg::kPixelsOffset, LogoKind::kGroupGraphic);
}

void LogoReader::LoadNol(const std::string& fileName) {
    LoadText(fileName, buffers_.operatorLogo, nol::kPixelsOffset, LogoKind::kOperatorLogo);
}

void LogoReader::LoadBmp(const std::string& fileName) {
    kind_ = LogoKind::kNone;
    platform::InputFile file(fileName);  // closed on return and on every failure
    file.Read(buffers_.bitmap);          // up to its size; a short file fills its own length
    const std::span<const std::uint8_t> header(buffers_.bitmap);
    const unsigned width = WordLe(header, bmp::kWidthOffset);
    const unsigned height = WordLe(header, bmp::kHeightOffset);
    const unsigned bitCount = WordLe(header, bmp::kBitCountOffset);
    if (width == bmp::kRequiredWidth && height == bmp::kRequiredHeight &&
        bitCount == bmp::kRequiredBitCount) {
        ShowBmpBits(std::span(buffers_.bitmap).subspan<bmp::kRowsOffset, bmp::kRowsSize>(),
                    preview_);
        kind_ = LogoKind::kBitmap;
        SwitchAdd(enableAdd_, true);
        return;
    }
    char text[96];
    std::snprintf(text, sizeof text, "Invalid file : %u x %u x %u. Needed : 72 x 14 x 1", width,
                  height, bitCount);
    messages_.Show(text, kWarningCaption, platform::mb::kIconWarning);
    SwitchAdd(enableAdd_, false);
}

void LogoReader::Load(LogoKind kind, const std::string& fileName) {
    switch (kind) {
        case LogoKind::kGroupGraphic:
            LoadNgg(fileName);
            break;
        case LogoKind::kOperatorLogo:
            LoadNol(fileName);
            break;
        case LogoKind::kBitmap:
            LoadBmp(fileName);
            break;
        case LogoKind::kNone:
            break;  // a name that selects no reader changes nothing
    }
}

void ShowTextBits(std::span<const std::uint8_t, kPixelCount> characters, PreviewSurface& preview) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            preview.SetPixel(x, y, characters[y * kWidth + x] == kBlackCharacter);
        }
    }
}

void ShowBmpBits(std::span<const std::uint8_t, 168> rows, PreviewSurface& preview) {
    constexpr int kBytesPerRow = kWidth / 8;  // 9 bytes of pixels in each 12-byte row
    for (int y = 0; y < kHeight; ++y) {
        // Bottom-up: the first row in the file is the picture's last line.
        const std::size_t rowStart = (kHeight - 1 - y) * bmp::kRowBytes;
        for (int j = 0; j < kBytesPerRow; ++j) {
            const std::uint8_t byte = rows[rowStart + j];
            for (int k = 0; k < 8; ++k) {
                const bool white = (byte >> (7 - k)) & 1;  // leftmost pixel in the top bit
                preview.SetPixel(8 * j + k, y, !white);
            }
        }
    }
}

}  // namespace logo
