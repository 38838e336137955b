// What the reader targets check behind every read: a refused file gives a warning in the one
// shape; a loaded logo's database is 278 bytes and its packed bits show exactly the decoded
// picture.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "logo/LogoDatabase.h"
#include "logo/LogoWriters.h"
#include "logo/Picture.h"
#include "logo/ReadLogo.h"

namespace fuzz {

inline constexpr std::size_t kDatabaseSize = 278;
inline constexpr std::size_t kBitsOffset = 86 + 52;  // record start + bitmap header
inline constexpr std::size_t kBitsRowBytes = 10;

// A fixed moment, so that a run can be repeated: 2001-09-09 01:46:40 UTC.
inline const std::chrono::system_clock::time_point kFixedNow =
    std::chrono::system_clock::from_time_t(1000000000);

// The warning of a refused file, checked for its shape; nullptr when the file gave a logo.
inline const logo::LogoWarning* CheckWarning(const logo::ReadResult& result) {
    const auto* warning = std::get_if<logo::LogoWarning>(&result);
    if (warning) {
        FUZZ_REQUIRE(warning->text.rfind("Invalid file : ", 0) == 0);
        FUZZ_REQUIRE(warning->text.find(". Needed : ") != std::string::npos);
    }
    return warning;
}

inline void CheckDatabaseShowsPicture(const std::vector<std::uint8_t>& database,
                                      const logo::Picture& picture) {
    FUZZ_REQUIRE(database.size() == kDatabaseSize);
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x) {
            const std::uint8_t byte = database[kBitsOffset + y * kBitsRowBytes + x / 8];
            const bool black = (byte >> (7 - x % 8)) & 1;
            FUZZ_REQUIRE(black == picture.IsBlack(x, y));
        }
        FUZZ_REQUIRE(database[kBitsOffset + y * kBitsRowBytes + 9] == 0);
    }
}

// Pixel characters at `offset`: each pixel black exactly where its character is "1".
inline void CheckCharacters(std::span<const std::uint8_t> file, std::size_t offset,
                            const logo::Picture& picture) {
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            FUZZ_REQUIRE(picture.IsBlack(x, y) == (file[offset + y * logo::kWidth + x] == '1'));
}

// A loaded logo written again in `format` reads back, as `kind`, to the same picture, and the
// database made of what was read back shows it.
inline void CheckWrittenReadsBack(const logo::Logo& logo, logo::OutputFormat format,
                                  logo::LogoKind kind) {
    const std::vector<std::uint8_t> written =
        logo::EncodeLogoFile(format, logo, "logo.ngg", kFixedNow);
    const logo::ReadResult again = logo::ReadLogo(kind, written, "again");
    FUZZ_REQUIRE(std::holds_alternative<logo::Logo>(again));
    const logo::Logo& read = std::get<logo::Logo>(again);
    FUZZ_REQUIRE(read.picture == logo.picture);
    CheckDatabaseShowsPicture(logo::EncodeLogoDatabase(read, "logo.ngg", kFixedNow), read.picture);
}

}  // namespace fuzz
