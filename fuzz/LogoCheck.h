// What the reader targets check behind every load: the database written from the loaded
// picture is 278 bytes and its packed bits show exactly the pixels the preview was given.
// The preview is drawn by the reader and the bits are packed by the writer, each from the raw
// buffers on its own, so a disagreement points at one of them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "logo/LogoDatabase.h"
#include "logo/LogoReader.h"
#include "logo/Picture.h"
#include "platform/MessageBox.h"

namespace fuzz {

inline constexpr std::size_t kDatabaseSize = 278;
inline constexpr std::size_t kBitsOffset = 86 + 52;  // record start + bitmap header
inline constexpr std::size_t kBitsRowBytes = 10;

// A fixed moment, so that a run can be repeated: 2001-09-09 01:46:40 UTC.
inline const std::chrono::system_clock::time_point kFixedNow =
    std::chrono::system_clock::from_time_t(1000000000);

// Counts the boxes instead of showing them.
class CountingMessageBox : public platform::MessageBoxService {
public:
    void Show(const std::string&, const std::string& caption, unsigned flags) override {
        ++shown;
        lastCaption = caption;
        lastFlags = flags;
    }
    int shown = 0;
    std::string lastCaption;
    unsigned lastFlags = 0;
};

inline void CheckDatabaseShowsPreview(const std::vector<std::uint8_t>& database,
                                      const logo::Picture& preview) {
    FUZZ_REQUIRE(database.size() == kDatabaseSize);
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x) {
            const std::uint8_t byte = database[kBitsOffset + y * kBitsRowBytes + x / 8];
            const bool black = (byte >> (7 - x % 8)) & 1;
            FUZZ_REQUIRE(black == preview.IsBlack(x, y));
        }
        FUZZ_REQUIRE(database[kBitsOffset + y * kBitsRowBytes + 9] == 0);
    }
}

}  // namespace fuzz
