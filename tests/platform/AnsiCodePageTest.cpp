#include "platform/AnsiCodePage.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/AnsiNames.h"
#include "platform/TextEncoding.h"

namespace platform {
namespace {

// Sets the code page for one case and puts Windows-1252 back.
class CodePageInUse {
public:
    explicit CodePageInUse(unsigned codePage) { UseAnsiCodePage(codePage); }
    ~CodePageInUse() { UseAnsiCodePage(kWesternCodePage); }
    CodePageInUse(const CodePageInUse&) = delete;
    CodePageInUse& operator=(const CodePageInUse&) = delete;
};

struct NameCase {
    const char* name;
    unsigned codePage;
    std::string ansi;      // as Palm Desktop writes it on such a machine
    std::string utf8;      // what the user sees
    std::string spelled;   // a queued file name made of the code page's characters
    std::string queuedAs;  // what becomes of it
};

// Palm Desktop's names as Greek, Polish, Cyrillic and Japanese Windows write them. Windows
// decodes them with its own code page: under Wine in such a locale these cases run there
// (scripts/test-windows), and elsewhere with the code page set as a prefix's system.reg sets it.
// The Japanese name holds "ソ", whose second byte is a backslash's.
const NameCase kNames[] = {
    {"Greek", 1253, "\xC3\xE9\xFE\xF1\xE3\xEF\xF2", "\u0393\u03B9\u03CE\u03C1\u03B3\u03BF\u03C2",
     "\u03A9mega caf\u00E9.pdb", "\u03A9mega caf_.pdb"},
    {"Polish", 1250, "\xA3ukasz \xAF\xF3\xB3\xE6", "\u0141ukasz \u017B\u00F3\u0142\u0107",
     "\u0141\u00F3d\u017A \u00C5.pdb", "\u0141\u00F3d\u017A _.pdb"},
    {"Cyrillic", 1251, "\xC4\xEC\xE8\xF2\xF0\xE8\xE9", "\u0414\u043C\u0438\u0442\u0440\u0438\u0439",
     "\u0416\u0443\u043A \u03A9.pdb", "\u0416\u0443\u043A _.pdb"},
    {"Japanese, double bytes", 932, "\x8E\x52\x93\x63\x83\x5C\x83\x74\x83\x67",
     "\u5C71\u7530\u30BD\u30D5\u30C8", "\u30ED\u30B4\u00E9.pdb", "\u30ED\u30B4_.pdb"},
    {"Western", 1252,
     "\xC5sa \xD6"
     "berg \x80",
     "\u00C5sa \u00D6berg \u20AC", "\u03A9 \u00E9.pdb", "_ \u00E9.pdb"},
};

TEST(AnsiCodePageTest, NamesReadAndWrittenInTheMachinesCodePage) {
    int run = 0;
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.name);
#ifdef _WIN32
        if (AnsiCodePage() != c.codePage)
            continue;  // the system's own code page decides on Windows
#endif
        const CodePageInUse inUse(c.codePage);
        ++run;
        EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
        EXPECT_EQ(Utf16ToAnsi(Utf8ToUtf16(c.utf8)), c.ansi);
        EXPECT_EQ(AnsiSpellableName(c.spelled), c.queuedAs);
    }
#ifdef _WIN32
    if (run == 0)
        GTEST_SKIP() << "no case for the ANSI code page here, " << AnsiCodePage();
#else
    EXPECT_EQ(run, static_cast<int>(std::size(kNames)));
#endif
}

#ifndef _WIN32
// What a code page lacks is "?" going to it, one for a pair of UTF-16 units; a byte it leaves
// undefined, or a lead byte cut short, is U+FFFD coming from it. (Windows converts by its own
// rules.)
TEST(AnsiCodePageTest, WhatTheCodePageLacksIsMarked) {
    const CodePageInUse greek(1253);
    EXPECT_EQ(Utf16ToAnsi(u"\u0393\u00E9\U0001F600x"), "\xC3??x");
    EXPECT_EQ(AnsiToUtf16("\xC3\xAA\xC3"), u"\u0393\uFFFD\u0393");
    const CodePageInUse japanese(932);
    EXPECT_EQ(AnsiToUtf16("a\x8E"), u"a\uFFFD");
    EXPECT_EQ(Utf16ToAnsi(u"\u5C71\u03A9\u00E9"), "\x8E\x52\x83\xB6?");
}
#endif

}  // namespace
}  // namespace platform
