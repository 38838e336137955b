#include "platform/wine/RegistryEdit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/wine/RegistryQuery.h"

namespace platform {
namespace {

constexpr std::int64_t kNow = 1700000000;
constexpr std::u16string_view kHotSync = u"Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager";

constexpr std::string_view kHead =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\Core] 1600000000\n"
    "#time=1d6a1c6b4a3c000\n"
    "\"Path\"=\"C:\\\\Program Files\\\\Palm\"\n";

// Applies the change to the text and returns the new text.
std::string Edited(std::string_view text, std::u16string_view key, std::u16string_view name,
                   std::uint32_t value) {
    auto document = ParseRegistryText(std::string(text));
    EXPECT_TRUE(document.has_value());
    if (!document)
        return "";
    SetDwordValue(*document, key, name, value, kNow);
    std::string result = FormatRegistryText(*document);
    auto reread = ParseRegistryText(result);
    EXPECT_TRUE(reread.has_value());
    std::optional<RegistryValue> written;
    if (reread)
        written = FindValue(*reread, key, name);
    EXPECT_TRUE(written.has_value());
    if (written) {
        EXPECT_EQ(ValueAsAnsiString(*written, 5), std::string(1, char(value)));
    }
    return result;
}

struct EditCase {
    const char* name;
    std::string before;
    std::u16string_view key;
    std::u16string_view value;
    std::string after;
};

TEST(RegistryEditTest, ChangesOnlyWhatItMust) {
    const std::string head(kHead);
    const std::string section =
        "\n[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\HotSync Manager] 1600000000\n"
        "#time=1d6a1c6b4a3c000\n";
    const std::string newSection =
        "\n[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\HotSync Manager] 1700000000\n"
        "#time=1da1747c66d0000\n"
        "\"Install3\"=dword:00000001\n";
    const std::string tail = "\n[Software\\\\Wine] 1600000000\n\"Version\"=\"win10\"\n";
    const EditCase cases[] = {
        {"value rewritten on its own line",
         head + section + "\"Install3\"=dword:00000000\n\"Local\"=\"1\"\n" + tail, kHotSync,
         u"Install3", head + section + "\"Install3\"=dword:00000001\n\"Local\"=\"1\"\n" + tail},
        {"value keeps its spelling and its line end",
         head + section + "\"INSTALL3\"=\"x\"\r\n" + tail, kHotSync, u"Install3",
         head + section + "\"INSTALL3\"=dword:00000001\r\n" + tail},
        {"the last of two equal values is the one rewritten",
         head + section + "\"Install3\"=dword:00000000\n\"install3\"=dword:00000000\n" + tail,
         kHotSync, u"Install3",
         head + section + "\"Install3\"=dword:00000000\n\"install3\"=dword:00000001\n" + tail},
        {"value added below the section's last line", head + section + "\"Local\"=\"1\"\n" + tail,
         kHotSync, u"Install3",
         head + section + "\"Local\"=\"1\"\n\"Install3\"=dword:00000001\n" + tail},
        {"value added to a section without values", head + section + tail, kHotSync, u"Install3",
         head + section + "\"Install3\"=dword:00000001\n" + tail},
        {"value added to a section at the end without a line end",
         head + section + "\"Local\"=\"1\"", kHotSync, u"Install3",
         head + section + "\"Local\"=\"1\"\n\"Install3\"=dword:00000001\n"},
        {"section matched case-insensitively",
         head + "\n[software\\\\u.s. robotics\\\\pilot desktop\\\\hotsync manager] 1\n", kHotSync,
         u"Install3",
         head + "\n[software\\\\u.s. robotics\\\\pilot desktop\\\\hotsync manager] 1\n"
                "\"Install3\"=dword:00000001\n"},
        {"missing section added in Wine's form", head + tail, kHotSync, u"Install3",
         head + tail + newSection},
        {"key known only from a subkey gets its own section",
         head + "\n[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\HotSync Manager\\\\Sub] 1\n",
         kHotSync, u"Install3",
         head + "\n[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\HotSync Manager\\\\Sub] 1\n" +
             newSection},
        {"missing section after a last line without a line end", head + "\"Last\"=\"1\"", kHotSync,
         u"Install3", head + "\"Last\"=\"1\"\n" + newSection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Edited(c.before, c.key, c.value, 1), c.after);
    }
    // A file with CR LF line ends (a Windows editor saved it) keeps them on every line an edit
    // adds or ends.
    auto crlf = [](std::string_view text) {
        std::string out;
        for (char c : text)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    for (const auto& c : cases) {
        if (c.before.find('\r') != std::string::npos)
            continue;
        SCOPED_TRACE(std::string(c.name) + ", CR LF");
        EXPECT_EQ(Edited(crlf(c.before), c.key, c.value, 1), crlf(c.after));
    }
}

}  // namespace
}  // namespace platform
