#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "CliTest.h"
#include "support/CheckerPng.h"

namespace cli_test {
namespace {

using ShowTest = CliTest;

TEST_F(ShowTest, PrintsThePictureOfEachKind) {
    struct Case {
        const char* logo;
        Bytes file;
        std::string expected;
    };
    const Case cases[] = {
        {"palm.ngg", GroupGraphicFile(kPalmPicture), ShowText(kPalmPicture)},
        {"palm.bmp", BitmapFile(kPalmPicture), ShowText(kPalmPicture)},
        {"top-down.bmp", BitmapFile(kPalmPicture, {.height = -14}), ShowText(kPalmPicture)},
        // Both codes are whole little-endian words: 0x1234 and 0x0105, a network no list
        // names, so the codes stand alone.
        {"palm.nol", OperatorLogoFile(kPalmPicture, 0x1234, 0x0105),
         ShowText(kPalmPicture) + "MCC 4660 \xC2\xB7 MNC 261\n"},
        // A network of the system's provider list (mobile-broadband-provider-info).
        {"telia.nol", OperatorLogoFile(kPalmPicture, 244, 91),
         ShowText(kPalmPicture) + "MCC 244 \xC2\xB7 MNC 91, Telia, Finland\n"},
        // A logo database: its name (Windows-1252 on the handheld) and its date as written,
        // seconds from 1904-01-01 in the writer's local time; an operator record's network.
        {"telia.pdb",
         ExpectedDatabase("telia \xE9t\xE9", kPalmPicture, true, 244, 91, 3'782'844'800u),
         ShowText(kPalmPicture) + "Database telia \xC3\xA9t\xC3\xA9, 2023-11-14 22:13:20\n"
                                  "MCC 244 \xC2\xB7 MNC 91, Telia, Finland\n"},
        {"group.pdb", ExpectedDatabase("group", kPalmPicture, false, 0, 0, 4'294'967'295u),
         ShowText(kPalmPicture) + "Database group, 2040-02-06 06:28:15\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logo);
        WriteBytes(dir_ / c.logo, c.file);
        CliResult result = Run({"show", c.logo});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.expected);
    }
}

// --invert swaps black and white in a logo of every kind, not in pictures alone; a database
// so changed is a new logo of its record's kind (no longer the database as read).
TEST_F(ShowTest, InvertSwapsBlackAndWhiteInEveryKind) {
    const std::string negative = ShowText(logo_files::Negative(kPalmPicture));
    struct Case {
        const char* logo;
        Bytes file;
        std::string expected;
    };
    const Case cases[] = {
        {"palm.ngg", GroupGraphicFile(kPalmPicture), negative},
        {"palm.bmp", BitmapFile(kPalmPicture), negative},
        {"telia.nol", OperatorLogoFile(kPalmPicture, 244, 91),
         negative + "MCC 244 \xC2\xB7 MNC 91, Telia, Finland\n"},
        {"telia.pdb", ExpectedDatabase("telia", kPalmPicture, true, 244, 91, 3'782'844'800u),
         negative + "MCC 244 \xC2\xB7 MNC 91, Telia, Finland\n"},
        {"group.pdb", ExpectedDatabase("group", kPalmPicture, false, 0, 0, 3'782'844'800u),
         negative},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logo);
        WriteBytes(dir_ / c.logo, c.file);
        CliResult result = Run({"show", c.logo, "--invert"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.expected);
    }
}

// The controls of the text's direction in a printed name are escaped as \uNNNN, as other
// controls are as \xNN: none reaches the terminal to turn the rest of the line round.
TEST_F(ShowTest, BidiControlsInNamesAreEscaped) {
    struct Case {
        const char* name;
        std::string file;
        std::string shown;
    };
    const Case cases[] = {
        {"right-to-left override", "a\u202Egpj.nol", "a\\u202Egpj.nol"},
        {"left-to-right embedding", "a\u202Ab.nol", "a\\u202Ab.nol"},
        {"isolates", "\u2066a\u2069.nol", "\\u2066a\\u2069.nol"},
        {"marks", "\u200E\u200F\u061C.nol", "\\u200E\\u200F\\u061C.nol"},
        {"a space beside them stays", "a\u202Fb.nol", "a\u202Fb.nol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliResult result = Run({"show", c.file});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "brivelink-cli: " + c.shown + ": Impossible d'ouvrir le fichier " +
                                  c.shown + "\n");
    }
}

// A picture is fitted and made black and white as the options say; --network makes it an
// operator logo.
TEST_F(ShowTest, PictureOptionsReachTheFittedLogo) {
    const auto checker = [](int x, int y) { return (x / 4 + y / 2) % 2 == 0; };
    const logo::Picture picture = logo_files::Draw(checker);
    WriteBytes(dir_ / "photo.png",
               Bytes(std::begin(logo_files::kCheckerPng), std::end(logo_files::kCheckerPng)));
    struct Case {
        std::vector<std::string> options;
        std::string expected;
    };
    const Case cases[] = {
        {{}, ShowText(picture)},
        {{"--threshold", "auto"}, ShowText(picture)},
        {{"--invert"}, ShowText(logo_files::Negative(picture))},
        // Navy is some 15 to 40 in grey (by the decoder's colour rules): with a threshold of 10
        // nothing is black, with 100 the logo is.
        {{"--threshold", "10"}, ShowText(logo_files::Solid(false))},
        {{"--threshold", "100"}, ShowText(picture)},
        {{"--threshold", "256"}, ShowText(logo_files::Solid(true))},
        {{"--network", "244-91"}, ShowText(picture) + "MCC 244 \xC2\xB7 MNC 91, Telia, Finland\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        std::vector<std::string> args = {"show", "photo.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        CliResult result = Run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.expected);
    }
}

// The threshold's range at both ends: grey levels below it are black, so 0 makes nothing
// black, 1 only black itself, 255 all but white and 256 everything. Four bands of 18 columns
// hold the levels at the ends, 0, 1, 254 and 255.
TEST_F(ShowTest, ThresholdsAtTheEndsOfTheirRange) {
    constexpr int kBand = 18;
    const std::uint8_t levels[] = {0, 1, 254, 255};
    WriteBytes(dir_ / "bands.bmp",
               logo_files::GreyBitmapFile([&](int x, int) { return levels[x / kBand]; }));
    struct Case {
        const char* threshold;
        int blackBands;  // counted from the left
    };
    const Case cases[] = {{"0", 0}, {"1", 1}, {"254", 2}, {"255", 3}, {"256", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        CliResult result = Run({"show", "bands.bmp", "--threshold", c.threshold});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        const int blackColumns = c.blackBands * kBand;
        EXPECT_EQ(result.out,
                  ShowText(logo_files::Draw([&](int x, int) { return x < blackColumns; })));
    }
}

TEST_F(ShowTest, OversizedBitmapIsAnErrorOfItsFile) {
    // 65522 rows (the low half of -14, but not top-down): a picture whose declared size is over
    // the limit, refused before it is decoded.
    WriteBytes(dir_ / "tall.bmp", BitmapFile(kPalmPicture, {.height = 65522}));
    CliResult result = Run({"show", "tall.bmp"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(
        result.err,
        "brivelink-cli: tall.bmp: Invalid file : tall.bmp declares 72 x 65522 pixels, more than "
        "4000000. Needed : a whole BMP picture\n");
}

TEST_F(ShowTest, AnotherPalmDatabaseIsAnErrorSayingWhatItIs) {
    Bytes memo = ExpectedDatabase("memo", kPalmPicture, false, 0, 0, 1);
    std::copy_n("DATAmemo", 8, memo.begin() + 60);
    WriteBytes(dir_ / "memo.pdb", memo);
    CliResult result = Run({"show", "memo.pdb"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "brivelink-cli: memo.pdb: Invalid file : memo.pdb, type DATA creator memo: not a "
              "logo database. Needed : type Icon creator Sorv\n");
}

}  // namespace
}  // namespace cli_test
