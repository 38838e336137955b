/*
 * Runs WindowsOpenableName over a table of names and compares each result with the exact string
 * expected. In every row one underscore stands for one replaced byte, so the length stays the
 * same: forbidden characters and trailing dots or spaces are replaced where they stand, a device
 * name only in its last character.
 */
#include "platform/WindowsFileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(WindowsFileNamesTest, WhatWindowsForbidsBecomesUnderscores) {
    struct Case {
        const char* name;
        std::string file;
        std::string openable;
    };
    // The control character literal is split because \x01b would read as one escape. The zero byte
    // row passes its length, 7, since the string would otherwise end after the a.
    const Case cases[] = {
        {"plain name kept", "Logo 2 (final).pdb", "Logo 2 (final).pdb"},
        {"non-ASCII kept", "caf\u00E9.pdb", "caf\u00E9.pdb"},
        {"each forbidden character", "a*b\"c<d>e|f\\g?h/i:j.pdb", "a_b_c_d_e_f_g_h_i_j.pdb"},
        {"star", "star*.pdb", "star_.pdb"},
        {"control characters",
         std::string("a\x01"
                     "b\x1F"
                     "c\t.pdb"),
         "a_b_c_.pdb"},
        {"a zero byte", std::string("a\0b.pdb", 7), "a_b.pdb"},
        {"DEL is allowed", "a\x7F.pdb", "a\x7F.pdb"},
        {"trailing dots and spaces", "logo. .", "logo___"},
        {"inner dots and spaces kept", ". a .b.pdb", ". a .b.pdb"},
        {"device name with extension", "con.pdb", "co_.pdb"},
        {"device name in any case", "Nul.PDB", "Nu_.PDB"},
        {"device name alone", "AUX", "AU_"},
        {"device name before spaces", "LPT1 .pdb", "LPT_ .pdb"},
        {"numbered devices", "com9.x.pdb", "com_.x.pdb"},
        {"COM0 is no device", "com0.pdb", "com0.pdb"},
        {"longer stems are no device", "console.pdb", "console.pdb"},
        {"a device name inside is no device", "my con.pdb", "my con.pdb"},
        {"prn made of forbidden and device", "prn:.pdb", "prn_.pdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowsOpenableName(c.file), c.openable);
    }
}

}  // namespace
}  // namespace platform
