// The Linux decoders behind DecodePicture, one a format, each bounded by its library's own
// limits (libpng's chunk handling, libjpeg-turbo's scan count and memory limit). DecodePicture
// checks the bytes before it calls them (CheckDeclaredSize, CheckPictureStructure); called
// directly, as the tests do, they show that the libraries' limits hold without those checks.
#pragma once

#include <cstdint>
#include <span>

#include "platform/PictureDecoder.h"

namespace platform::libraries {

GreyPicture DecodePng(std::span<const std::uint8_t> bytes);
GreyPicture DecodeGif(std::span<const std::uint8_t> bytes);
GreyPicture DecodeJpeg(std::span<const std::uint8_t> bytes);
GreyPicture DecodeBmp(std::span<const std::uint8_t> bytes);

}  // namespace platform::libraries
