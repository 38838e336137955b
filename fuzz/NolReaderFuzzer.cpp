// Operator logo reader and the database writer behind it: a file of 1028 bytes or more loads
// whatever it holds, a shorter one is refused as short; the database shows the picture and
// carries the MCC and MNC, or the writer refuses an MNC above 255 with the range error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "LogoCheck.h"
#include "platform/RunError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const logo::ReadResult result = logo::ReadLogo(logo::LogoKind::kOperatorLogo, file, "logo.nol");
    if (const logo::LogoWarning* warning = fuzz::CheckWarning(result)) {
        FUZZ_REQUIRE(size < 1028 && warning->why == logo::Refusal::kTooShort);
        return 0;
    }
    FUZZ_REQUIRE(size >= 1028);
    const logo::Logo& logo = std::get<logo::Logo>(result);
    FUZZ_REQUIRE(logo.kind == logo::LogoKind::kOperatorLogo);
    const unsigned mcc = data[6] | (data[7] << 8u);
    const unsigned mnc = data[8] | (data[9] << 8u);
    FUZZ_REQUIRE(logo.mcc == mcc && logo.mnc == mnc);
    fuzz::CheckCharacters(file, 20, logo.picture);
    try {
        const auto database = logo::EncodeLogoDatabase(logo, "logo.nol", fuzz::kFixedNow);
        fuzz::CheckDatabaseShowsPicture(database, logo.picture);
        FUZZ_REQUIRE(mnc <= 255);
        constexpr std::size_t kRecord = 86;
        FUZZ_REQUIRE(database[kRecord] == 1);
        FUZZ_REQUIRE(unsigned(database[kRecord + 2] << 8 | database[kRecord + 3]) == mcc);
        FUZZ_REQUIRE(database[kRecord + 4] == mnc);
    } catch (const platform::RangeError&) {
        FUZZ_REQUIRE(mnc > 255);
    }
    return 0;
}
