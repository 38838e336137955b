// Bitmap reader and the database writer behind it: whatever the header claims, the reader
// stays inside the file. A bitmap read pixel for pixel said 72 x 14 x 1 uncompressed, had its
// 168 bytes of rows behind its header and inside the file; any other bitmap that loads is a
// picture, decoded and fitted, and said another size or depth. Each database shows its
// picture; anything else is refused with the one kind of warning.
#include <cstddef>
#include <cstdint>
#include <span>

#include "LogoCheck.h"

namespace {

std::uint32_t DWord(const std::uint8_t* data, std::size_t at) {
    return data[at] | data[at + 1] << 8u | data[at + 2] << 16u | std::uint32_t(data[at + 3]) << 24u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const logo::ReadResult result = logo::ReadLogo(logo::LogoKind::kBitmap, file, "logo.bmp");
    if (fuzz::CheckWarning(result))
        return 0;

    const logo::Logo& logo = std::get<logo::Logo>(result);
    FUZZ_REQUIRE(logo.mcc == 0 && logo.mnc == 0);
    FUZZ_REQUIRE(size >= 54);
    const std::uint32_t height = DWord(data, 22);
    const bool designed = DWord(data, 18) == 72u && (height == 14 || height == 0xFFFFFFF2) &&
                          (data[28] | data[29] << 8u) == 1u;
    if (!designed) {
        FUZZ_REQUIRE(logo.kind == logo::LogoKind::kPicture);
        fuzz::CheckDatabaseShowsPicture(logo::EncodeLogoDatabase(logo, "logo.bmp", fuzz::kFixedNow),
                                        logo.picture);
        return 0;
    }
    FUZZ_REQUIRE(size >= 230);
    FUZZ_REQUIRE((data[18] | data[19] << 8u) == 72u);
    FUZZ_REQUIRE(height == 14 || height == 0xFFFFFFF2);
    FUZZ_REQUIRE((data[28] | data[29] << 8u) == 1u);
    FUZZ_REQUIRE(DWord(data, 30) == 0);
    const std::uint64_t rows = DWord(data, 10);
    FUZZ_REQUIRE(rows >= 14 + std::uint64_t{DWord(data, 14)} + 8 && rows + 168 <= size);

    FUZZ_REQUIRE(logo.kind == logo::LogoKind::kBitmap);
    fuzz::CheckDatabaseShowsPicture(logo::EncodeLogoDatabase(logo, "logo.bmp", fuzz::kFixedNow),
                                    logo.picture);
    return 0;
}
