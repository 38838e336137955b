// Logo database reader: a file it takes is a one-record "Icon"/"Sorv" database whose record
// runs to the end and is 192 bytes long; its picture is the record's bits, and writing the logo
// again, as a database or as any file convert writes, gives one that reads back to the same
// picture and codes. Every other file is refused with a warning in the one shape.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "LogoCheck.h"
#include "logo/PictureEdit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const logo::ReadResult result = logo::ReadLogo(logo::LogoKind::kDatabase, file, "logo.pdb");
    if (fuzz::CheckWarning(result))
        return 0;
    const logo::Logo& logo = std::get<logo::Logo>(result);
    FUZZ_REQUIRE(logo.kind == logo::LogoKind::kDatabase && logo.database);
    FUZZ_REQUIRE(size >= 278 && std::memcmp(data + 60, "IconSorv", 8) == 0);
    const std::size_t record =
        std::size_t{data[78]} << 24 | data[79] << 16 | data[80] << 8 | data[81];
    FUZZ_REQUIRE(record >= 86 && size - record == 192);
    FUZZ_REQUIRE(logo.database->bytes.size() == size);
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x) {
            const bool black = (data[record + 52 + y * 10 + x / 8] >> (7 - x % 8)) & 1;
            FUZZ_REQUIRE(black == logo.picture.IsBlack(x, y));
        }
    }
    FUZZ_REQUIRE(logo.HasNetwork() == (data[record] != 0));
    FUZZ_REQUIRE(logo.mnc <= 255);

    // Left as read, the logo is queued as the file's own bytes; once its picture is edited, the
    // database is written anew, keeps the codes and reads back to the edited picture.
    FUZZ_REQUIRE(logo::EncodeLogoDatabase(logo, "logo.pdb", fuzz::kFixedNow) ==
                 logo.database->bytes);
    logo::Logo edited = logo;
    edited.picture = logo::Inverted(logo.picture);
    const auto again = logo::EncodeLogoDatabase(edited, "logo.pdb", fuzz::kFixedNow);
    fuzz::CheckDatabaseShowsPicture(again, edited.picture);
    const logo::ReadResult reread = logo::ReadLogo(logo::LogoKind::kDatabase, again, "logo.pdb");
    FUZZ_REQUIRE(std::holds_alternative<logo::Logo>(reread));
    const logo::Logo& second = std::get<logo::Logo>(reread);
    FUZZ_REQUIRE(second.picture == edited.picture && second.mcc == logo.mcc &&
                 second.mnc == logo.mnc && second.HasNetwork() == logo.HasNetwork());

    // Every file convert writes from it reads back to the same picture; an operator record's
    // operator logo keeps its codes.
    fuzz::CheckWrittenReadsBack(logo, logo::OutputFormat::kGroupGraphic,
                                logo::LogoKind::kGroupGraphic);
    fuzz::CheckWrittenReadsBack(logo, logo::OutputFormat::kBitmap, logo::LogoKind::kBitmap);
    fuzz::CheckWrittenReadsBack(logo, logo::OutputFormat::kLogoManager,
                                logo::LogoKind::kLogoManager);
    fuzz::CheckWrittenReadsBack(logo, logo::OutputFormat::kOtaBitmap, logo::LogoKind::kOtaBitmap);
    fuzz::CheckWrittenReadsBack(logo, logo::OutputFormat::kWapBitmap, logo::LogoKind::kWapBitmap);
    if (logo.HasNetwork()) {
        fuzz::CheckWrittenReadsBack(logo, logo::OutputFormat::kOperatorLogo,
                                    logo::LogoKind::kOperatorLogo);
        const auto nol = logo::EncodeLogoFile(logo::OutputFormat::kOperatorLogo, logo, "logo.pdb",
                                              fuzz::kFixedNow);
        const logo::ReadResult back =
            logo::ReadLogo(logo::LogoKind::kOperatorLogo, nol, "logo.nol");
        FUZZ_REQUIRE(std::holds_alternative<logo::Logo>(back));
        FUZZ_REQUIRE(std::get<logo::Logo>(back).mcc == logo.mcc &&
                     std::get<logo::Logo>(back).mnc == logo.mnc);
    }
    return 0;
}
