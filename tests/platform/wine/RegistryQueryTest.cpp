#include "platform/wine/RegistryQuery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kHive =
    "WINE REGISTRY Version 2\n"
    "\n"
    "[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\Core] 1700000000\n"
    "\"Path\"=\"C:\\\\Palm\"\n"
    "\n"
    "[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\Preferences] 1700000000\n"
    "\"LastUserName\"=\"Anna\"\n"
    "\n"
    "[software\\\\u.s. robotics\\\\pilot desktop\\\\preferences] 1700000001\n"
    "\"lastusername\"=\"Ben\"\n";

std::vector<std::uint8_t> Utf16(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

TEST(RegistryQueryTest, KeysExistCaseInsensitivelyAndAboveTheirSections) {
    auto document = ParseRegistryText(std::string(kHive));
    ASSERT_TRUE(document.has_value());
    struct Case {
        std::u16string_view path;
        bool exists;
    };
    const Case cases[] = {
        {u"Software\\U.S. Robotics\\Pilot Desktop\\Core", true},
        {u"SOFTWARE\\u.s. ROBOTICS\\pilot desktop\\core", true},
        {u"Software\\U.S. Robotics\\Pilot Desktop", true},  // above a section
        {u"Software\\U.S. Robotics", true},
        {u"Software", true},
        {u"", true},
        {u"Software\\U.S", false},  // a part of a name is no key
        {u"Software\\Palm Computing", false},
        {u"Software\\U.S. Robotics\\Pilot Desktop\\Core\\Sub", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        EXPECT_EQ(KeyExists(*document, c.path), c.exists);
    }
}

// Key lines that are not plain ASCII: escapes and UTF-8 name the same keys as their decoded
// paths, wherever in the path they stand.
TEST(RegistryQueryTest, EscapedKeyPathsAreComparedAsDecoded) {
    struct Case {
        const char* name;
        std::string_view keyLine;
        std::u16string_view path;
        bool exists;  // KeyExists
        bool found;   // FindValue of the key's value "V"
    };
    const Case cases[] = {
        {"hex escape", "[Soft\\x41\\\\Key] 1", u"Softa\\KEY", true, true},
        {"raw UTF-8 against other case", "[Caf\xc3\xa9\\\\Palm] 1", u"CAF\u00c9\\palm", true, true},
        {"escape in the last component", "[Software\\\\P\\x61lm] 1", u"software\\palm", true, true},
        {"above an escaped component", "[Software\\\\P\\x61lm\\\\Sub] 1", u"Software\\Palm", true,
         false},
        {"escaped separator stands for itself", "[A\\\\\\x42] 1", u"A\\B", true, true},
        {"escaped bracket", "[A\\]\\[B] 1", u"A][b", true, true},
        {"longer than the key", "[Caf\xc3\xa9] 1", u"Caf\u00e9\\More", false, false},
        {"a part of an escaped name", "[P\\x61lm\\\\Desktop] 1", u"Pal", false, false},
        {"a part of a plain name", "[Palm\\\\Desktop] 1", u"Pal", false, false},
        {"different after the escape", "[P\\x61lm] 1", u"Pals", false, false},
        {"different before the escape", "[Q\\x61lm] 1", u"Palm", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text =
            "WINE REGISTRY Version 2\n\n" + std::string(c.keyLine) + "\n\"V\"=dword:00000001\n";
        auto document = ParseRegistryText(text);
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(KeyExists(*document, c.path), c.exists);
        EXPECT_EQ(FindValue(*document, c.path, u"v").has_value(), c.found);
    }
}

TEST(RegistryQueryTest, ValuesAreFoundCaseInsensitivelyTheLastOneWinning) {
    auto document = ParseRegistryText(std::string(kHive));
    ASSERT_TRUE(document.has_value());
    auto last = FindValue(*document, u"Software\\U.S. Robotics\\Pilot Desktop\\Preferences",
                          u"LASTUSERNAME");
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->data, Utf16(u"Ben"));
    EXPECT_TRUE(
        FindValue(*document, u"software\\u.s. robotics\\pilot desktop\\core", u"path").has_value());
    EXPECT_FALSE(
        FindValue(*document, u"Software\\U.S. Robotics\\Pilot Desktop\\Core", u"Pat").has_value());
    EXPECT_FALSE(
        FindValue(*document, u"Software\\U.S. Robotics\\Pilot Desktop", u"Path").has_value());
}

struct ReadCase {
    const char* name;
    RegistryValue value;
    std::size_t bufferSize;
    std::optional<std::string> expected;
};

TEST(RegistryQueryTest, ValuesReadAsStringsAsRegQueryValueExAReadsThem) {
    const std::string name31(31, 'n');
    const std::u16string wide31(31, u'n');
    const ReadCase cases[] = {
        {"string", {u"", reg_type::kSz, Utf16(u"Ben")}, 32, "Ben"},
        {"31 characters fill 32 bytes", {u"", reg_type::kSz, Utf16(wide31)}, 32, name31},
        {"32 characters do not fit", {u"", reg_type::kSz, Utf16(wide31 + u"n")}, 32, std::nullopt},
        {"Western letters in Windows-1252",
         {u"", reg_type::kSz, Utf16(u"\u00e9\u20ac\u0153")},
         32,
         "\xe9\x80\x9c"},
        {"other characters as ?", {u"", reg_type::kSz, Utf16(u"a\u4e2d\U0001F30Eb")}, 32, "a??b"},
        {"zero inside the string ends it",
         {u"", reg_type::kSz, Utf16(std::u16string(u"A\0B", 3))},
         32,
         "A"},
        {"expandable string unexpanded",
         {u"", reg_type::kExpandSz, Utf16(u"%HOME%")},
         32,
         "%HOME%"},
        {"multi-string up to its first zero",
         {u"", reg_type::kMultiSz, Utf16(std::u16string(u"a\0b\0", 4))},
         32,
         "a"},
        {"dword 1 as its raw bytes", {u"", reg_type::kDword, {1, 0, 0, 0}}, 32, "\x01"},
        {"dword 0 is empty", {u"", reg_type::kDword, {0, 0, 0, 0}}, 32, ""},
        {"dword without a zero byte",
         {u"", reg_type::kDword, {0x41, 0x42, 0x43, 0x44}},
         32,
         "ABCD"},
        {"dword without a zero fills 4 bytes",
         {u"", reg_type::kDword, {0x41, 0x42, 0x43, 0x44}},
         4,
         std::nullopt},
        {"dword larger than 3 bytes", {u"", reg_type::kDword, {1, 0, 0, 0}}, 3, std::nullopt},
        {"binary", {u"", reg_type::kBinary, {0x41, 0x42}}, 3, "AB"},
        {"binary filling the buffer", {u"", reg_type::kBinary, {0x41, 0x42}}, 2, std::nullopt},
        {"empty binary", {u"", reg_type::kBinary, {}}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValueAsAnsiString(c.value, c.bufferSize), c.expected);
    }
}

}  // namespace
}  // namespace platform
