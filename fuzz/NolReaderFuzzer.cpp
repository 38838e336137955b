// Operator logo reader and the database writer behind it: any file content loads; the database
// shows what the preview shows and carries the MCC and MNC, or the writer refuses an MNC above
// 255 with the range error.
#include <cstddef>
#include <cstdint>

#include "LogoCheck.h"
#include "MemoryFile.h"
#include "platform/RunError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile input;
    input.Fill(data, size);

    logo::Picture preview;
    fuzz::CountingMessageBox boxes;
    logo::LogoReader reader(preview, boxes, nullptr);
    reader.LoadNol(input.Path());
    FUZZ_REQUIRE(reader.Kind() == logo::LogoKind::kOperatorLogo);
    FUZZ_REQUIRE(boxes.shown == 0);

    const auto& raw = reader.Buffers().operatorLogo;
    const unsigned mcc = raw[6] | (raw[7] << 8u);
    const unsigned mnc = raw[8] | (raw[9] << 8u);
    try {
        const auto database =
            logo::EncodeLogoDatabase(reader.Kind(), reader.Buffers(), "logo.nol", fuzz::kFixedNow);
        fuzz::CheckDatabaseShowsPreview(database, preview);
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
