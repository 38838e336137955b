// Against Wine itself: a real prefix made by wineboot, Palm Desktop's keys put there with
// "wine reg add", read through WineRegistry and TUserData; install flags written by us and
// read back with "wine reg query", once with no wineserver running (the file is edited) and
// once with one running (the flag goes through Wine). The prefix is made once for the binary;
// every wineserver started here is stopped again.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "palmdesktop/AutoInst.h"
#include "platform/wine/RegistryText.h"
#include "platform/wine/RunProgram.h"
#include "platform/wine/WineFiles.h"
#include "platform/wine/WinePrefix.h"
#include "platform/wine/WineRegistry.h"
#include "support/ScopedEnv.h"
#include "support/TempWinePrefix.h"

extern char** environ;

namespace palmdesktop {
namespace {

// How long a real "wine reg add" may take in these tests before it counts as hung: the
// program's own limit (WineRegistry::kWineTimeLimit, 10 s) was overrun on a machine under a
// load of 25, where a whole case took 7 to 9 s; a hang guard of twelve times that limit.
constexpr std::chrono::milliseconds kWineHangGuard{120000};

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;

const std::string kPalmKey = "HKCU\\Software\\U.S. Robotics\\Pilot Desktop";
const std::string kFlagLine = "\"Install3\"=dword:00000001";

class Recorder : public platform::MessageBoxService {
public:
    void Show(const std::string& text, const std::string&, unsigned) override {
        shown.push_back(text);
    }
    std::vector<std::string> shown;
};

bool InPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (::access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

struct Captured {
    int status = -1;
    std::string output;
};

// Runs a program without a shell and returns its exit status and standard output.
Captured RunCaptured(const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& environment) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
        env.emplace_back(*entry);
    for (const auto& [name, value] : environment)
        env.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = ::posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    Captured result;
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            result.output.append(buffer, n);
        int status = 0;
        ::waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(out[0]);
    return result;
}

// Lines of a text, for comparing hives line by line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class RealWinePrefixTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!InPath("wine") || !InPath("wineserver") || !InPath("wineboot")) {
            skipReason_ = "wine is not installed; the checks against Wine itself are skipped";
            return;
        }
        folder_ = new testing_support::TestFolder;
        prefix_ = folder_->Path() + "/prefix";
        bootStatus_ = Wine({"wineboot", "-i"});
        Wine({"wineserver", "-w"});
        // Palm Desktop's settings, as its installer leaves them.
        seedStatus_ = Wine({"wine", "reg", "add", kPalmKey + "\\Core", "/v", "Path", "/d",
                            "C:\\Program Files\\Palm", "/f"}) |
                      Wine({"wine", "reg", "add", kPalmKey + "\\Preferences", "/v", "LastUserName",
                            "/d", "Ben", "/f"}) |
                      Wine({"wine", "reg", "add", kPalmKey + "\\HotSync Manager", "/v", "LocalBaud",
                            "/t", "REG_DWORD", "/d", "57600", "/f"});
        Wine({"wineserver", "-w"});  // the hive is saved when the server exits
        const std::string desktop = prefix_ + "/drive_c/Program Files/Palm";
        fs::create_directories(desktop + "/AnnaS");
        fs::create_directories(desktop + "/BenS");
        testing_support::WriteFileBytes(
            desktop + "/users.dat",
            testing_support::UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}}));
        testing_support::WriteFileBytes(folder_->Path() + "/logo.pdb", "logo database");
    }

    static void TearDownTestSuite() {
        if (!folder_)
            return;
        Wine({"wineserver", "-k"});
        Wine({"wineserver", "-w"});
        // Wine leaves its server folder for the prefix behind; it goes with the prefix.
        for (const std::string& folder : platform::WineServerFolders(prefix_)) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
            fs::remove(fs::path(folder).parent_path(), ignored);  // when empty
        }
        delete folder_;
        folder_ = nullptr;
    }

    void SetUp() override {
        if (!skipReason_.empty())
            GTEST_SKIP() << skipReason_;
        ASSERT_EQ(bootStatus_, 0) << "wineboot failed";
        ASSERT_EQ(seedStatus_, 0) << "wine reg add failed";
    }

    void TearDown() override {
        if (folder_) {
            Wine({"wineserver", "-k"});
            Wine({"wineserver", "-w"});
        }
    }

    static std::vector<std::pair<std::string, std::string>> WineEnvironment() {
        return {{"WINEPREFIX", prefix_},
                {"WINEDLLOVERRIDES", "mscoree,mshtml="},
                {"WINEDEBUG", "-all"}};
    }

    static int Wine(const std::vector<std::string>& argv,
                    const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        auto environment = WineEnvironment();
        environment.insert(environment.end(), extra.begin(), extra.end());
        return platform::RunProgram(argv, environment);
    }

    static std::string QueryFlag(const std::string& name) {
        return RunCaptured({"wine", "reg", "query", kPalmKey + "\\HotSync Manager", "/v", name},
                           WineEnvironment())
            .output;
    }

    // Starts the services of a running server, as Palm Desktop running has them started: the
    // first Wine program on a bare server starts them, which takes several seconds (longer
    // than a write through Wine may), and they stay while the server runs.
    static void WarmUp() { Wine({"wine", "reg", "query", kPalmKey + "\\Core"}); }

    // The running servers' folders, for a failure's message.
    static std::string ServerFolders() {
        std::string folders = "running wineservers:";
        for (const auto& server : platform::RunningWineServers(prefix_))
            folders += " " + server.folder;
        return folders;
    }

    static std::string UserReg() { return ReadFileText(prefix_ + "/user.reg"); }
    static std::string Source() { return folder_->Path() + "/logo.pdb"; }

    static inline std::string skipReason_;
    static inline testing_support::TestFolder* folder_ = nullptr;
    static inline std::string prefix_;
    static inline int bootStatus_ = -1;
    static inline int seedStatus_ = -1;
};

// Our reader and writer agree with every line wineserver wrote into a fresh prefix's hives.
TEST_F(RealWinePrefixTest, HivesWrittenByWineComeBackByteForByte) {
    for (const char* hive : {"/user.reg", "/system.reg"}) {
        SCOPED_TRACE(hive);
        const std::string text = ReadFileText(prefix_ + hive);
        auto document = platform::ParseRegistryText(text);
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(platform::FormatRegistryText(*document), text);
        int values = 0;
        for (const auto& key : document->keys) {
            for (const auto& line : key.Lines()) {
                if (line.text.starts_with("\"") || line.text.starts_with("@")) {
                    auto value = line.Value();
                    ASSERT_TRUE(value.has_value()) << line.text;
                    ++values;
                    EXPECT_EQ(platform::FormatValueLine(*value), line.text);
                }
            }
        }
        EXPECT_GT(values, 100);
    }
}

TEST_F(RealWinePrefixTest, ReadsAndQueuesWithNoServerRunning) {
    ASSERT_FALSE(platform::WineServerHoldsPrefix(prefix_));
    const std::string before = UserReg();
    platform::WineRegistry settings(prefix_, "wine", kWineHangGuard);
    platform::WineFiles files(prefix_);
    Recorder boxes;
    TUserData users({settings, files, boxes});
    EXPECT_EQ(users.GetPath(), "C:\\Program Files\\Palm");
    ASSERT_EQ(users.GetUserCount(), 2);
    EXPECT_EQ(users.GetLastUserIndex(), 1);

    EXPECT_TRUE(users.InstallFile(1, "logo.pdb", ReadFileBytes(Source())));

    EXPECT_EQ(ReadFileText(prefix_ + "/drive_c/Program Files/Palm/BenS/Install/logo.pdb"),
              "logo database");
    // One line more, every other line as Wine wrote it.
    std::vector<std::string> after = Lines(UserReg());
    auto flag = std::find(after.begin(), after.end(), kFlagLine);
    ASSERT_NE(flag, after.end());
    after.erase(flag);
    EXPECT_EQ(after, Lines(before));
    // Wine reads what we wrote.
    std::string query = QueryFlag("Install3");
    EXPECT_THAT(query, HasSubstr("Install3"));
    EXPECT_THAT(query, HasSubstr("REG_DWORD"));
    EXPECT_THAT(query, HasSubstr("0x1"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RealWinePrefixTest, QueuesThroughWineWhileAServerRuns) {
    // A server that stays up until stopped (or 20 s after its last client).
    ASSERT_EQ(Wine({"wineserver", "-p20"}), 0);
    WarmUp();
    ASSERT_TRUE(platform::WineServerHoldsPrefix(prefix_));
    const std::string before = UserReg();
    platform::WineRegistry settings(prefix_, "wine", kWineHangGuard);
    platform::WineFiles files(prefix_);
    Recorder boxes;
    TUserData users({settings, files, boxes});
    ASSERT_EQ(users.GetUserCount(), 2);

    EXPECT_TRUE(users.InstallFile(0, "logo.pdb", ReadFileBytes(Source())));

    EXPECT_EQ(UserReg(), before);  // the server holds the hive; the file is not touched
    std::string query = QueryFlag("Install1");
    EXPECT_THAT(query, HasSubstr("Install1"));
    EXPECT_THAT(query, HasSubstr("0x1"));
    // A later run (queue) asks the server too, and sees the flag the file does not hold yet.
    ASSERT_THAT(UserReg(), Not(HasSubstr("\"Install1\"=dword:00000001")));
    {
        platform::WineRegistry laterSettings(prefix_);
        platform::WineFiles laterFiles(prefix_);
        Recorder laterBoxes;
        TUserData later({laterSettings, laterFiles, laterBoxes});
        EXPECT_EQ(later.InstallFlagRaised(0), std::optional<bool>(true));
    }
    // Once the server has saved the hive, the flag is in the file for us to read.
    Wine({"wineserver", "-k"});
    Wine({"wineserver", "-w"});
    EXPECT_FALSE(platform::WineServerHoldsPrefix(prefix_));
    EXPECT_THAT(UserReg(), HasSubstr("\"Install1\"=dword:00000001\n"));
    auto key =
        settings.OpenCurrentUserKey("Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->ReadString("Install1", 32), std::string("\x01"));
    EXPECT_THAT(UserReg(), Not(HasSubstr("Install1\"=dword:00000000")));
}

// Debian's Wine keeps the server folder below the TMPDIR of whoever started the server. Ours
// may differ either way: the running server is still found, the flag goes through it and no
// second server is started (whose save would compete with the first one's), and once the
// server has saved the hive the flag is in the file.
TEST_F(RealWinePrefixTest, QueuesThroughTheServerWhateverTmpdirEitherSideHas) {
    testing_support::TestFolder serverTmp;
    testing_support::TestFolder ourTmp;
    struct Case {
        const char* name;
        const char* serverTmpdir;  // nullptr: not set
        const char* ourTmpdir;
        int user;
        std::string flagLine;
    };
    const Case cases[] = {
        {"server with TMPDIR, we without", serverTmp.Path().c_str(), nullptr, 0,
         "\"Install1\"=dword:00000001\n"},
        {"server without TMPDIR, we with", nullptr, ourTmp.Path().c_str(), 1, kFlagLine + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag of an earlier case or test goes first.
        std::string hive = UserReg();
        if (auto at = hive.find(c.flagLine); at != std::string::npos)
            hive.erase(at, c.flagLine.size());
        testing_support::WriteFileBytes(prefix_ + "/user.reg", hive);
        auto asServer = [&](const std::vector<std::string>& argv) {
            testing_support::ScopedEnv tmp("TMPDIR", c.serverTmpdir);
            return Wine(argv);
        };
        ASSERT_EQ(asServer({"wineserver", "-p20"}), 0);
        // The server goes again however the case ends.
        std::unique_ptr<const Case, std::function<void(const Case*)>> stop(&c, [&](const Case*) {
            asServer({"wineserver", "-k"});
            asServer({"wineserver", "-w"});
        });
        // Once a Wine program has run on it, the server is up and holds its lock.
        {
            testing_support::ScopedEnv tmp("TMPDIR", c.serverTmpdir);
            WarmUp();
        }
        testing_support::ScopedEnv ours("TMPDIR", c.ourTmpdir);
        ASSERT_EQ(platform::RunningWineServers(prefix_).size(), 1u) << ServerFolders();

        platform::WineRegistry settings(prefix_, "wine", kWineHangGuard);
        platform::WineFiles files(prefix_);
        Recorder boxes;
        TUserData users({settings, files, boxes});
        ASSERT_EQ(users.GetUserCount(), 2);
        EXPECT_TRUE(users.InstallFile(c.user, "logo.pdb", ReadFileBytes(Source())));

        EXPECT_EQ(platform::RunningWineServers(prefix_).size(), 1u) << ServerFolders();
        EXPECT_EQ(UserReg().find(c.flagLine), std::string::npos) << "written under the server";
        stop.reset();
        EXPECT_TRUE(platform::RunningWineServers(prefix_).empty());
        EXPECT_NE(UserReg().find(c.flagLine), std::string::npos) << "the flag is lost";
    }
}

// Taking a file back: the waiting file goes (named in another case, as Windows matches
// names), and the flag goes back to 0 once nothing waits; with no server by editing the file,
// with one running through Wine, and Wine reads the 0 either way.
TEST_F(RealWinePrefixTest, RemovesAWaitingFileAndLowersTheFlagWithAndWithoutAServer) {
    const std::string install = prefix_ + "/drive_c/Program Files/Palm/BenS/Install";
    for (bool serverRuns : {false, true}) {
        SCOPED_TRACE(serverRuns ? "a server runs" : "no server");
        fs::remove_all(install);
        if (serverRuns) {
            ASSERT_EQ(Wine({"wineserver", "-p20"}), 0);
            WarmUp();
        }
        ASSERT_EQ(platform::WineServerHoldsPrefix(prefix_), serverRuns);
        platform::WineRegistry settings(prefix_, "wine", kWineHangGuard);
        platform::WineFiles files(prefix_);
        Recorder boxes;
        TUserData users({settings, files, boxes});
        ASSERT_TRUE(users.InstallFile(1, "logo.pdb", ReadFileBytes(Source())));
        testing_support::WriteFileBytes(install + "/other.pdb", "another");
        EXPECT_EQ(users.WaitingFiles(1), (std::vector<std::string>{"logo.pdb", "other.pdb"}));
        // A running server keeps the hive in memory: the flag is read from the file only
        // when none runs.
        if (!serverRuns) {
            EXPECT_EQ(users.InstallFlagRaised(1), std::optional<bool>(true));
        }

        EXPECT_EQ(users.RemoveWaitingFile(1, "LOGO.PDB"), TUserData::Removal::kRemoved);
        EXPECT_EQ(users.WaitingFiles(1), std::vector<std::string>{"other.pdb"});
        // Another file still waits. Without a server the file is read: a query would start
        // one.
        if (serverRuns)
            EXPECT_THAT(QueryFlag("Install3"), HasSubstr("0x1"));
        else
            EXPECT_THAT(UserReg(), HasSubstr(kFlagLine + "\n"));
        EXPECT_EQ(users.RemoveWaitingFile(1, "logo.pdb"), TUserData::Removal::kNotWaiting);

        EXPECT_EQ(users.RemoveWaitingFile(1, "other.pdb"), TUserData::Removal::kRemoved);
        EXPECT_TRUE(users.WaitingFiles(1).empty());
        if (!serverRuns) {
            EXPECT_THAT(UserReg(), HasSubstr("\"Install3\"=dword:00000000\n"));
        }
        std::string query = QueryFlag("Install3");
        EXPECT_THAT(query, HasSubstr("REG_DWORD"));
        EXPECT_THAT(query, HasSubstr("0x0"));
        Wine({"wineserver", "-k"});
        Wine({"wineserver", "-w"});
        EXPECT_THAT(UserReg(), HasSubstr("\"Install3\"=dword:00000000\n"));
        EXPECT_TRUE(boxes.shown.empty());
    }
}

}  // namespace
}  // namespace palmdesktop
