#include "logo/NokiaReaders.h"

#include <optional>
#include <string>

#include "logo/LogoWarnings.h"
#include "logo/NokiaLayout.h"

namespace logo {

namespace {

// The 126 bytes of packed rows from `offset` on, a set bit black when `setIsBlack`.
ReadResult PackedPicture(LogoKind kind, std::span<const std::uint8_t> bytes, std::size_t offset,
                         bool setIsBlack, std::string_view fileName) {
    const std::uint64_t needed = std::uint64_t{offset} + packed::kPictureSize;
    if (bytes.size() < needed)
        return warning::TooShort(fileName, bytes.size(), needed);
    Logo logo;
    logo.kind = kind;
    const auto rows = bytes.subspan(offset, packed::kPictureSize);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool set = (rows[y * packed::kRowBytes + x / 8] >> (7 - x % 8)) & 1;
            logo.picture.SetPixel(x, y, set == setIsBlack);
        }
    }
    return logo;
}

bool IsLogoSize(std::uint64_t width, std::uint64_t height, std::uint64_t depth) {
    return width == kWidth && height == kHeight && depth == 1;
}

// A WAP bitmap's multi-byte integer at `offset`, which moves behind it; nothing when the file
// ends inside it or it runs longer than 32 bits can hold.
std::optional<std::uint32_t> MultiByte(std::span<const std::uint8_t> bytes, std::size_t& offset) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < wbmp::kLongestInteger && offset < bytes.size(); ++i) {
        const std::uint8_t byte = bytes[offset++];
        value = value << 7 | (byte & wbmp::kValueBits);
        if (!(byte & wbmp::kMoreBytes)) {
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
            return static_cast<std::uint32_t>(value);
        }
    }
    return std::nullopt;
}

}  // namespace

ReadResult ReadLogoManager(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    if (bytes.size() < nlm::kHeaderSize)
        return warning::TooShort(fileName, bytes.size(), nlm::kFileSize);
    const std::string_view signature(reinterpret_cast<const char*>(bytes.data()),
                                     nlm::kSignature.size());
    if (signature != nlm::kSignature)
        return warning::BadHeader(fileName, "does not begin with \"NLM \"",
                                  "a Nokia Logo Manager file");
    if (bytes[nlm::kFramesOffset] != 0)
        return warning::BadHeader(
            fileName, "holds " + std::to_string(bytes[nlm::kFramesOffset] + 1) + " frames",
            "one picture");
    const unsigned width = bytes[nlm::kWidthOffset];
    const unsigned height = bytes[nlm::kHeightOffset];
    const unsigned depth = bytes[nlm::kDepthOffset];
    if (!IsLogoSize(width, height, depth))
        return warning::WrongSize(width, height, depth);
    return PackedPicture(LogoKind::kLogoManager, bytes, nlm::kHeaderSize, true, fileName);
}

ReadResult ReadOtaBitmap(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    if (bytes.size() < otb::kHeaderSize)
        return warning::TooShort(fileName, bytes.size(), otb::kFileSize);
    // With its wide-size bit set, width and height take two bytes each (big-endian).
    const bool wide = bytes[otb::kInfoOffset] & otb::kWideSizes;
    const std::size_t headerSize = wide ? otb::kHeaderSize + 2 : otb::kHeaderSize;
    if (bytes.size() < headerSize)
        return warning::TooShort(fileName, bytes.size(), headerSize + packed::kPictureSize);
    std::size_t at = otb::kWidthOffset;
    auto size = [&] {
        unsigned value = bytes[at++];
        if (wide)
            value = value << 8 | bytes[at++];
        return value;
    };
    const unsigned width = size();
    const unsigned height = size();
    const unsigned depth = bytes[at];
    if (!IsLogoSize(width, height, depth))
        return warning::WrongSize(width, height, depth);
    return PackedPicture(LogoKind::kOtaBitmap, bytes, headerSize, true, fileName);
}

ReadResult ReadWapBitmap(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    std::size_t at = 0;
    const std::optional<std::uint32_t> type = MultiByte(bytes, at);
    if (type && *type != wbmp::kType)
        return warning::BadHeader(fileName, "is a WAP bitmap of type " + std::to_string(*type),
                                  "type 0, black and white");
    // Extension headers are for other types; type 0 has none.
    if (type && at < bytes.size() && bytes[at] != wbmp::kFixedHeader)
        return warning::BadHeader(fileName, "has extension headers", "type 0, black and white");
    ++at;
    const std::optional<std::uint32_t> width = type ? MultiByte(bytes, at) : std::nullopt;
    const std::optional<std::uint32_t> height = width ? MultiByte(bytes, at) : std::nullopt;
    if (!height) {
        if (at >= bytes.size())
            return warning::TooShort(fileName, bytes.size(), wbmp::kFileSize);
        return warning::BadHeader(fileName, "has a header number longer than 32 bits",
                                  "type 0, black and white");
    }
    if (!IsLogoSize(*width, *height, 1))
        return warning::WrongSize(*width, *height, 1);
    return PackedPicture(LogoKind::kWapBitmap, bytes, at, false, fileName);
}

}  // namespace logo
