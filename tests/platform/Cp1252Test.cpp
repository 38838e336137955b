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

// Case folding, as Windows compares names and key paths: the letters of Windows-1252 fold to
// their capitals; the characters at both ends of each range of letters, and one past them,
// show where the ranges stop.
TEST(FoldCaseTest, TheCodePagesLettersFoldToCapitalsAndNothingElseMoves) {
    struct Case {
        const char* name;
        char16_t character;
        char16_t folded;
    };
    const Case cases[] = {
        {"before a", u'`', u'`'},
        {"a", u'a', u'A'},
        {"z", u'z', u'Z'},
        {"after z", u'{', u'{'},
        {"A stays", u'A', u'A'},
        {"Z stays", u'Z', u'Z'},
        {"sharp s, before a grave", 0x00DF, 0x00DF},
        {"a grave", 0x00E0, 0x00C0},
        {"o diaeresis, before the division sign", 0x00F6, 0x00D6},
        {"division sign", 0x00F7, 0x00F7},
        {"o stroke, after it", 0x00F8, 0x00D8},
        {"thorn", 0x00FE, 0x00DE},
        {"y diaeresis", 0x00FF, 0x0178},
        {"A grave stays", 0x00C0, 0x00C0},
        {"s caron", 0x0161, 0x0160},
        {"after s caron", 0x0162, 0x0162},
        {"oe", 0x0153, 0x0152},
        {"after oe", 0x0154, 0x0154},
        {"z caron", 0x017E, 0x017D},
        {"after z caron", 0x017F, 0x017F},
        {"a macron, outside the code page", 0x0101, 0x0101},
        {"omega, outside the code page", 0x03C9, 0x03C9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<unsigned>(FoldCase(c.character)), static_cast<unsigned>(c.folded));
    }
}

}  // namespace
}  // namespace platform
