#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "CliTest.h"
#include "support/TempWinePrefix.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;
using testing_support::PalmDesktopSetup;
using testing_support::TempPalmDesktop;
using testing_support::UsersDat;

// 2001-09-09 01:46:40 UTC; 3082844800 = 0xB7C07A80 seconds after 1904-01-01 00:00:00.
constexpr std::uint32_t kPalmDateUtc = 0xB7C07A80;

// Anna (ID 1, folder AnnaS, which does not exist) and Ben (ID 3, folder BenS), Ben last.
class DesktopTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        tmp_ = root_ / "tmp";
        palm_.WriteUsersDat(UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}}));
        palm_.MakeUserFolder("BenS");
        fs::create_directories(tmp_);
        WriteBytes(dir_ / "logo.nol", OperatorLogoFile(kPalmPicture, 244, 5));
    }

    // Runs the program on the test's Palm Desktop, with its own temporary folder.
    CliResult RunOnDesktop(const std::vector<std::string>& args) {
        return Run(args, {{"WINEPREFIX", palm_.Path()},
                          {"TMPDIR", tmp_.string()},
                          {"SOURCE_DATE_EPOCH", "1000000000"},
                          {"TZ", "UTC0"}});
    }

    bool TempFolderIsEmpty() const { return fs::is_empty(tmp_); }

    TempPalmDesktop palm_{PalmDesktopSetup().WithLastUserName("Ben")};
    fs::path tmp_;  // TMPDIR of the program
};

TEST_F(DesktopTest, UsersPrintsTheFolderAndTheUsersMarkingTheLast) {
    CliResult result = RunOnDesktop({"users"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "Palm Desktop folder: C:\\Program Files\\Palm\n"
              "  Index     ID  Name                             Folder\n"
              "      0      1  Anna                             AnnaS\n"
              "*     1      3  Ben                              BenS\n");
}

TEST_F(DesktopTest, UsersReportsAMissingInstallationOrUserFile) {
    fs::remove(palm_.DesktopFolder() + "/users.dat");
    CliResult noUserFile = RunOnDesktop({"users"});
    EXPECT_EQ(noUserFile.status, 1);
    EXPECT_EQ(noUserFile.out, "");
    EXPECT_EQ(noUserFile.err, "brivelink-cli: users.dat: Fichier introuvable\n");

    palm_.WriteUserReg("WINE REGISTRY Version 2\n");
    CliResult noKeys = RunOnDesktop({"users"});
    EXPECT_EQ(noKeys.status, 1);
    EXPECT_EQ(noKeys.out, "");
    EXPECT_EQ(noKeys.err,
              "brivelink-cli: The PalmPilot Desktop software is not correctly installed.\n");
}

TEST_F(DesktopTest, AddQueuesForTheNamedUserAndKeepsTheDesktopFolderAsItWas) {
    // A file of the user's own under the database's name in the Palm Desktop folder.
    const fs::path own = palm_.DesktopFolder() + "/logo.pdb";
    WriteBytes(own, {'m', 'i', 'n', 'e'});

    CliResult result = RunOnDesktop({"add", "logo.nol", "--user", "Ben"});

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadBytes(palm_.DesktopFolder() + "/BenS/Install/logo.pdb"),
              ExpectedDatabase("logo", kPalmPicture, true, 244, 5, kPalmDateUtc));
    EXPECT_THAT(palm_.ReadUserReg(), ::testing::HasSubstr("\"Install3\"=dword:00000001\n"));
    EXPECT_EQ(ReadBytes(own), Bytes({'m', 'i', 'n', 'e'}));
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(DesktopTest, AddFailuresQueueNothingAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {"user names match exactly",
         {"add", "logo.nol", "--user", "ben"},
         "brivelink-cli: ben: no Palm Desktop user has this name (see 'brivelink-cli users')\n"},
        {"a user folder that is missing fails the queueing",
         {"add", "logo.nol", "--user", "Anna"},
         "brivelink-cli: logo.nol: could not queue logo.pdb for Anna in "
         "C:\\Program Files\\Palm\\AnnaS\\Install\n"},
        {"a logo that cannot be read",
         {"add", "gone.ngg", "--user", "Ben"},
         "brivelink-cli: gone.ngg: Impossible d'ouvrir le fichier gone.ngg\n"},
    };
    const std::string userReg = palm_.ReadUserReg();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliResult result = RunOnDesktop(c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(palm_.ReadUserReg(), userReg);
        EXPECT_TRUE(TempFolderIsEmpty());
    }
    EXPECT_FALSE(fs::exists(palm_.DesktopFolder() + "/BenS/Install"));
}

}  // namespace
}  // namespace cli_test
