/*
 * Checks which ANSI code page is found for a Wine prefix from the ACP value in its system.reg.
 * Each case writes such a file into a temporary prefix, or leaves it out, and asks for the code
 * page; whatever gives no usable number falls back to 1252.
 */
#include "platform/wine/WineCodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/TempWinePrefix.h"

namespace platform {
namespace {

// A system.reg as Wine writes it, the code page key among others, with `acpLine` (or none).
std::string SystemReg(const std::string& acpLine) {
    // The line passed in must bring its own line feed, or the MACCP line would run into it.
    return "WINE REGISTRY Version 2\n"
           ";; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
           "[System\\\\CurrentControlSet\\\\Control\\\\Nls\\\\CodePage] 1700000000\n"
           "#time=1da2e3b4c5d6e7f\n\"1250\"=\"c_1250.nls\"\n" +
           acpLine +
           "\"MACCP\"=\"10000\"\n\"OEMCP\"=\"737\"\n\n"
           "[System\\\\CurrentControlSet\\\\Control\\\\Nls\\\\Language] 1700000000\n"
           "\"Default\"=\"0408\"\n";
}

TEST(WineCodePageTest, TheCodePageIsThePrefixsAcpValue) {
    struct Case {
        const char* name;
        std::optional<std::string> systemReg;  // nullopt: no system.reg
        unsigned codePage;
    };
    // The value has to be a string made up of digits only: the dword 000004e5 is 1253, yet it is
    // not taken, and "12x3" does not count as 12.
    const Case cases[] = {
        {"a Greek prefix", SystemReg("\"ACP\"=\"1253\"\n"), 1253},
        {"a Japanese prefix", SystemReg("\"ACP\"=\"932\"\n"), 932},
        {"the value's name in another case", SystemReg("\"acp\"=\"1250\"\n"), 1250},
        {"no system.reg", std::nullopt, 1252},
        {"no ACP value", SystemReg(""), 1252},
        {"not a number", SystemReg("\"ACP\"=\"12x3\"\n"), 1252},
        {"a number too long", SystemReg("\"ACP\"=\"1252525\"\n"), 1252},
        {"not a string", SystemReg("\"ACP\"=dword:000004e5\n"), 1252},
        {"not a hive", std::string("ACP=1253\n"), 1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempWinePrefix prefix;
        if (c.systemReg)
            testing_support::WriteFileBytes(prefix.Path() + "/system.reg", *c.systemReg);
        EXPECT_EQ(WinePrefixCodePage(prefix.Path()), c.codePage);
    }
}

}  // namespace
}  // namespace platform
