// The picture path: the platform's decoders and the fitting behind them. Any bytes give a
// fitted picture or a warning of the one shape, within the memory the declared-size check
// allows; a picture's database shows it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "LogoCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    // The options follow the first byte, so that every way of fitting is reached.
    logo::FitOptions fit;
    if (size > 0) {
        fit.dither = data[0] & 1;
        fit.invert = data[0] & 2;
        if (data[0] & 4)
            fit.threshold = data[0];
    }
    const logo::ReadResult result = logo::ReadLogo(logo::LogoKind::kPicture, file, "logo.png", fit);
    if (const logo::LogoWarning* warning = fuzz::CheckWarning(result)) {
        FUZZ_REQUIRE(warning->why == logo::Refusal::kBadPicture);
        return 0;
    }
    const logo::Logo& logo = std::get<logo::Logo>(result);
    FUZZ_REQUIRE(logo.kind == logo::LogoKind::kPicture && logo.mcc == 0 && logo.mnc == 0);
    fuzz::CheckDatabaseShowsPicture(logo::EncodeLogoDatabase(logo, "logo.png", fuzz::kFixedNow),
                                    logo.picture);
    return 0;
}
