#include "platform/AnsiNames.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include "platform/win32/WinApi.h"
#endif

namespace platform {
namespace {

// A queued file's name in the characters of Windows-1252, the ANSI code page of the Palm
// Desktop installations the program serves (and of Wine in a Western locale).
TEST(AnsiNamesTest, CharactersTheCodePageLacksBecomeUnderscores) {
#ifdef _WIN32
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page here is " << ::GetACP();
#endif
    struct Case {
        const char* name;
        const char* spelled;
    };
    const Case cases[] = {
        {"logo.pdb", "logo.pdb"},
        {"caf\u00E9 \u20AC 5 \u0160\u0152\u0178.pdb", "caf\u00E9 \u20AC 5 \u0160\u0152\u0178.pdb"},
        {"\u03A9mega.pdb", "_mega.pdb"},  // omega
        {"\u65E5\u672C.pdb", "__.pdb"},   // two CJK characters
        {"\U0001F600.pdb", "_.pdb"},      // one character in two UTF-16 units
        {"\u0100\u0101.pdb", "__.pdb"},   // Latin letters outside it: no look-alike
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnsiSpellableName(c.name), c.spelled);
    }
}

}  // namespace
}  // namespace platform
