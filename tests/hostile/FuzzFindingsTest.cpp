// Inputs the fuzz targets found faults with, kept so that the faults stay fixed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wine/RegistryEdit.h"
#include "platform/wine/RegistryQuery.h"
#include "platform/wine/RegistryText.h"

namespace {

using platform::FindValue;
using platform::FormatRegistryText;
using platform::ParseRegistryText;
using platform::SetDwordValue;

constexpr std::int64_t kNow = 1700000000;
// As the registry_text_fuzzer found it: the root key, a broken hex line, no line end.
constexpr char kFound[] = "WINE REGISTRY Version 2\n[]\n\"\"=hex:\0\\";

// A user.reg cut off inside a hex value: its last line ends with the continuation "\". A value
// added below it was read back as more of the broken value, so the install flag was written
// and reported as set, yet no reader saw it.
TEST(FuzzFindings, ValueAddedBehindACutOffHexValueStaysAValue) {
    struct Case {
        const char* name;
        std::string text;
        std::u16string key;
    };
    const std::vector<Case> cases = {
        {"found", std::string(kFound, sizeof kFound - 1), u""},
        {"HotSync key last in a truncated file",
         "WINE REGISTRY Version 2\n\n"
         "[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\HotSync Manager] 1700000000\n"
         "#time=1da0d1e80a2b3c4\n"
         "\"LocalBaud\"=dword:0000e100\n"
         "\"Flags\"=hex:30,00,02,80,\\\n",
         u"Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager"},
        {"continuation followed by spaces and CR LF",
         "WINE REGISTRY Version 2\r\n\r\n[K] 1\r\n\"Flags\"=hex:30,\\  \r\n", u"K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = ParseRegistryText(std::string(c.text));
        if (!document) {
            ADD_FAILURE() << "not read";
            continue;
        }
        SetDwordValue(*document, c.key, u"Install3", 1, kNow);
        const std::string written = FormatRegistryText(*document);
        EXPECT_EQ(written.substr(0, c.text.size()), c.text) << "the bytes before were changed";

        const auto reread = ParseRegistryText(written);
        if (!reread) {
            ADD_FAILURE() << "not read back";
            continue;
        }
        const auto flag = FindValue(*reread, c.key, u"Install3");
        if (!flag) {
            ADD_FAILURE() << "no Install3 in:\n" << written;
            continue;
        }
        EXPECT_EQ(flag->type, platform::reg_type::kDword);
        EXPECT_EQ(flag->data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    }
}

}  // namespace
