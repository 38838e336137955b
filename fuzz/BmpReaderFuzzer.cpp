// Bitmap reader and the database writer behind it: whatever the header claims, the reader
// stays inside the file; a loaded bitmap said 72 x 14 x 1 uncompressed, had its 168 bytes of
// rows behind its header and inside the file, and its database shows its picture; anything
// else is refused with the one kind of warning.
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

    FUZZ_REQUIRE(size >= 230);
    const std::uint32_t height = DWord(data, 22);
    FUZZ_REQUIRE((data[18] | data[19] << 8u) == 72u);
    FUZZ_REQUIRE(height == 14 || height == 0xFFFFFFF2);
    FUZZ_REQUIRE((data[28] | data[29] << 8u) == 1u);
    FUZZ_REQUIRE(DWord(data, 30) == 0);
    const std::uint64_t rows = DWord(data, 10);
    FUZZ_REQUIRE(rows >= 14 + std::uint64_t{DWord(data, 14)} + 8 && rows + 168 <= size);

    const logo::Logo& logo = std::get<logo::Logo>(result);
    FUZZ_REQUIRE(logo.kind == logo::LogoKind::kBitmap && logo.mcc == 0 && logo.mnc == 0);
    fuzz::CheckDatabaseShowsPicture(logo::EncodeLogoDatabase(logo, "logo.bmp", fuzz::kFixedNow),
                                    logo.picture);
    return 0;
}
