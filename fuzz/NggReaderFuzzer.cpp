// Group graphic reader and the database writer behind it: any file content loads, and the
// database shows what the preview shows.
#include <cstddef>
#include <cstdint>

#include "LogoCheck.h"
#include "MemoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile input;
    input.Fill(data, size);

    logo::Picture preview;
    fuzz::CountingMessageBox boxes;
    logo::LogoReader reader(preview, boxes, nullptr);
    reader.LoadNgg(input.Path());
    FUZZ_REQUIRE(reader.Kind() == logo::LogoKind::kGroupGraphic);
    FUZZ_REQUIRE(boxes.shown == 0);

    fuzz::CheckDatabaseShowsPreview(
        logo::EncodeLogoDatabase(reader.Kind(), reader.Buffers(), "logo.ngg", fuzz::kFixedNow),
        preview);
    return 0;
}
