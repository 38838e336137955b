#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Cp1252.h"
#include "platform/TextEncoding.h"

namespace platform {
namespace {

// Every byte of Palm Desktop's strings goes to UTF-16 and back unchanged, the five undefined
// ones included.
TEST(Cp1252Test, EveryByteRoundTripsThroughUtf16) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(all)), all);
}

// The two readings of the undefined bytes differ only there.
TEST(Cp1252Test, UndefinedBytesAreControlsOrNothing) {
    struct Case {
        char32_t character;
        std::optional<std::uint8_t> asControls;
        std::optional<std::uint8_t> asNothing;
    };
    const Case cases[] = {
        {U'A', 0x41, 0x41},
        {U'\u20AC', 0x80, 0x80},          // euro sign
        {U'\u0081', 0x81, std::nullopt},  // undefined byte's control
        {U'\u009D', 0x9D, std::nullopt},
        {U'\u0080', std::nullopt, std::nullopt},  // a control whose byte is the euro sign
        {U'\u00E9', 0xE9, 0xE9},
        {U'\u03A9', std::nullopt, std::nullopt},  // not in the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.character));
        EXPECT_EQ(Cp1252Byte(c.character, UndefinedBytes::kControls), c.asControls);
        EXPECT_EQ(Cp1252Byte(c.character, UndefinedBytes::kNothing), c.asNothing);
    }
    EXPECT_EQ(Cp1252Character(0x81), u'\u0081');
    EXPECT_EQ(Cp1252Character(0x80), u'\u20AC');
}

}  // namespace
}  // namespace platform
