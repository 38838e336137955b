#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "CliTest.h"
#include "support/FakeWine.h"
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

    // The environment of a run on the test's Palm Desktop, with its own temporary folder, in
    // a UTF-8 locale, followed by `more`.
    std::vector<EnvChange> DesktopEnvironment(const std::vector<EnvChange>& more = {}) const {
        std::vector<EnvChange> env = {{"WINEPREFIX", palm_.Path()},
                                      {"TMPDIR", tmp_.string()},
                                      {"SOURCE_DATE_EPOCH", "1000000000"},
                                      {"TZ", "UTC0"},
                                      {"LC_ALL", "C.UTF-8"}};
        env.insert(env.end(), more.begin(), more.end());
        return env;
    }

    CliResult RunOnDesktop(const std::vector<std::string>& args,
                           const std::vector<EnvChange>& more = {},
                           const CliOptions& options = {}) {
        return Run(args, DesktopEnvironment(more), options);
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
    EXPECT_EQ(ReadFileBytes(palm_.DesktopFolder() + "/BenS/Install/logo.pdb"),
              ExpectedDatabase("logo", kPalmPicture, true, 244, 5, kPalmDateUtc));
    EXPECT_THAT(palm_.ReadUserReg(), ::testing::HasSubstr("\"Install3\"=dword:00000001\n"));
    EXPECT_EQ(ReadFileBytes(own), Bytes({'m', 'i', 'n', 'e'}));
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(DesktopTest, AddFailuresQueueNothingAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {"a name no user has",
         {"add", "logo.nol", "--user", "Bent"},
         "brivelink-cli: Bent: no Palm Desktop user has this name (see 'brivelink-cli users')\n"},
        {"a user folder that is missing fails the queueing",
         {"add", "logo.nol", "--user", "Anna"},
         "brivelink-cli: logo.nol: could not queue logo.pdb for Anna in "
         "C:\\Program Files\\Palm\\AnnaS\\Install: Impossible de créer le fichier " +
             palm_.Path() + "/dosdevices/c:/Program Files/Palm/AnnaS/Install/logo.pdb\n"},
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

// Palm Desktop keeps names in Windows-1252: "Zo\xEB M\xFCller" is Zoë Müller.
const std::string kZoe =
    "Zo\xEB M\xFC"
    "ller";

TEST_F(DesktopTest, UsersShowsNamesInTheTerminalsEncodingWithControlsEscaped) {
    palm_.WriteUsersDat(UsersDat({{1, kZoe, "Zo\xEB"}, {2, "Evil\x1B[2J", "E\x9Dx"}}));
    struct Case {
        const char* locale;
        std::string zoeRow;
    };
    const Case cases[] = {
        {"C.UTF-8", "*     0      1  Zoë Müller" + std::string(21, ' ') + "  Zoë\n"},
        {"C", "*     0      1  Zo? M?ller" + std::string(21, ' ') + "  Zo?\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        CliResult result = RunOnDesktop({"users"}, {{"LC_ALL", c.locale}});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out,
                  "Palm Desktop folder: C:\\Program Files\\Palm\n"
                  "  Index     ID  Name                             Folder\n" +
                      c.zoeRow + "      1      2  Evil\\x1B[2J" + std::string(20, ' ') +
                      "  E\\x9Dx\n");
    }
}

// --user matches the name as the window shows it; exactly, or else the one user whose name
// differs only in case. A choice that would be a guess is refused; --user-id chooses by ID.
TEST_F(DesktopTest, AddChoosesTheUserByNameCaseOrIdAndRefusesAGuess) {
    palm_.WriteUsersDat(UsersDat({{1, kZoe, "ZoeM"},
                                  {2, "Ren\xE9", "Rene"},
                                  {5, "Ann", "AnnS"},
                                  {6, "ANN", "ANNS"},
                                  {3, "Ben", "B3"},
                                  {4, "Ben", "B4"}}));
    for (const char* folder : {"ZoeM", "Rene", "AnnS", "ANNS", "B3", "B4"})
        palm_.MakeUserFolder(folder);
    struct Case {
        std::vector<std::string> choice;
        std::string err;     // empty: queued
        const char* folder;  // where it is queued
        const char* flag;
    };
    const std::string seeUsers = " (see 'brivelink-cli users')\n";
    const Case cases[] = {
        {{"--user", "Zoë Müller"}, "", "ZoeM", "Install1"},
        {{"--user", "ZOË MÜLLER"}, "", "ZoeM", "Install1"},
        {{"--user", "rené"}, "", "Rene", "Install2"},
        {{"--user", "Ann"}, "", "AnnS", "Install5"},
        {{"--user-id", "4"}, "", "B4", "Install4"},
        {{"--user", "ann"},
         "brivelink-cli: ann: no Palm Desktop user has exactly this name, and 2 differ from it "
         "only in case; give one exactly, or choose one with --user-id" +
             seeUsers,
         nullptr,
         nullptr},
        {{"--user", "Ben"},
         "brivelink-cli: Ben: 2 Palm Desktop users have this name; choose one with --user-id" +
             seeUsers,
         nullptr,
         nullptr},
        {{"--user", "Zoe Muller"},
         "brivelink-cli: Zoe Muller: no Palm Desktop user has this name" + seeUsers,
         nullptr,
         nullptr},
        {{"--user-id", "9"},
         "brivelink-cli: user ID 9: no Palm Desktop user has this ID" + seeUsers,
         nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.back());
        const std::string before = palm_.ReadUserReg();
        std::vector<std::string> args = {"add", "logo.nol"};
        args.insert(args.end(), c.choice.begin(), c.choice.end());
        CliResult result = RunOnDesktop(args);
        EXPECT_EQ(result.err, c.err);
        if (c.err.empty()) {
            EXPECT_EQ(result.status, 0);
            EXPECT_TRUE(fs::exists(palm_.DesktopFolder() + "/" + c.folder + "/Install/logo.pdb"));
            EXPECT_THAT(palm_.ReadUserReg(),
                        ::testing::HasSubstr("\"" + std::string(c.flag) + "\"=dword:00000001\n"));
            fs::remove_all(palm_.DesktopFolder() + "/" + c.folder + "/Install");
        } else {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(palm_.ReadUserReg(), before);
        }
    }
    for (const char* folder : {"ZoeM", "Rene", "AnnS", "ANNS", "B3", "B4"})
        EXPECT_FALSE(fs::exists(palm_.DesktopFolder() + "/" + folder + "/Install")) << folder;
}

// The database goes from memory straight into the install folder: no temporary folder is
// made, so a $TMPDIR that could not hold one (missing, a file, unwritable) does not matter.
TEST_F(DesktopTest, AddNeedsNoTemporaryFolder) {
    WriteBytes(root_ / "afile", {'x'});
    const fs::path readonly = root_ / "readonly";
    fs::create_directories(readonly);
    fs::permissions(readonly, fs::perms::owner_read | fs::perms::owner_exec);
    for (const fs::path& tmpdir : {root_ / "missing", root_ / "afile", readonly}) {
        SCOPED_TRACE(tmpdir);
        CliResult result =
            RunOnDesktop({"add", "logo.nol", "--user", "Ben"}, {{"TMPDIR", tmpdir.string()}});
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(fs::exists(palm_.DesktopFolder() + "/BenS/Install/logo.pdb"));
        fs::remove_all(palm_.DesktopFolder() + "/BenS/Install");
    }
    EXPECT_TRUE(fs::is_empty(readonly));
}

// Interrupted while Wine raises the flag, add passes the signal on to Wine and waits for it
// before it ends as the signal says: nothing of the cancelled add goes on (Wine would raise the
// flag later), the install folder is as it was before (the new copy taken out, or the copy it
// replaced put back) and says so, and nothing is left in the temporary folder. A Wine that
// finishes its write as the signal comes has queued the logo: it stays, and add says so.
TEST_F(DesktopTest, AddEndedBySignalEndsWineFirst) {
    // A wine that says it started and then never finishes (or finishes on the signal).
    const fs::path bin = root_ / "bin";
    fs::create_directories(bin);
    const fs::path started = root_ / "wine-started";
    const fs::path install = palm_.DesktopFolder() + "/BenS/Install";
    const std::string path = bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    struct Case {
        const char* name;
        int signalNumber;
        std::string trap;     // the fake wine's trap command, if any
        std::string earlier;  // the logo.pdb waiting before the add; empty: none
        std::string err;
        bool queued;  // the add's logo.pdb stays
    };
    const std::string removed =
        "Interrupted: logo.pdb was taken out of the install folder again.\n";
    const std::string putBack =
        "Interrupted: the logo.pdb that waited there before was put back.\n";
    const Case cases[] = {
        {"SIGTERM", SIGTERM, "", "", removed, false},
        {"SIGINT", SIGINT, "", "", removed, false},
        {"SIGINT to a wine that ignores it", SIGINT, "trap '' INT", "", removed, false},
        {"SIGINT over an earlier copy", SIGINT, "", "earlier", putBack, false},
        {"SIGTERM as wine finishes its write", SIGTERM, "trap 'exit 0' TERM", "earlier",
         "Interrupted, but Wine had already written the setting: the logo stays queued.\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(install);
        if (!c.earlier.empty()) {
            fs::create_directories(install);
            WriteBytes(install / "logo.pdb", Bytes(c.earlier.begin(), c.earlier.end()));
        }
        testing_support::WriteFileBytes(
            bin / "wine", "#!/bin/sh\n" + c.trap + "\n" +
                              "echo $$ > \"$0.pid\" && mv \"$0.pid\" '" + started.string() +
                              "'\nwhile :; do sleep 1; done\n");
        fs::permissions(bin / "wine", fs::perms::owner_all);
        fs::remove(started);
        testing_support::FakeWineServer server(palm_.Path(),
                                               testing_support::FakeWineServer::Layout::kUpstream);
        const pid_t cli = StartCli({"add", "logo.nol", "--user", "Ben"}, dir_, root_ / "output",
                                   DesktopEnvironment({{"PATH", path}}));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(started) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(started)) << "wine was not started";
        const pid_t wine = std::stoi(testing_support::ReadFileText(started));
        ::kill(cli, c.signalNumber);
        CliResult result = WaitCli(cli, root_ / "output");
        const bool wineRunsOn = ::kill(wine, 0) == 0;
        if (wineRunsOn)
            ::kill(-wine, SIGKILL);
        EXPECT_FALSE(wineRunsOn);
        EXPECT_EQ(result.signal, c.signalNumber);
        EXPECT_EQ(result.err, c.err);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(install))
            names.push_back(entry.path().filename().string());
        if (c.queued) {
            EXPECT_THAT(names, ::testing::ElementsAre("logo.pdb"));
            EXPECT_EQ(ReadFileBytes(install / "logo.pdb"),
                      ExpectedDatabase("logo", kPalmPicture, true, 244, 5, kPalmDateUtc));
        } else if (c.earlier.empty()) {
            EXPECT_THAT(names, ::testing::IsEmpty());
        } else {
            EXPECT_THAT(names, ::testing::ElementsAre("logo.pdb"));
            EXPECT_EQ(ReadFileBytes(install / "logo.pdb"),
                      Bytes(c.earlier.begin(), c.earlier.end()));
        }
        EXPECT_TRUE(TempFolderIsEmpty());
    }
}

// A user.reg too big for the file size limit is not written: add fails as the disk-full case
// does (the program is not ended by SIGXFSZ), and leaves no part of a user.reg anywhere.
TEST_F(DesktopTest, AddUnderAFileSizeLimitLeavesNothingBehind) {
    std::string padded = palm_.ReadUserReg() + "\n[Software\\\\Padding] 1700000000\n\"Data\"=\"" +
                         std::string(4000, 'p') + "\"\n";
    palm_.WriteUserReg(padded);
    std::vector<std::string> prefixBefore;
    for (const auto& entry : fs::directory_iterator(palm_.Path()))
        prefixBefore.push_back(entry.path().filename().string());

    CliResult result =
        RunOnDesktop({"add", "logo.nol", "--user", "Ben"}, {}, {.fileSizeLimit = 2000});

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "brivelink-cli: logo.nol: could not queue logo.pdb for Ben in "
              "C:\\Program Files\\Palm\\BenS\\Install: the install flag could not be raised "
              "(the Wine prefix's user.reg could not be written); logo.pdb was taken out of the "
              "install folder again\n");
    EXPECT_EQ(palm_.ReadUserReg(), padded);
    EXPECT_TRUE(fs::is_empty(palm_.DesktopFolder() + "/BenS/Install"));
    std::vector<std::string> prefixAfter;
    for (const auto& entry : fs::directory_iterator(palm_.Path()))
        prefixAfter.push_back(entry.path().filename().string());
    EXPECT_THAT(prefixAfter, ::testing::UnorderedElementsAreArray(prefixBefore));
    EXPECT_TRUE(TempFolderIsEmpty());
}

// A logo's name is queued whole, up to the longest file name, in a name Windows can open:
// what HotSync Manager could not open (a character Windows forbids, one the ANSI code page
// lacks, a device name) becomes "_", by the same rule as on Windows, and the user is told.
TEST_F(DesktopTest, AddQueuesUnderANameWindowsCanOpen) {
    struct Case {
        const char* name;
        std::string base;
        std::string queued;  // the queued file's name
        std::string shown;   // the database's name as the note shows it; empty: no note
    };
    const Case cases[] = {
        {"the longest name, whole", std::string(251, 'n'), std::string(251, 'n') + ".pdb", ""},
        {"colon and backslash", "a:b\\c", "a_b_c.pdb", "a:b\\c.pdb"},
        {"star", "star*", "star_.pdb", "star*.pdb"},
        {"pipe, quote and a control character", "p|q\"\x1B", "p_q__.pdb", "p|q\"\\x1B.pdb"},
        {"outside the code page", "\u03A9mega", "_mega.pdb", "\u03A9mega.pdb"},
        {"a device name", "con", "co_.pdb", "con.pdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir_ / (c.base + ".nol"), OperatorLogoFile(kPalmPicture, 244, 5));
        CliResult result = RunOnDesktop({"add", c.base + ".nol", "--user", "Ben"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, c.shown.empty()
                                  ? ""
                                  : "brivelink-cli: " + c.shown + " queued as " + c.queued +
                                        ", a name HotSync Manager can open\n");
        std::vector<std::string> queued;
        for (const auto& entry : fs::directory_iterator(palm_.DesktopFolder() + "/BenS/Install"))
            queued.push_back(entry.path().filename().string());
        EXPECT_THAT(queued, ::testing::ElementsAre(c.queued));
        fs::remove_all(palm_.DesktopFolder() + "/BenS/Install");
    }
}

// A prefix made in a Greek, Polish, Cyrillic or Japanese locale keeps Palm Desktop's names and
// folders in its own ANSI code page (the ACP value of its system.reg): users shows them, --user
// takes them, the logo lands in the user's folder, and a file name is queued in the characters
// of that code page.
TEST_F(DesktopTest, NamesAndFoldersAreReadInThePrefixsCodePage) {
    struct Case {
        const char* name;
        const char* acp;
        std::string ansiName;
        std::string userName;
        std::string ansiFolder;
        std::string hostFolder;
        std::string logo;      // the logo's file name
        std::string queuedAs;  // the queued database's
    };
    const Case cases[] = {
        {"Greek", "1253", "\xC3\xE9\xFE\xF1\xE3\xEF\xF2",
         "\u0393\u03B9\u03CE\u03C1\u03B3\u03BF\u03C2", "\xC3\xE9\xFE", "\u0393\u03B9\u03CE",
         "\u03A9mega\u00E9.nol", "\u03A9mega_.pdb"},
        {"Polish", "1250", "\xA3ukasz \xAF\xF3\xB3\xE6", "\u0141ukasz \u017B\u00F3\u0142\u0107",
         "\xA3ukasz", "\u0141ukasz", "\u0141\u00F3d\u017A.nol", "\u0141\u00F3d\u017A.pdb"},
        {"Cyrillic", "1251", "\xC4\xEC\xE8\xF2\xF0\xE8\xE9",
         "\u0414\u043C\u0438\u0442\u0440\u0438\u0439", "\xC4\xEC", "\u0414\u043C",
         "\u0416\u0443\u043A.nol", "\u0416\u0443\u043A.pdb"},
        {"Japanese", "932", "\x8E\x52\x93\x63", "\u5C71\u7530", "\x83\x5C\x83\x74", "\u30BD\u30D5",
         "\u30ED\u30B4\u00E9.nol", "\u30ED\u30B4_.pdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::WriteFileBytes(
            palm_.Path() + "/system.reg",
            "WINE REGISTRY Version 2\n\n"
            "[System\\\\CurrentControlSet\\\\Control\\\\Nls\\\\CodePage] 1\n"
            "\"ACP\"=\"" +
                std::string(c.acp) + "\"\n");
        palm_.WriteUsersDat(UsersDat({{4, c.ansiName, c.ansiFolder}}));
        const std::string folder = palm_.MakeUserFolder(c.hostFolder);
        WriteBytes(dir_ / c.logo, OperatorLogoFile(kPalmPicture, 244, 5));

        CliResult users = RunOnDesktop({"users"});
        EXPECT_EQ(users.status, 0);
        EXPECT_THAT(users.out, ::testing::HasSubstr(c.userName));
        EXPECT_THAT(users.out, ::testing::HasSubstr(c.hostFolder));

        CliResult add = RunOnDesktop({"add", c.logo, "--user", c.userName});
        EXPECT_EQ(add.status, 0) << add.err;
        EXPECT_TRUE(fs::exists(folder + "/Install/" + c.queuedAs));
        fs::remove_all(folder);
    }
}

// Many logos in one add: the ones that can be read all queued, the one that cannot reported,
// and the flag raised by one write (one "wine reg add" while a wineserver holds the prefix).
TEST_F(DesktopTest, AddOfManyQueuesTheOthersPastAFailureWithOneFlagWrite) {
    WriteBytes(dir_ / "group.ngg", GroupGraphicFile(kPalmPicture));
    WriteBytes(dir_ / "broken.ngg", Bytes{'N', 'G', 'G'});
    testing_support::FakeWineServer server(palm_.Path(),
                                           testing_support::FakeWineServer::Layout::kUpstream);
    testing_support::FakeWineProgram wine;
    const std::string path = wine.Folder() + ":" + std::getenv("PATH");

    CliResult result =
        RunOnDesktop({"add", "group.ngg", "gone.ngg", "logo.nol", "broken.ngg", "--user", "Ben"},
                     {{"PATH", path}});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, ::testing::StartsWith(
                                "brivelink-cli: gone.ngg: Impossible d'ouvrir le fichier gone.ngg\n"
                                "brivelink-cli: broken.ngg: "));
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2);
    const std::string install = palm_.DesktopFolder() + "/BenS/Install";
    std::vector<std::string> queued;
    for (const auto& entry : fs::directory_iterator(install))
        queued.push_back(entry.path().filename().string());
    EXPECT_THAT(queued, ::testing::UnorderedElementsAre("group.pdb", "logo.pdb"));
    EXPECT_EQ(ReadFileBytes(install + "/logo.pdb"),
              ExpectedDatabase("logo", kPalmPicture, true, 244, 5, kPalmDateUtc));
    const std::vector<std::string> calls = wine.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "reg"), 1);
    EXPECT_THAT(calls, ::testing::Contains("Install3"));
    EXPECT_TRUE(TempFolderIsEmpty());
}

// Two logos of one database are refused as convert refuses them, before anything is queued:
// the flag stays as it was and no file of the batch waits.
TEST_F(DesktopTest, AddRefusesTwoLogosOfOneDatabaseAndQueuesNone) {
    struct Case {
        const char* name;
        std::string other;  // beside logo.nol
        std::string databaseName;
    };
    const Case cases[] = {
        {"the same name in another folder", "sub/logo.ngg", "logo.pdb"},
        {"a name that differs only in case, as Windows takes it", "LOGO.ngg", "LOGO.pdb"},
        {"the logo's database itself, which is queued under its own name", "logo.pdb", "logo.pdb"},
    };
    fs::create_directories(dir_ / "sub");
    const std::string userReg = palm_.ReadUserReg();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.other.ends_with(".pdb")) {
            WriteBytes(dir_ / c.other,
                       ExpectedDatabase("logo", kPalmPicture, true, 244, 5, kPalmDateUtc));
        } else {
            WriteBytes(dir_ / c.other, GroupGraphicFile(kPalmPicture));
        }
        CliResult result = RunOnDesktop({"add", "logo.nol", c.other, "--user", "Ben"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "brivelink-cli: " + c.other + ": " + c.databaseName +
                                  " is already the database of logo.nol, so nothing was "
                                  "queued\n");
        EXPECT_FALSE(fs::exists(palm_.DesktopFolder() + "/BenS/Install"));
        EXPECT_EQ(palm_.ReadUserReg(), userReg);
        fs::remove(dir_ / c.other);
    }
}

}  // namespace
}  // namespace cli_test
