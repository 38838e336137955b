// Group graphic reader and the database writer behind it: a file of 1024 bytes or more loads
// whatever it holds, a shorter one is refused as short; the picture is the file's pixel
// characters and the database shows it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "LogoCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const logo::ReadResult result = logo::ReadLogo(logo::LogoKind::kGroupGraphic, file, "logo.ngg");
    if (const logo::LogoWarning* warning = fuzz::CheckWarning(result)) {
        FUZZ_REQUIRE(size < 1024 && warning->why == logo::Refusal::kTooShort);
        return 0;
    }
    FUZZ_REQUIRE(size >= 1024);
    const logo::Logo& logo = std::get<logo::Logo>(result);
    FUZZ_REQUIRE(logo.kind == logo::LogoKind::kGroupGraphic && logo.mcc == 0 && logo.mnc == 0);
    fuzz::CheckCharacters(file, 16, logo.picture);
    fuzz::CheckDatabaseShowsPicture(logo::EncodeLogoDatabase(logo, "logo.ngg", fuzz::kFixedNow),
                                    logo.picture);
    return 0;
}
