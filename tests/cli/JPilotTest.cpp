// brivelink-cli with J-Pilot: a temporary home holding J-Pilot's folder (and, where a case
// says so, a Palm Desktop prefix too).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

    // The environment of a run with the test's home; Palm Desktop is looked for in `prefix`.
    std::vector<EnvChange> HomeEnvironment(const std::string& prefix = {}) const {
        return {{"HOME", home_.string()},
                {"JPILOT_HOME", std::nullopt},
                {"XDG_DATA_HOME", std::nullopt},
                {"WINEPREFIX", prefix.empty() ? (root_ / "no-prefix").string() : prefix},
                {"TMPDIR", tmp_.string()},
                {"SOURCE_DATE_EPOCH", "1000000000"},
                {"TZ", "UTC0"},
                {"LC_ALL", "C.UTF-8"}};
    }
    CliResult RunAtHome(const std::vector<std::string>& args, const std::string& prefix) {
        return Run(args, HomeEnvironment(prefix));
    }
    // With no Wine prefix at all.
    CliResult RunAtHome(const std::vector<std::string>& args) {
        return Run(args, HomeEnvironment());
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
    EXPECT_EQ(ReadFileBytes(Queued("logo.pdb")),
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

// Adds at once, as from several windows and scripts: each waits for the others, so every add
// that says it queued has its own file and its own line. Two logos of one name go in each
// round; nothing is synced between rounds, so every file of every round stays listed.
TEST_F(JPilotTest, AddsAtOnceEachKeepTheirFileAndLine) {
    fs::create_directories(dir_ / "a");
    fs::create_directories(dir_ / "b");
    WriteBytes(dir_ / "a/logo.nol", OperatorLogoFile(kPalmPicture, 244, 5));
    WriteBytes(dir_ / "b/logo.nol", OperatorLogoFile(kPalmPicture, 244, 91));
    const Bytes databaseA = ExpectedDatabase("logo", kPalmPicture, true, 244, 5, kPalmDateUtc);
    const Bytes databaseB = ExpectedDatabase("logo", kPalmPicture, true, 244, 91, kPalmDateUtc);
    constexpr int kRounds = 3;
    constexpr int kAtOnce = 10;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<pid_t> adds;
        for (int i = 0; i < kAtOnce; ++i) {
            const std::string logo = i % 2 == 0 ? "a/logo.nol" : "b/logo.nol";
            adds.push_back(StartCli({"add", logo, "--jpilot"}, dir_,
                                    root_ / ("output-" + std::to_string(i)), HomeEnvironment()));
        }
        for (int i = 0; i < kAtOnce; ++i) {
            CliResult result = WaitCli(adds[i], root_ / ("output-" + std::to_string(i)));
            EXPECT_EQ(result.status, 0) << result.err;
        }

        std::vector<std::string> lines;
        std::istringstream list(testing_support::ReadFileText(InstallList()));
        for (std::string line; std::getline(list, line);)
            lines.push_back(line);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(round * kAtOnce));
        EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
        int ofA = 0;
        int ofB = 0;
        for (const std::string& line : lines) {
            ASSERT_TRUE(fs::exists(line)) << line;
            const Bytes queued = ReadFileBytes(line);
            ofA += queued == databaseA;
            ofB += queued == databaseB;
        }
        EXPECT_EQ(ofA, round * kAtOnce / 2);
        EXPECT_EQ(ofB, round * kAtOnce / 2);
        std::size_t files = 0;
        for (const auto& entry : fs::directory_iterator(home_ / ".local/share/brivelink/queue")) {
            (void)entry;
            ++files;
        }
        EXPECT_EQ(files, lines.size());
    }
}

// A queueing that fails at one of J-Pilot's files or folders names it, not the logo.
TEST_F(JPilotTest, AFailingJPilotFileIsTheOneNamed) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::string subject;  // what the error line names
        std::string message;
    };
    const std::string queue = (home_ / ".local/share/brivelink/queue").string();
    const Case cases[] = {
        {"the install list is a folder", [&] { fs::create_directories(InstallList()); },
         InstallList(), "Accès au fichier refusé"},
        {"the install list is a FIFO", [&] { ASSERT_EQ(::mkfifo(InstallList().c_str(), 0600), 0); },
         InstallList(), "Accès au fichier refusé"},
        {"the queue folder is a file",
         [&] {
             fs::create_directories(fs::path(queue).parent_path());
             testing_support::WriteFileBytes(queue, "x");
         },
         queue, "Nom de fichier incorrect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        CliResult result = RunAtHome({"add", "logo.nol", "--jpilot"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "brivelink-cli: " + c.subject + ": " + c.message + "\n");
        fs::remove_all(InstallList());
        fs::remove_all(home_ / ".local");
    }
}

// Names the program prints go through the terminal's rules: an escape sequence in a logo's
// name shows as text, in the J-Pilot line and in an error line alike.
TEST_F(JPilotTest, EscapesInNamesAreShownAsText) {
    const std::string name = "a\x1B[2J";
    WriteBytes(dir_ / (name + ".nol"), OperatorLogoFile(kPalmPicture, 244, 5));
    CliResult queued = RunAtHome({"add", name + ".nol", "--jpilot"});
    EXPECT_EQ(queued.status, 0);
    EXPECT_EQ(queued.out, Queued("a\\x1B[2J.pdb") + " queued in " + InstallList() + "\n");
    EXPECT_TRUE(fs::exists(Queued(name + ".pdb")));

    CliResult missing = RunAtHome({"add", "gone\x1B[2J.nol", "--jpilot"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.find('\x1B'), std::string::npos) << missing.err;
    EXPECT_THAT(missing.err, ::testing::StartsWith("brivelink-cli: gone\\x1B[2J.nol: "));
}

}  // namespace
}  // namespace cli_test
