// Readers of the packed-bit Nokia files (laid out in NokiaLayout.h): a 72 x 14 picture gives
// exactly its pixels; another size gets the wrong-size warning, as a bitmap does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "logo/ReadLogo.h"

namespace logo {

// How many bytes of such a file the readers look at: the longest header and the picture.
inline constexpr std::size_t kNokiaReadLimit = 256;

ReadResult ReadLogoManager(std::span<const std::uint8_t> bytes, std::string_view fileName);
ReadResult ReadOtaBitmap(std::span<const std::uint8_t> bytes, std::string_view fileName);
ReadResult ReadWapBitmap(std::span<const std::uint8_t> bytes, std::string_view fileName);

}  // namespace logo
