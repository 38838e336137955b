// Bitmap reader and the database writer behind it: a 72 x 14 x 1 header loads and the database
// shows what the preview shows; any other header gives the one warning box and no picture.
#include <cstddef>
#include <cstdint>

#include "LogoCheck.h"
#include "MemoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile input;
    input.Fill(data, size);

    logo::Picture preview;
    fuzz::CountingMessageBox boxes;
    int switches = 0;
    bool enabled = false;
    logo::LogoReader reader(preview, boxes, [&](bool on) {
        ++switches;
        enabled = on;
    });
    reader.LoadBmp(input.Path());
    FUZZ_REQUIRE(switches == 1);

    if (reader.Kind() == logo::LogoKind::kNone) {
        FUZZ_REQUIRE(!enabled);
        FUZZ_REQUIRE(boxes.shown == 1 && boxes.lastCaption == "Sorvane" &&
                     boxes.lastFlags == platform::mb::kIconWarning);
        FUZZ_REQUIRE(preview == logo::Picture{});
        return 0;
    }
    FUZZ_REQUIRE(reader.Kind() == logo::LogoKind::kBitmap);
    FUZZ_REQUIRE(enabled && boxes.shown == 0);
    fuzz::CheckDatabaseShowsPreview(
        logo::EncodeLogoDatabase(reader.Kind(), reader.Buffers(), "logo.bmp", fuzz::kFixedNow),
        preview);
    return 0;
}
