// brivelink-cli with J-Pilot: a temporary home holding J-Pilot's folder (and, where a case
// says so, a Palm Desktop prefix too).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "CliTest.h"
#include "support/TempWinePrefix.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;

// 2001-09-09 01:46:40 UTC; 3082844800 = 0xB7C07A80 seconds after 1904-01-01 00:00:00.
constexpr std::uint32_t kPalmDateUtc = 0xB7C07A80;

class JPilotTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        home_ = root_ / "home";
        tmp_ = root_ / "tmp";
        fs::create_directories(home_ / ".jpilot");
        fs::create_directories(tmp_);
        WriteBytes(dir_ / "logo.nol", OperatorLogoFile(kPalmPicture, 244, 5));
    }

    // Runs the program with the test's home; Palm Desktop is looked for in `prefix`.
    CliResult RunAtHome(const std::vector<std::string>& args, const std::string& prefix) {
        return Run(args, {{"HOME", home_.string()},
                          {"JPILOT_HOME", std::nullopt},
                          {"XDG_DATA_HOME", std::nullopt},
                          {"WINEPREFIX", prefix},
                          {"TMPDIR", tmp_.string()},
                          {"SOURCE_DATE_EPOCH", "1000000000"},
                          {"TZ", "UTC0"}});
    }
    // With no Wine prefix at all.
    CliResult RunAtHome(const std::vector<std::string>& args) {
        return RunAtHome(args, (root_ / "no-prefix").string());
    }

    std::string JPilotFolder() const { return (home_ / ".jpilot").string(); }
    std::string InstallList() const { return JPilotFolder() + "/jpilot.install"; }
    std::string Queued(const std::string& name) const {
        return (home_ / ".local/share/brivelink/queue" / name).string();
    }

    fs::path home_;
    fs::path tmp_;  // TMPDIR of the program
};

TEST_F(JPilotTest, AddQueuesTheDatabaseAndListsItForJPilot) {
    CliResult result = RunAtHome({"add", "logo.nol", "--jpilot"});

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, Queued("logo.pdb") + " queued in " + InstallList() + "\n");
    EXPECT_EQ(testing_support::ReadFileText(InstallList()), Queued("logo.pdb") + "\n");
    EXPECT_EQ(ReadBytes(Queued("logo.pdb")),
              ExpectedDatabase("logo", kPalmPicture, true, 244, 5, kPalmDateUtc));
    EXPECT_TRUE(fs::is_empty(tmp_));

    // The same logo again, before a sync: a second copy under a free name, listed too.
    CliResult again = RunAtHome({"add", "logo.nol", "--jpilot"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, Queued("logo-2.pdb") + " queued in " + InstallList() + "\n");
    EXPECT_EQ(testing_support::ReadFileText(InstallList()),
              Queued("logo.pdb") + "\n" + Queued("logo-2.pdb") + "\n");
}

TEST_F(JPilotTest, AddWithoutJPilotsFolderFailsAndWritesNothing) {
    fs::remove(home_ / ".jpilot");
    CliResult result = RunAtHome({"add", "logo.nol", "--jpilot"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "brivelink-cli: J-Pilot: no J-Pilot folder: neither $JPILOT_HOME/.jpilot nor "
              "~/.jpilot exists\n");
    EXPECT_FALSE(fs::exists(home_ / ".local"));
    EXPECT_TRUE(fs::is_empty(tmp_));
}

TEST_F(JPilotTest, UsersListsJPilotAfterPalmDesktopOrAlone) {
    // J-Pilot alone: no "not correctly installed" message.
    CliResult alone = RunAtHome({"users"});
    EXPECT_EQ(alone.status, 0);
    EXPECT_EQ(alone.err, "");
    EXPECT_EQ(alone.out, "J-Pilot folder: " + JPilotFolder() + "\n");

    testing_support::TempPalmDesktop palm{
        testing_support::PalmDesktopSetup().WithLastUserName("Ben")};
    palm.WriteUsersDat(testing_support::UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}}));
    CliResult both = RunAtHome({"users"}, palm.Path());
    EXPECT_EQ(both.status, 0);
    EXPECT_EQ(both.err, "");
    EXPECT_EQ(both.out,
              "Palm Desktop folder: C:\\Program Files\\Palm\n"
              "  Index     ID  Name                             Folder\n"
              "      0      1  Anna                             AnnaS\n"
              "*     1      3  Ben                              BenS\n"
              "J-Pilot folder: " +
                  JPilotFolder() + "\n");

    // Neither: Palm Desktop's message, as before.
    fs::remove(home_ / ".jpilot");
    CliResult neither = RunAtHome({"users"});
    EXPECT_EQ(neither.status, 1);
    EXPECT_EQ(neither.out, "");
    EXPECT_EQ(neither.err,
              "brivelink-cli: The PalmPilot Desktop software is not correctly installed.\n");
}

}  // namespace
}  // namespace cli_test
