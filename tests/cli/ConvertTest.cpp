#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "CliTest.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;

// 2001-09-09 01:46:40 UTC; 3082844800 = 0xB7C07A80 seconds after 1904-01-01 00:00:00.
const EnvChange kEpoch{"SOURCE_DATE_EPOCH", "1000000000"};
constexpr std::uint32_t kPalmDateUtc = 0xB7C07A80;

using ConvertTest = CliTest;

TEST_F(ConvertTest, EachKindGivesTheHandAssembledDatabaseNextToTheLogo) {
    struct Case {
        const char* name;
        const char* logo;
        Bytes file;
        const char* tz;  // POSIX TZ strings need no time zone database
        const char* database;
        Bytes expected;
    };
    const Case cases[] = {
        {"group graphic in UTC", "logos/group.ngg", GroupGraphicFile(kPalmPicture), "UTC0",
         "logos/group.pdb", ExpectedDatabase("group", kPalmPicture, false, 0, 0, kPalmDateUtc)},
        {"operator logo two hours east", "logos/op.nol", OperatorLogoFile(kPalmPicture, 244, 5),
         "EET-2", "logos/op.pdb",
         ExpectedDatabase("op", kPalmPicture, true, 244, 5, kPalmDateUtc + 2 * 3600)},
        {"bitmap five hours west", "logos/bitmap.bmp", BitmapFile(kPalmPicture), "EST5",
         "logos/bitmap.pdb",
         ExpectedDatabase("bitmap", kPalmPicture, false, 0, 0, kPalmDateUtc - 5 * 3600)},
    };
    fs::create_directories(dir_ / "logos");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir_ / c.logo, c.file);
        CliResult result = Run({"convert", c.logo}, {kEpoch, {"TZ", c.tz}});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(ReadBytes(dir_ / c.database), c.expected);
    }
}

TEST_F(ConvertTest, BatchReportsEachBadFileAndConvertsTheRest) {
    fs::create_directories(dir_ / "in");
    fs::create_directories(dir_ / "out");
    WriteBytes(dir_ / "in/full.ngg", GroupGraphicFile(kPalmPicture));
    WriteBytes(dir_ / "in/wrong.bmp", BitmapFile(kPalmPicture, {.width = 16, .height = 16}));
    WriteBytes(dir_ / "in/notes.txt", {'h', 'i'});
    // Two rows of pixels only, read after full.ngg: not a logo, and nothing of full.ngg in it.
    WriteBytes(dir_ / "in/short.ngg",
               logo_files::Truncated(GroupGraphicFile(kPalmPicture), 16 + 2 * 72));
    // Same base name as full.ngg, so the same database name in out/.
    WriteBytes(dir_ / "in/full.nol", OperatorLogoFile(kPalmPicture, 1, 2));

    CliResult result = Run({"convert", "in/full.ngg", "in/wrong.bmp", "in/missing.nol",
                            "in/notes.txt", "in/short.ngg", "in/full.nol", "-o", "out"},
                           {kEpoch, {"TZ", "UTC0"}});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "brivelink-cli: in/wrong.bmp: Invalid file : 16 x 16 x 1. Needed : 72 x 14 x 1\n"
              "brivelink-cli: in/missing.nol: Impossible d'ouvrir le fichier in/missing.nol\n"
              "brivelink-cli: in/notes.txt: not a logo file (the name must end in .ngg, .nol or "
              ".bmp)\n"
              "brivelink-cli: in/short.ngg: Invalid file : short.ngg has 160 bytes. Needed : 1024 "
              "bytes\n"
              "brivelink-cli: in/full.nol: out/full.pdb is already the database of in/full.ngg\n");

    EXPECT_EQ(ReadBytes(dir_ / "out/full.pdb"),
              ExpectedDatabase("full", kPalmPicture, false, 0, 0, kPalmDateUtc));
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(dir_ / "out")) {
        written.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(written, ::testing::UnorderedElementsAre("full.pdb"));
    EXPECT_FALSE(fs::exists(dir_ / "in/full.pdb"));
}

TEST_F(ConvertTest, MissingOutputFolderIsReportedOnceAndNothingIsWritten) {
    WriteBytes(dir_ / "a.ngg", GroupGraphicFile(kPalmPicture));
    WriteBytes(dir_ / "b.ngg", GroupGraphicFile(kPalmPicture));
    CliResult result = Run({"convert", "a.ngg", "b.ngg", "-o", "nowhere"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "brivelink-cli: nowhere: Fichier introuvable\n");
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
    EXPECT_FALSE(fs::exists(dir_ / "a.pdb"));
}

}  // namespace
}  // namespace cli_test
