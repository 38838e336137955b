/*
 * Runs the command line program through CliTest's Run and compares its exit status and both output
 * streams with fixed text. A table of wrong command lines and epoch values shares one loop, which
 * expects status 2, an empty standard output and one message followed by the hint. The other two
 * tests take successful paths: help and version text on standard output, and a file whose name
 * looks like an option. Files go into dir_, where the program finds them by bare name and leaves
 * what it converts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "CliTest.h"

namespace cli_test {
namespace {

using UsageTest = CliTest;

// Ends each expected error text below. Standard error is compared whole, so any change to the
// program's hint, its newline included, has to be made here too.
constexpr const char* kHint = "Try 'brivelink-cli --help' for more information.\n";

// A row passes only if its message is the sole complaint, so rows with two faults also fix which
// one is told: "remove --jpilot" lacks a file and hears about that, while "remove a.pdb" has one
// and is asked for the user.
TEST_F(UsageTest, WrongCommandLinesAndEpochsExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        // Empty optional and empty string differ: {} adds no change to the environment, while ""
        // sets the variable to nothing, which must be refused like "abc".
        std::optional<std::string> epoch;
        // The text between the "brivelink-cli: " prefix and the line break before the hint,
        // without either.
        std::string message;
    };
    // Several rows sit one step outside a range: 65536 for 0 to 65535, 257 for 0 to 256, 0 for 1
    // to 86400, 72 and -72 for -71..71. Form and range have separate messages: "--network 24491"
    // has no dash and gets the form message, "1000-1" is well formed and gets the MCC limit. A
    // word after an option counts as its value even with a leading dash, so "--user-id -1" is a
    // bad number, not an unknown option; only a missing word gives "needs a user name" and the
    // like.
    const Case cases[] = {
        {{}, {}, "no command given"},
        {{"frobnicate"}, {}, "unknown command 'frobnicate'"},
        {{"convert", "a.ngg", "--frob"}, {}, "unknown option '--frob'"},
        {{"convert"}, {}, "convert needs at least one logo file"},
        {{"convert", "a.ngg", "-o"}, {}, "option -o needs a folder"},
        {{"convert", "a.ngg", "-o", "x", "-o", "y"}, {}, "option -o given twice"},
        {{"show", "a.ngg", "b.ngg"}, {}, "show takes exactly one logo file"},
        {{"show", "a.ngg", "-o", "x"}, {}, "option -o belongs to convert"},
        {{"users", "a.ngg"}, {}, "users takes no file"},
        {{"queue", "a.pdb"}, {}, "queue takes no file"},
        {{"queue", "--jpilot", "--user-id", "3"},
         {},
         "queue takes one of --user NAME, --user-id ID and --jpilot"},
        {{"remove", "--jpilot"}, {}, "remove needs at least one waiting file"},
        {{"add", "--user", "Ben"}, {}, "add needs at least one logo file"},
        {{"remove", "a.pdb"}, {}, "remove needs --user NAME, --user-id ID or --jpilot"},
        {{"add", "a.ngg"}, {}, "add needs --user NAME, --user-id ID or --jpilot"},
        {{"add", "a.ngg", "--user", "Ben", "--jpilot"},
         {},
         "add takes one of --user NAME, --user-id ID and --jpilot"},
        {{"users", "--jpilot"}, {}, "option --jpilot belongs to add, queue and remove"},
        {{"add", "a.ngg", "--user"}, {}, "option --user needs a user name"},
        {{"add", "a.ngg", "--user", "Ben", "--user-id", "3"},
         {},
         "add takes one of --user NAME, --user-id ID and --jpilot"},
        {{"add", "a.ngg", "--user-id", "3", "--user-id", "3"}, {}, "option --user-id given twice"},
        {{"users", "--user-id", "3"}, {}, "option --user-id belongs to add, queue and remove"},
        {{"add", "a.ngg", "--user-id", "65536"},
         {},
         "option --user-id needs a number from 0 to 65535, not '65536'"},
        {{"add", "a.ngg", "--user-id", "-1"},
         {},
         "option --user-id needs a number from 0 to 65535, not '-1'"},
        {{"add", "a.ngg", "--user-id", "0x3"},
         {},
         "option --user-id needs a number from 0 to 65535, not '0x3'"},
        {{"add", "a.ngg", "--user-id", ""},
         {},
         "option --user-id needs a number from 0 to 65535, not ''"},
        {{"convert", "a.ngg", "--to", "gif"},
         {},
         "option --to needs one of pdb|ngg|nol|bmp|nlm|otb|wbmp, not 'gif'"},
        {{"convert", "a.ngg", "--to", "nlm", "--to", "otb"}, {}, "option --to given twice"},
        {{"show", "a.ngg", "--to", "nlm"}, {}, "option --to belongs to convert"},
        {{"convert", "a.ngg", "--network", "310-260"},
         {},
         "option --network: MNC 260 is above 255, the largest an operator logo can carry"},
        {{"add", "a.ngg", "--user", "Ben", "--network", "1000-1"},
         {},
         "option --network: MCC 1000 is above 999"},
        {{"show", "a.ngg", "--network", "24491"},
         {},
         "option --network needs MCC-MNC, such as 244-91, not '24491'"},
        {{"show", "a.ngg", "--network", "244-"},
         {},
         "option --network needs MCC-MNC, such as 244-91, not '244-'"},
        {{"users", "--network", "244-91"},
         {},
         "option --network belongs to show, convert, add and send"},
        {{"send"}, {}, "send needs at least one logo file"},
        {{"send", "a.ngg", "--port", "65536"},
         {},
         "option --port needs a number from 0 to 65535, not '65536'"},
        {{"send", "a.ngg", "--port", "x"},
         {},
         "option --port needs a number from 0 to 65535, not 'x'"},
        {{"send", "a.ngg", "--port", "1", "--port", "2"}, {}, "option --port given twice"},
        {{"send", "a.ngg", "--timeout", "0"},
         {},
         "option --timeout needs a number of seconds from 1 to 86400, not '0'"},
        {{"send", "a.ngg", "--timeout"}, {}, "option --timeout needs a number of seconds"},
        {{"add", "a.ngg", "--user", "Ben", "--port", "14238"}, {}, "option --port belongs to send"},
        {{"convert", "a.ngg", "--timeout", "5"}, {}, "option --timeout belongs to send"},
        {{"show", "a.png", "--threshold", "257"},
         {},
         "option --threshold needs a number from 0 to 256 or 'auto', not '257'"},
        {{"show", "a.png", "--threshold", "300"},
         {},
         "option --threshold needs a number from 0 to 256 or 'auto', not '300'"},
        {{"show", "a.png", "--threshold", "-1"},
         {},
         "option --threshold needs a number from 0 to 256 or 'auto', not '-1'"},
        {{"users", "--dither"},
         {},
         "options --threshold, --dither and --invert belong to show, convert, add and send"},
        {{"convert", "a.ngg", "--shift", "72,0"},
         {},
         "option --shift: DX 72 is not within -71..71"},
        {{"convert", "a.ngg", "--shift", "-72,0"},
         {},
         "option --shift: DX -72 is not within -71..71"},
        {{"convert", "a.ngg", "--shift", "0,14"},
         {},
         "option --shift: DY 14 is not within -13..13"},
        {{"convert", "a.ngg", "--shift", "0,-14"},
         {},
         "option --shift: DY -14 is not within -13..13"},
        {{"show", "a.ngg", "--shift", "1000,0"},
         {},
         "option --shift needs DX,DY, such as 2,-1, not '1000,0'"},
        {{"show", "a.ngg", "--shift", "1"},
         {},
         "option --shift needs DX,DY, such as 2,-1, not '1'"},
        {{"show", "a.ngg", "--shift", "1,"},
         {},
         "option --shift needs DX,DY, such as 2,-1, not '1,'"},
        {{"show", "a.ngg", "--shift", "1,2,3"},
         {},
         "option --shift needs DX,DY, such as 2,-1, not '1,2,3'"},
        {{"show", "a.ngg", "--shift", "1, 2"},
         {},
         "option --shift needs DX,DY, such as 2,-1, not '1, 2'"},
        {{"show", "a.ngg", "--shift", "--1,2"},
         {},
         "option --shift needs DX,DY, such as 2,-1, not '--1,2'"},
        {{"show", "a.ngg", "--shift", "0x1,2"},
         {},
         "option --shift needs DX,DY, such as 2,-1, not '0x1,2'"},
        {{"show", "a.ngg", "--shift"}, {}, "option --shift needs DX,DY"},
        {{"show", "a.ngg", "--shift", "1,1", "--shift", "1,1"}, {}, "option --shift given twice"},
        {{"users", "--shift", "1,1"}, {}, "option --shift belongs to show, convert, add and send"},
        {{"convert", "a.ngg", "--text", "ABCDEFGHIJKLM"},
         {},
         "option --text: 'ABCDEFGHIJKLM' is 77 pixels wide, and the logo 72 (12 characters at "
         "most)"},
        {{"show", "a.ngg", "--text"}, {}, "option --text needs a text"},
        {{"show", "a.ngg", "--text", "A", "--text", "B"}, {}, "option --text given twice"},
        {{"queue", "--text", "A"}, {}, "option --text belongs to show, convert, add and send"},
        {{"convert", "a.ngg"},
         "abc",
         "SOURCE_DATE_EPOCH: 'abc' is not a whole number of seconds since 1970-01-01 UTC"},
        {{"convert", "a.ngg"},
         "-1",
         "SOURCE_DATE_EPOCH: '-1' is not a whole number of seconds since 1970-01-01 UTC"},
        {{"convert", "a.ngg"},
         "",
         "SOURCE_DATE_EPOCH: '' is not a whole number of seconds since 1970-01-01 UTC"},
        {{"add", "a.ngg", "--user", "Ben"},
         "1e9",
         "SOURCE_DATE_EPOCH: '1e9' is not a whole number of seconds since 1970-01-01 UTC"},
        {{"convert", "a.ngg"},
         "99999999999999999999",
         "SOURCE_DATE_EPOCH: '99999999999999999999' is too large"},
    };
    // The epoch rows are otherwise correct commands on a.ngg, so with a readable logo in place the
    // epoch is the only thing left to complain about. This test writes no b.ngg or a.png: the rows
    // naming them expect the usage message, not one about a file.
    WriteBytes(dir_ / "a.ngg", GroupGraphicFile(kPalmPicture));
    for (const Case& c : cases) {
        // Names the row in any failure. The checks are EXPECT, so one bad row doesn't stop the
        // rest.
        SCOPED_TRACE(::testing::PrintToString(c.args) + " epoch " +
                     ::testing::PrintToString(c.epoch));
        std::vector<EnvChange> env;
        if (c.epoch)
            env.emplace_back("SOURCE_DATE_EPOCH", c.epoch);
        CliResult result = Run(c.args, env);
        // Status 2 sets a wrong call apart from a logo file that can't be used, for which
        // ToolFilesTest expects 1.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "brivelink-cli: " + c.message + "\n" + kHint);
    }
    // A convert that went ahead in spite of its error would leave a.pdb beside a.ngg. Nothing here
    // deletes it, so one look after the loop covers all the rows.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "a.pdb"));
}

TEST_F(UsageTest, HelpAndVersionGoToStandardOutput) {
    CliResult help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // Only the first line is fixed exactly; the loop below looks for pieces of the rest, leaving
    // the wording around them free to change.
    EXPECT_THAT(help.out, ::testing::StartsWith("Usage: brivelink-cli COMMAND [ARGUMENTS]\n"));
    for (const char* command :
         {"convert FILE... [-o DIR]", "show FILE", "users", "add FILE... --user NAME",
          "add FILE... --user-id ID", "add FILE... --jpilot", "remove FILE..."}) {
        EXPECT_THAT(help.out, ::testing::HasSubstr(command));
    }
    // Help wins over the missing logo file, and -h after a command prints the same general text as
    // --help alone.
    EXPECT_EQ(Run({"show", "-h"}).out, help.out);

    CliResult version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    // BRIVELINK_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(version.out, "brivelink-cli " BRIVELINK_VERSION "\n");
}

// The name begins with the letters of the -o option, so the test fails if words after "--" are
// still read as options.
TEST_F(UsageTest, DoubleDashEndsTheOptions) {
    WriteBytes(dir_ / "-o.ngg", GroupGraphicFile(kPalmPicture));
    CliResult result = Run({"convert", "--", "-o.ngg"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The database takes the logo's name with .pdb for .ngg, and lands in the same folder when no
    // -o is given.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "-o.pdb"));
}

}  // namespace
}  // namespace cli_test
