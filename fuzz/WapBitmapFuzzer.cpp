// The .wbmp reader: any bytes give a picture or a warning of the one shape; a picture is
// written again as .wbmp and reads back the same, and its database shows it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "LogoCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const logo::ReadResult result = logo::ReadLogo(logo::LogoKind::kWapBitmap, file, "logo.wbmp");
    if (fuzz::CheckWarning(result))
        return 0;
    const logo::Logo& logo = std::get<logo::Logo>(result);
    FUZZ_REQUIRE(logo.kind == logo::LogoKind::kWapBitmap && logo.mcc == 0 && logo.mnc == 0);
    fuzz::CheckWrittenReadsBack(logo, logo::OutputFormat::kWapBitmap, logo::LogoKind::kWapBitmap);
    return 0;
}
