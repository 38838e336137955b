#include "platform/wine/RegistryText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// An excerpt of a user.reg written by wineserver 8 (lines kept as it wrote them), with Palm
// Desktop's keys added the way Wine writes them.
constexpr std::string_view kWineWritten = R"reg(WINE REGISTRY Version 2
;; All keys relative to REGISTRY\\User\\S-1-5-21-0-0-0-1000

#arch=win64

[AppEvents\\Schemes\\Apps\\Explorer\\Navigating\\.Current] 1797227810
#time=1dd8b8fe9c25a90
@=""

[Control Panel\\Accessibility\\AudioDescription] 1797227800
#time=1dd8b8fe3bd3eb2
"Locale"=dword:00000000
"On"="0"

[Control Panel\\Desktop\\WindowMetrics] 1797227811
#time=1dd8b8fea47a3f8
"BorderWidth"="1"
"CaptionFont"=hex:f5,ff,ff,ff,00,00,00,00,00,00,00,00,00,00,00,00,bc,02,00,00,\
  00,00,00,00,00,00,00,22,4d,00,53,00,20,00,53,00,68,00,65,00,6c,00,6c,00,20,\
  00,44,00,6c,00,67,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\
  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00
"CaptionHeight"="18"

[Control Panel\\International\\\xd83c\xdf0e\xd83c\xdf0f\xd83c\xdf0d] 1797227800
#time=1dd8b8fe3998346
"Currencies"="USD"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders] 1797227810
#time=1dd8b8fe9c2e0e4
"AppData"=str(2):"%USERPROFILE%\\AppData\\Roaming"
"Fonts"=str(2):"C:\\windows\\Fonts"

[Software\\U.S. Robotics\\Pilot Desktop\\Core] 1797227939
#time=1dd8b9036649fac
"Path"="C:\\Program Files\\Palm"
"Title"="Caf\xe9 \"Palm\" \x00e9a"

[Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager] 1797227939
#time=1dd8b9036649fac
"Install3"=dword:00000001
"List"=str(7):"a\0b\0"
"Odd"=hex(7):61,00,62
"Raw"=hex(0):
)reg";

// Lines a hand or another tool may leave, which must survive untouched.
constexpr std::string_view kOddLines =
    ";; a comment\r\n"
    "   \t \n"
    "[Software\\\\Other] 1700000000\n"
    "#class=\"Palm\"\n"
    "#link\n"
    "\"Broken\"=hex:zz\n"
    "\"NoEnd\"=\"abc\n"
    "\"TooLong\"=dword:123456789\n"
    "\"Spaced\" = dword:0000002a\r\n"
    "garbage without a meaning\n"
    "[Unclosed key\n"
    "\"Last\"=\"no line end\"";

std::vector<std::uint8_t> Utf16(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

const RegistryKey& KeyNamed(const RegistryDocument& document, std::u16string_view path) {
    for (const auto& key : document.keys) {
        if (key.Path() == path)
            return key;
    }
    ADD_FAILURE() << "no key";
    static const RegistryKey none;
    return none;
}

std::vector<RegistryValue> ValuesOf(const RegistryKey& key) {
    std::vector<RegistryValue> values;
    for (const auto& line : key.Lines()) {
        if (auto value = line.Value())
            values.push_back(*value);
    }
    return values;
}

TEST(RegistryTextTest, WritingBackGivesTheSameBytes) {
    for (std::string text :
         {std::string(kWineWritten), std::string(kWineWritten) + std::string(kOddLines)}) {
        auto document = ParseRegistryText(text);
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(FormatRegistryText(*document), text);
    }
}

TEST(RegistryTextTest, ReadsKeysAndValues) {
    auto document = ParseRegistryText(std::string(kWineWritten));
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->keys.size(), 7u);
    EXPECT_EQ(document->preamble.size(), 5u);
    EXPECT_EQ(document->keys[0].Path(),
              u"AppEvents\\Schemes\\Apps\\Explorer\\Navigating\\.Current");
    EXPECT_EQ(document->keys[3].Path(),
              u"Control Panel\\International\\\U0001F30E\U0001F30F\U0001F30D");

    auto core = ValuesOf(KeyNamed(*document, u"Software\\U.S. Robotics\\Pilot Desktop\\Core"));
    ASSERT_EQ(core.size(), 2u);
    EXPECT_EQ(core[0].name, u"Path");
    EXPECT_EQ(core[0].type, reg_type::kSz);
    EXPECT_EQ(core[0].data, Utf16(u"C:\\Program Files\\Palm"));
    EXPECT_EQ(core[1].data, Utf16(u"Caf\u00e9 \"Palm\" \u00e9a"));

    auto hotSync =
        ValuesOf(KeyNamed(*document, u"Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager"));
    ASSERT_EQ(hotSync.size(), 4u);
    EXPECT_EQ(hotSync[0].type, reg_type::kDword);
    EXPECT_THAT(hotSync[0].data, ElementsAre(1, 0, 0, 0));
    EXPECT_EQ(hotSync[1].type, reg_type::kMultiSz);
    EXPECT_EQ(hotSync[1].data, Utf16(std::u16string(u"a\0b\0", 4)));
    EXPECT_EQ(hotSync[2].type, reg_type::kMultiSz);
    EXPECT_THAT(hotSync[2].data, ElementsAre(0x61, 0x00, 0x62));
    EXPECT_EQ(hotSync[3].type, 0u);
    EXPECT_TRUE(hotSync[3].data.empty());

    auto metrics = ValuesOf(KeyNamed(*document, u"Control Panel\\Desktop\\WindowMetrics"));
    ASSERT_EQ(metrics.size(), 3u);
    EXPECT_EQ(metrics[1].type, reg_type::kBinary);
    ASSERT_EQ(metrics[1].data.size(), 92u);  // a LOGFONTW, over four lines
    EXPECT_EQ(metrics[1].data[16], 0xbc);
    EXPECT_EQ(metrics[1].data[27], 0x22);
    EXPECT_EQ(metrics[1].data[91], 0x00);
    EXPECT_EQ(metrics[2].name, u"CaptionHeight");

    auto current = ValuesOf(document->keys[0]);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0].name, u"");
    EXPECT_EQ(current[0].data, Utf16(u""));

    auto folders = ValuesOf(document->keys[4]);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].type, reg_type::kExpandSz);
    EXPECT_EQ(folders[0].data, Utf16(u"%USERPROFILE%\\AppData\\Roaming"));
}

// Every value line wineserver wrote comes out the same when written from its decoded value:
// reader and writer agree with Wine and with each other.
TEST(RegistryTextTest, WineWrittenValueLinesAreWrittenTheSameWay) {
    auto document = ParseRegistryText(std::string(kWineWritten));
    ASSERT_TRUE(document.has_value());
    int values = 0;
    for (const auto& key : document->keys) {
        for (const auto& line : key.Lines()) {
            auto value = line.Value();
            if (!value)
                continue;
            ++values;
            EXPECT_EQ(FormatValueLine(*value), line.text);
        }
    }
    EXPECT_EQ(values, 15);
}

TEST(RegistryTextTest, LinesThatCannotBeReadStayTextOnly) {
    auto document = ParseRegistryText(std::string(kWineWritten) + std::string(kOddLines));
    ASSERT_TRUE(document.has_value());
    const RegistryKey& other = document->keys.back();
    EXPECT_EQ(other.Path(), u"Software\\Other");  // "[Unclosed key" is no key
    std::vector<std::u16string> names;
    for (const auto& line : other.Lines()) {
        if (auto value = line.Value())
            names.push_back(value->name);
    }
    EXPECT_THAT(names, ElementsAre(u"Spaced", u"Last"));
    EXPECT_EQ(other.Lines().size(), 9u);
}

// A line that starts with "[" is a key line unless a continued hex value above it takes it in:
// the "\" at the end of such a value's lines carries it onto the next line, whatever that holds.
struct KeyLineCase {
    const char* name;
    std::string_view text;  // behind the signature line
    std::vector<std::u16string> keys;
    std::vector<std::size_t> lines;  // of each key
    std::size_t preamble;            // lines before the first key, signature included
};

const KeyLineCase kKeyLineCases[] = {
    {"continued value takes in a key line", "[K] 1\n\"B\"=hex:01,\\\n[Taken] 2\n", {u"K"}, {1}, 1},
    {"and the one behind it while it continues",
     "[K] 1\n\"B\"=hex:01,\\\n[Taken] 2 \\\n[Also] 3\n[Next] 4\n",
     {u"K", u"Next"},
     {1, 0},
     1},
    {"over lines of data", "[K] 1\n\"B\"=hex:01,\\\n  02,\\\n[Taken] 2\n", {u"K"}, {1}, 1},
    {"spaces and CR LF behind the backslash",
     "[K] 1\r\n\"B\"=hex:01,\\ \t\r\n[Taken] 2\r\n",
     {u"K"},
     {1},
     1},
    {"data that stops ends the value",
     "[K] 1\n\"B\"=hex:01,\\\n  02\n[Key] 2\n",
     {u"K", u"Key"},
     {1, 0},
     1},
    {"a key line ending in a backslash continues nothing",
     "[A] 1 \\\n[B] 2\n",
     {u"A", u"B"},
     {0, 0},
     1},
    {"neither does a value that is not hex",
     "[K] 1\n\"D\"=dword:00000001\\\n[Key] 2\n",
     {u"K", u"Key"},
     {1, 0},
     1},
    {"nor a line of data below no value", "[K] 1\n  01,\\\n[Key] 2\n", {u"K", u"Key"}, {1, 0}, 1},
    {"unnamed continued value", "[K] 1\n@=hex(3):01,\\\n[Taken] 2\n", {u"K"}, {1}, 1},
    {"continued value before the first key",
     "\"B\"=hex:01,\\\n[Taken] 2\n[Key] 3\n",
     {u"Key"},
     {0},
     2},
    {"white space before the bracket", "  \t[Indented] 1\n", {u"Indented"}, {0}, 1},
    {"bracket inside a line", "[K] 1\n\"V\"=\"[NotKey] 2\"\nx [NotKey] 3\n", {u"K"}, {2}, 1},
    {"path without its closing bracket", "[K] 1\n[Open\\]\n", {u"K"}, {1}, 1},
    {"escaped bracket inside the path", "[A\\]B] 1\n", {u"A]B"}, {0}, 1},
};

// The paths of a document's keys and the number of lines of each.
std::pair<std::vector<std::u16string>, std::vector<std::size_t>> KeysAndLines(
    const RegistryDocument& document) {
    std::pair<std::vector<std::u16string>, std::vector<std::size_t>> found;
    for (const auto& key : document.keys) {
        found.first.push_back(key.Path());
        found.second.push_back(key.Lines().size());
    }
    return found;
}

TEST(RegistryTextTest, KeyLinesAreThoseNoContinuedValueTakesIn) {
    for (const auto& c : kKeyLineCases) {
        SCOPED_TRACE(c.name);
        const std::string text = "WINE REGISTRY Version 2\n" + std::string(c.text);
        auto document = ParseRegistryText(text);
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(FormatRegistryText(*document), text);
        const auto [keys, lines] = KeysAndLines(*document);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(document->preamble.size(), c.preamble);
    }
}

// A text of many megabytes is searched in two halves at once. Wherever its middle falls, at
// the end of the line above a case of the table above or in any of its lines, the same keys
// are found as in the small text: with a key "Before" of one long line above the case (or
// that line alone, in the preamble), and a key "After" below it, whose one line is as long as
// puts the middle where it is wanted.
TEST(RegistryTextTest, KeyLinesAreTheSameWhereverALargeTextIsSplit) {
    constexpr std::size_t kLongLine = std::size_t{9} << 20;
    auto padLine = [](std::size_t size) {
        return "\"Pad\"=\"" + std::string(size - 9, 'x') + "\"\n";
    };
    for (const auto& c : kKeyLineCases) {
        for (const bool keyAbove : {true, false}) {
            const std::string above = "WINE REGISTRY Version 2\n" +
                                      std::string(keyAbove ? "[Before] 1\n" : "") +
                                      padLine(kLongLine);
            // Where the middle falls: in the last character above the case, in each line of
            // the case.
            std::vector<std::ptrdiff_t> middles = {-1};
            for (std::size_t at = 0; at < c.text.size(); at = c.text.find('\n', at) + 1)
                middles.push_back(static_cast<std::ptrdiff_t>(at));
            for (const std::ptrdiff_t middle : middles) {
                SCOPED_TRACE(std::string(c.name) + (keyAbove ? ", key above" : ", no key above") +
                             ", middle at " + std::to_string(middle));
                const std::string afterKey = "[After] 1\n";
                const std::size_t belowSize =
                    above.size() + static_cast<std::size_t>(2 * middle) - c.text.size();
                std::string text;
                text.reserve(above.size() + c.text.size() + belowSize);
                text.append(above).append(c.text).append(afterKey);
                text.append(padLine(belowSize - afterKey.size()));
                ASSERT_EQ(static_cast<std::ptrdiff_t>(text.size() / 2),
                          static_cast<std::ptrdiff_t>(above.size()) + middle);
                const std::size_t size = text.size();

                auto document = ParseRegistryText(std::move(text));
                ASSERT_TRUE(document.has_value());
                std::vector<std::u16string> wantedKeys = c.keys;
                std::vector<std::size_t> wantedLines = c.lines;
                // The case's lines above its first key go to the key above it, or the preamble.
                std::size_t wantedPreamble = 2 + (c.preamble - 1);
                if (keyAbove) {
                    wantedKeys.insert(wantedKeys.begin(), u"Before");
                    wantedLines.insert(wantedLines.begin(), 1 + (c.preamble - 1));
                    wantedPreamble = 1;
                }
                wantedKeys.push_back(u"After");
                wantedLines.push_back(1);
                const auto [keys, lines] = KeysAndLines(*document);
                EXPECT_EQ(keys, wantedKeys);
                EXPECT_EQ(lines, wantedLines);
                EXPECT_EQ(document->preamble.size(), wantedPreamble);
                EXPECT_EQ(TextRuns(*document).size(), 1u);  // every byte, in order, once
                EXPECT_EQ(TextRuns(*document)[0].Size(), size);
            }
        }
    }
}

TEST(RegistryTextTest, RefusesATextWithoutTheSignature) {
    for (std::string_view text :
         {"", "REGEDIT4\n[HKEY_CURRENT_USER]\n", "WINE REGISTRY Version 1\n",
          "WINE REGISTRY Version 22\n", "\nWINE REGISTRY Version 2\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseRegistryText(std::string(text)).has_value());
    }
    EXPECT_TRUE(ParseRegistryText("WINE REGISTRY Version 2").has_value());
}

struct EscapeCase {
    const char* name;
    std::string_view data;  // the string as written in the file, quotes excluded
    std::u16string expected;
};

TEST(RegistryTextTest, ReadsEscapedStrings) {
    const EscapeCase cases[] = {
        {"backslash and quote", R"(C:\\Palm \"x\")", u"C:\\Palm \"x\""},
        {"four-digit hex", R"(\x00e9a)", u"\u00e9a"},
        {"short hex before a non-digit", R"(\xe9z)", u"\u00e9z"},
        {"hex stops after four digits", R"(\x00e9ab)", u"\u00e9ab"},
        {"surrogate pair", R"(\xd83c\xdf0e)", u"\U0001F30E"},
        {"x without digits", R"(\xq)", u"xq"},
        {"C escapes", R"(\a\b\t\n\v\f\r\e)", u"\a\b\t\n\v\f\r\x1b"},
        {"octal", R"(\101\0015\1x)", u"A\u00015\u0001x"},
        {"unknown escape is the character", R"(\q\])", u"q]"},
        {"raw UTF-8", "Caf\xc3\xa9", u"Caf\u00e9"},
        {"invalid UTF-8", "a\xff", u"a\ufffd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text =
            "WINE REGISTRY Version 2\n[K] 1\n\"V\"=\"" + std::string(c.data) + "\"\n";
        auto document = ParseRegistryText(text);
        ASSERT_TRUE(document.has_value());
        auto value = document->keys.at(0).Lines().at(0).Value();
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->data, Utf16(c.expected));
    }
}

struct FormatCase {
    const char* name;
    RegistryValue value;
    std::string expected;
};

TEST(RegistryTextTest, WritesValuesAsWineDoes) {
    const FormatCase cases[] = {
        {"string with escapes",
         {u"Path", reg_type::kSz, Utf16(u"C:\\Palm \"x\"")},
         "\"Path\"=\"C:\\\\Palm \\\"x\\\"\"\n"},
        {"non-ASCII before a hex digit",
         {u"T", reg_type::kSz, Utf16(u"\u00e9a\u00e9z\u20ac")},
         "\"T\"=\"\\x00e9a\\xe9z\\x20ac\"\n"},
        {"control characters",
         {u"C", reg_type::kSz, Utf16(u"\n\u00015\u0001x\x7f")},
         "\"C\"=\"\\n\\0015\\1x\x7f\"\n"},
        {"name with a quote",
         {u"a\"b", reg_type::kDword, {0x2a, 0, 0, 0}},
         "\"a\\\"b\"=dword:0000002a\n"},
        {"unnamed value", {u"", reg_type::kSz, Utf16(u"x")}, "@=\"x\"\n"},
        {"expandable string", {u"E", reg_type::kExpandSz, Utf16(u"%X%")}, "\"E\"=str(2):\"%X%\"\n"},
        {"unterminated string as hex", {u"S", reg_type::kSz, {0x41, 0x00}}, "\"S\"=hex(1):41,00\n"},
        {"short dword as hex", {u"D", reg_type::kDword, {1, 2, 3}}, "\"D\"=hex(4):01,02,03\n"},
        {"binary", {u"B", reg_type::kBinary, {0xde, 0xad}}, "\"B\"=hex:de,ad\n"},
        {"other type", {u"Q", 0x100, {}}, "\"Q\"=hex(100):\n"},
        {"wrapped binary",
         {u"Long", reg_type::kBinary, std::vector<std::uint8_t>(30, 0xab)},
         "\"Long\"=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\n"
         "  ab,ab,ab,ab,ab,ab,ab,ab\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line = FormatValueLine(c.value);
        EXPECT_EQ(line, c.expected);
        auto document = ParseRegistryText("WINE REGISTRY Version 2\n[K] 1\n" + line);
        ASSERT_TRUE(document.has_value());
        auto value = document->keys.at(0).Lines().at(0).Value();
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->data, c.value.data);
    }
}

TEST(RegistryTextTest, NewKeySectionsHaveWinesForm) {
    RegistryDocument keeper;
    RegistryKey key = MakeKeySection(
        keeper, u"Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager", 1700000000);
    EXPECT_EQ(key.Header(),
              "[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\HotSync Manager] 1700000000\n");
    ASSERT_EQ(key.Lines().size(), 1u);
    EXPECT_EQ(key.Lines()[0].text, "#time=1da1747c66d0000\n");

    RegistryKey odd = MakeKeySection(keeper, u"A[1]\\\u00e9", 0);
    EXPECT_EQ(odd.Header(), "[A\\[1\\]\\\\\\xe9] 0\n");
    auto document = ParseRegistryText("WINE REGISTRY Version 2\n" + std::string(odd.Header()));
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->keys.at(0).Path(), u"A[1]\\\u00e9");
}

}  // namespace
}  // namespace platform
