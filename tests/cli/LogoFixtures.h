// Logo files and the databases expected from them, built in code from a picture drawn as text
// ('#' black, '.' white). The expected databases are assembled here byte by byte, apart from
// the program's writer, so that a slip in the writer cannot hide in a shared table.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cli_test {

using Bytes = std::vector<std::uint8_t>;
using TextPicture = std::array<std::string_view, 14>;

// A frame, "PALM" and a diagonal: no row or column is like its mirror image.
extern const TextPicture kPalmPicture;

// The picture as `show` prints it: 14 lines of 72 characters.
std::string ShowText(const TextPicture& picture);

// A group graphic: a 16-byte header (not interpreted, so filled with junk) and the pixel
// characters "1" black, "0" white.
Bytes GroupGraphicFile(const TextPicture& picture);

// An operator logo: MCC and MNC as little-endian words at 6 and 8, pixel characters at 20.
Bytes OperatorLogoFile(const TextPicture& picture, std::uint16_t mcc, std::uint16_t mnc);

// A Windows bitmap with the given header words, its 14 rows of 12 bytes bottom-up from 62,
// a set bit white.
Bytes BitmapFile(const TextPicture& picture, std::uint16_t width = 72, std::uint16_t height = 14,
                 std::uint16_t bitsPerPixel = 1);

// The 278-byte logo database for a picture. `palmDate` is seconds since 1904-01-01 local time.
Bytes ExpectedDatabase(std::string_view databaseName, const TextPicture& picture, bool operatorLogo,
                       std::uint16_t mcc, std::uint8_t mnc, std::uint32_t palmDate);

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadBytes(const std::filesystem::path& path);

}  // namespace cli_test
