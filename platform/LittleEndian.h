// Numbers and text in Windows' byte order, least significant byte first: a registry DWORD value
// is four such bytes, a registry string value two per UTF-16 unit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

inline constexpr std::size_t kDwordSize = 4;

inline std::array<std::uint8_t, kDwordSize> DwordBytes(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

inline std::uint32_t DwordOfBytes(std::span<const std::uint8_t, kDwordSize> bytes) {
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
           (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
}

// The UTF-16 units of the bytes, two a unit; an odd last byte is left out.
inline std::u16string Utf16OfBytes(std::span<const std::uint8_t> bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return text;
}

}  // namespace platform
