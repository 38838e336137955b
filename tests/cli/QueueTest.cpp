// brivelink-cli queue and remove: what waits for each install target, and taking one waiting
// file back, for Palm Desktop users (under Wine's prefix, with and without a running
// wineserver) and for J-Pilot, with adds and removals running at the same time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliTest.h"
#include "support/FakeWine.h"
#include "support/TempWinePrefix.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::PalmDesktopSetup;
using testing_support::ReadFileText;
using testing_support::TempPalmDesktop;
using testing_support::UsersDat;

// Anna (ID 1, no folder yet) and Ben (ID 3, folder BenS) under Palm Desktop in a Wine prefix,
// and a home with J-Pilot's folder.
class QueueTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        home_ = root_ / "home";
        fs::create_directories(home_ / ".jpilot");
        fs::create_directories(root_ / "tmp");
        palm_.WriteUsersDat(UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}}));
        palm_.MakeUserFolder("BenS");
        WriteBytes(dir_ / "telia.nol", OperatorLogoFile(kPalmPicture, 244, 91));
        WriteBytes(dir_ / "group.ngg", GroupGraphicFile(kPalmPicture));
    }

    std::vector<EnvChange> Environment(const std::vector<EnvChange>& more = {}) const {
        std::vector<EnvChange> env = {{"HOME", home_.string()},
                                      {"JPILOT_HOME", std::nullopt},
                                      {"XDG_DATA_HOME", std::nullopt},
                                      {"WINEPREFIX", palm_.Path()},
                                      {"TMPDIR", (root_ / "tmp").string()},
                                      {"SOURCE_DATE_EPOCH", "1000000000"},
                                      {"TZ", "UTC0"},
                                      {"LC_ALL", "C.UTF-8"}};
        env.insert(env.end(), more.begin(), more.end());
        return env;
    }

    CliResult RunHere(const std::vector<std::string>& args,
                      const std::vector<EnvChange>& more = {}) {
        return Run(args, Environment(more));
    }

    std::string BenInstall() const { return palm_.DesktopFolder() + "/BenS/Install"; }
    std::string InstallList() const { return (home_ / ".jpilot/jpilot.install").string(); }
    std::string Queued(const std::string& name) const {
        return (home_ / ".local/share/brivelink/queue" / name).string();
    }

    TempPalmDesktop palm_{PalmDesktopSetup().WithLastUserName("Ben")};
    fs::path home_;
};

TEST_F(QueueTest, QueueListsEveryTargetAndRemoveTakesOneFileBackForAPalmDesktopUser) {
    ASSERT_EQ(RunHere({"add", "telia.nol", "--user", "Ben"}).status, 0);
    ASSERT_EQ(RunHere({"add", "group.ngg", "--user-id", "3"}).status, 0);
    WriteBytes(BenInstall() + "/notes.txt", {'n'});

    CliResult all = RunHere({"queue"});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(all.out,
              "Anna, C:\\Program Files\\Palm\\AnnaS\\Install, install flag not set:\n"
              "  nothing waits\n"
              "Ben, C:\\Program Files\\Palm\\BenS\\Install, install flag raised:\n"
              "  group.pdb (database group)\n"
              "  notes.txt\n"
              "  telia.pdb (database telia)\n"
              "J-Pilot, " +
                  (home_ / ".jpilot").string() +
                  "/jpilot.install:\n"
                  "  nothing waits\n");
    CliResult ben = RunHere({"queue", "--user", "ben"});
    EXPECT_EQ(ben.status, 0);
    EXPECT_THAT(ben.out, ::testing::StartsWith("Ben, C:\\Program Files\\Palm\\BenS\\Install, "));
    EXPECT_THAT(ben.out, Not(HasSubstr("Anna")));

    // Named in another case, as Windows names match; the other files and the flag stay.
    CliResult removed = RunHere({"remove", "TELIA.PDB", "--user", "Ben"});
    EXPECT_EQ(removed.status, 0);
    EXPECT_EQ(removed.err, "");
    EXPECT_EQ(removed.out, "TELIA.PDB no longer waits for Ben\n");
    EXPECT_FALSE(fs::exists(BenInstall() + "/telia.pdb"));
    EXPECT_TRUE(fs::exists(BenInstall() + "/group.pdb"));
    EXPECT_THAT(palm_.ReadUserReg(), HasSubstr("\"Install3\"=dword:00000001\n"));

    CliResult missing = RunHere({"remove", "telia.pdb", "--user", "Ben"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err,
              "brivelink-cli: telia.pdb: telia.pdb does not wait for Ben in C:\\Program "
              "Files\\Palm\\BenS\\Install\n");
    CliResult otherUser = RunHere({"remove", "group.pdb", "--user", "Anna"});
    EXPECT_EQ(otherUser.status, 1);
    EXPECT_TRUE(fs::exists(BenInstall() + "/group.pdb"));

    // The last waiting file gone, the flag is 0; Anna's never changes.
    EXPECT_EQ(RunHere({"remove", "group.pdb", "--user-id", "3"}).status, 0);
    EXPECT_THAT(palm_.ReadUserReg(), HasSubstr("\"Install3\"=dword:00000001\n"));  // notes.txt
    EXPECT_EQ(RunHere({"remove", "notes.txt", "--user-id", "3"}).status, 0);
    const std::string userReg = palm_.ReadUserReg();
    EXPECT_THAT(userReg, HasSubstr("\"Install3\"=dword:00000000\n"));
    EXPECT_THAT(userReg, Not(HasSubstr("Install1")));
    EXPECT_THAT(RunHere({"queue", "--user-id", "3"}).out,
                HasSubstr("install flag 0:\n  nothing waits\n"));
}

// The temporary files a killed add leaves (".telia.pdb.PID-RANDOM", ".brivelink-PID-RANDOM")
// are ours, not waiting files: queue does not list them and remove lowers the flag with them
// still there. A hidden file of the user's own waits as any other.
TEST_F(QueueTest, OurLeftoversAreNeitherListedNorKeepTheFlagRaised) {
    ASSERT_EQ(RunHere({"add", "telia.nol", "--user", "Ben"}).status, 0);
    WriteBytes(BenInstall() + "/.telia.pdb.4194303-0123456789ab", {'t'});
    WriteBytes(BenInstall() + "/.brivelink-77-fedcba987654", {'t'});
    WriteBytes(BenInstall() + "/.hidden.pdb", {'h'});

    CliResult listed = RunHere({"queue", "--user", "Ben"});
    EXPECT_EQ(listed.err, "");
    EXPECT_EQ(listed.out,
              "Ben, C:\\Program Files\\Palm\\BenS\\Install, install flag raised:\n"
              "  .hidden.pdb\n"
              "  telia.pdb (database telia)\n");

    ASSERT_EQ(RunHere({"remove", "telia.pdb", "--user", "Ben"}).status, 0);
    EXPECT_THAT(palm_.ReadUserReg(), HasSubstr("\"Install3\"=dword:00000001\n"));  // .hidden.pdb
    ASSERT_EQ(RunHere({"remove", ".hidden.pdb", "--user", "Ben"}).status, 0);
    EXPECT_THAT(palm_.ReadUserReg(), HasSubstr("\"Install3\"=dword:00000000\n"));
    EXPECT_EQ(RunHere({"queue", "--user", "Ben"}).out,
              "Ben, C:\\Program Files\\Palm\\BenS\\Install, install flag 0:\n"
              "  nothing waits\n");
    // Not ours to remove by name either.
    CliResult leftover = RunHere({"remove", ".brivelink-77-fedcba987654", "--user", "Ben"});
    EXPECT_EQ(leftover.status, 1);
    EXPECT_TRUE(fs::exists(BenInstall() + "/.brivelink-77-fedcba987654"));
}

// remove takes several names: each that waits goes, one that does not is reported, and the
// flag goes back to 0 once nothing waits.
TEST_F(QueueTest, RemoveOfSeveralTakesOutEachThatWaits) {
    ASSERT_EQ(RunHere({"add", "telia.nol", "group.ngg", "--user", "Ben"}).status, 0);

    CliResult removed = RunHere({"remove", "telia.pdb", "gone.pdb", "GROUP.PDB", "--user", "Ben"});

    EXPECT_EQ(removed.status, 1);
    EXPECT_EQ(removed.out,
              "telia.pdb no longer waits for Ben\nGROUP.PDB no longer waits for Ben\n");
    EXPECT_EQ(removed.err,
              "brivelink-cli: gone.pdb: gone.pdb does not wait for Ben in C:\\Program "
              "Files\\Palm\\BenS\\Install\n");
    EXPECT_TRUE(fs::is_empty(BenInstall()));
    EXPECT_THAT(palm_.ReadUserReg(), HasSubstr("\"Install3\"=dword:00000000\n"));
}

// While a wineserver holds the prefix the flag goes back to 0 through "wine reg add", as it was
// raised, and user.reg is left to the server.
TEST_F(QueueTest, RemoveUnderARunningWineServerGoesThroughWine) {
    ASSERT_EQ(RunHere({"add", "telia.nol", "--user", "Ben"}).status, 0);
    const std::string userReg = palm_.ReadUserReg();
    testing_support::FakeWineServer server(palm_.Path(),
                                           testing_support::FakeWineServer::Layout::kUpstream);
    testing_support::FakeWineProgram wine;
    const std::string path = wine.Folder() + ":" + std::getenv("PATH");

    CliResult removed = RunHere({"remove", "telia.pdb", "--user", "Ben"}, {{"PATH", path}});

    EXPECT_EQ(removed.status, 0);
    EXPECT_EQ(removed.err, "");
    EXPECT_FALSE(fs::exists(BenInstall() + "/telia.pdb"));
    EXPECT_EQ(palm_.ReadUserReg(), userReg);
    EXPECT_THAT(wine.Calls(),
                ::testing::ElementsAre(
                    "reg", "add", "HKCU\\Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager",
                    "/v", "Install3", "/t", "REG_DWORD", "/d", "0", "/f",
                    "WINEPREFIX=" + palm_.Path(), ::testing::StartsWith("TMPDIR=")));
}

TEST_F(QueueTest, JPilotListsItsLinesAndRemoveTakesOutOneLineAndOurCopy) {
    ASSERT_EQ(RunHere({"add", "telia.nol", "--jpilot"}).status, 0);
    ASSERT_EQ(RunHere({"add", "telia.nol", "--jpilot"}).status, 0);  // telia-2.pdb
    // A line of J-Pilot's own tools, a file of the user's, and one whose file has gone.
    const fs::path own = root_ / "own.prc";
    WriteBytes(own, {'p'});
    testing_support::WriteFileBytes(
        InstallList(), ReadFileText(InstallList()) + own.string() + "\n/gone/old.pdb\r\n");

    CliResult listed = RunHere({"queue", "--jpilot"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "J-Pilot, " + (home_ / ".jpilot").string() + "/jpilot.install:\n  " +
                              Queued("telia.pdb") + " (database telia)\n  " +
                              Queued("telia-2.pdb") + " (database telia)\n  " + own.string() +
                              "\n  /gone/old.pdb (missing)\n");

    // By its whole line or by its name: only that line goes, every other keeps its bytes.
    EXPECT_EQ(RunHere({"remove", "telia-2.pdb", "--jpilot"}).status, 0);
    EXPECT_EQ(ReadFileText(InstallList()),
              Queued("telia.pdb") + "\n" + own.string() + "\n/gone/old.pdb\r\n");
    EXPECT_FALSE(fs::exists(Queued("telia-2.pdb")));
    EXPECT_TRUE(fs::exists(Queued("telia.pdb")));

    // A file listed from elsewhere leaves the list, but stays: it is the user's.
    EXPECT_EQ(RunHere({"remove", own.string(), "--jpilot"}).status, 0);
    EXPECT_TRUE(fs::exists(own));
    EXPECT_EQ(ReadFileText(InstallList()), Queued("telia.pdb") + "\n/gone/old.pdb\r\n");

    CliResult missing = RunHere({"remove", "own.prc", "--jpilot"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "brivelink-cli: own.prc: own.prc does not wait for J-Pilot in " +
                               InstallList() + "\n");
    EXPECT_EQ(ReadFileText(InstallList()), Queued("telia.pdb") + "\n/gone/old.pdb\r\n");
}

// Adds and removals at once, as two windows or scripts may run them: every add that reports
// success stays listed with its copy, and only the removed file goes.
TEST_F(QueueTest, ConcurrentAddsAndRemovalsForJPilotLoseNoOtherFile) {
    ASSERT_EQ(RunHere({"add", "telia.nol", "--jpilot"}).status, 0);
    constexpr int kAdds = 8;
    for (int i = 0; i < kAdds; ++i)
        WriteBytes(dir_ / ("logo" + std::to_string(i) + ".ngg"), GroupGraphicFile(kPalmPicture));
    std::vector<pid_t> adds;
    std::vector<fs::path> outputs;
    for (int i = 0; i < kAdds; ++i) {
        outputs.push_back(root_ / ("out" + std::to_string(i)));
        adds.push_back(StartCli({"add", "logo" + std::to_string(i) + ".ngg", "--jpilot"}, dir_,
                                outputs.back(), Environment()));
    }
    const fs::path removeOut = root_ / "remove-out";
    const pid_t remove =
        StartCli({"remove", "telia.pdb", "--jpilot"}, dir_, removeOut, Environment());
    for (int i = 0; i < kAdds; ++i)
        EXPECT_EQ(WaitCli(adds[i], outputs[i]).status, 0);
    EXPECT_EQ(WaitCli(remove, removeOut).status, 0);

    std::string expected;
    const std::string list = ReadFileText(InstallList());
    for (int i = 0; i < kAdds; ++i) {
        const std::string path = Queued("logo" + std::to_string(i) + ".pdb");
        EXPECT_THAT(list, HasSubstr(path + "\n"));
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    EXPECT_THAT(list, Not(HasSubstr("telia")));
    EXPECT_FALSE(fs::exists(Queued("telia.pdb")));
}

// The same for a Palm Desktop user: a removal of the last file while adds copy theirs in never
// leaves a waiting file with the flag at 0.
TEST_F(QueueTest, ConcurrentAddsAndARemovalForAUserLeaveTheFlagRaised) {
    ASSERT_EQ(RunHere({"add", "telia.nol", "--user", "Ben"}).status, 0);
    constexpr int kAdds = 4;
    for (int i = 0; i < kAdds; ++i)
        WriteBytes(dir_ / ("logo" + std::to_string(i) + ".ngg"), GroupGraphicFile(kPalmPicture));
    std::vector<pid_t> adds;
    std::vector<fs::path> outputs;
    const fs::path removeOut = root_ / "remove-out";
    const pid_t remove =
        StartCli({"remove", "telia.pdb", "--user", "Ben"}, dir_, removeOut, Environment());
    for (int i = 0; i < kAdds; ++i) {
        outputs.push_back(root_ / ("out" + std::to_string(i)));
        adds.push_back(StartCli({"add", "logo" + std::to_string(i) + ".ngg", "--user", "Ben"}, dir_,
                                outputs.back(), Environment()));
    }
    for (int i = 0; i < kAdds; ++i)
        EXPECT_EQ(WaitCli(adds[i], outputs[i]).status, 0);
    EXPECT_EQ(WaitCli(remove, removeOut).status, 0);

    for (int i = 0; i < kAdds; ++i)
        EXPECT_TRUE(fs::exists(BenInstall() + "/logo" + std::to_string(i) + ".pdb"));
    EXPECT_FALSE(fs::exists(BenInstall() + "/telia.pdb"));
    EXPECT_THAT(palm_.ReadUserReg(), HasSubstr("\"Install3\"=dword:00000001\n"));
}

}  // namespace
}  // namespace cli_test
