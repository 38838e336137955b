#include "platform/wine/WineRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/RunError.h"
#include "platform/wine/WinePrefix.h"
#include "support/FakeWine.h"
#include "support/ScopedEnv.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/TempWinePrefix.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Optional;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using testing_support::FakeWineProgram;
using testing_support::FakeWineServer;
using testing_support::ScopedEnv;

const std::string kRoot = "Software\\U.S. Robotics";
const std::string kHotSyncLine = "\"LocalBaud\"=dword:0000e100\n";

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

ino_t Inode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

class WineRegistryTest : public ::testing::Test {
protected:
    testing_support::TempPalmDesktop palm_{
        testing_support::PalmDesktopSetup().WithLastUserName("Ben")};
};

TEST_F(WineRegistryTest, KeysAndValuesOpenCaseInsensitively) {
    WineRegistry registry(palm_.Path());
    auto root = registry.OpenCurrentUserKey("SOFTWARE\\u.s. robotics");
    ASSERT_NE(root, nullptr);
    auto core = root->OpenSubKey("pilot desktop\\CORE");
    ASSERT_NE(core, nullptr);
    EXPECT_THAT(core->ReadString("PATH", 256), Optional(std::string("C:\\Program Files\\Palm")));
    EXPECT_EQ(core->ReadString("Path", 21), std::nullopt);  // 21 characters and the terminator
    EXPECT_THAT(core->ReadString("Path", 22), Optional(std::string("C:\\Program Files\\Palm")));
    EXPECT_EQ(core->ReadString("Missing", 256), std::nullopt);

    auto preferences = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\Preferences");
    ASSERT_NE(preferences, nullptr);
    EXPECT_THAT(preferences->ReadString("LastUserName", 32), Optional(std::string("Ben")));

    EXPECT_NE(registry.OpenCurrentUserKey("Software"), nullptr);
    EXPECT_EQ(registry.OpenCurrentUserKey("Software\\Palm Computing"), nullptr);
    EXPECT_EQ(root->OpenSubKey("Pilot Desktop\\Missing"), nullptr);
}

TEST_F(WineRegistryTest, AMissingOrForeignHiveHasNoKeys) {
    WineRegistry registry(palm_.Path());
    palm_.WriteUserReg("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\U.S. Robotics]\n");
    EXPECT_EQ(registry.OpenCurrentUserKey(kRoot), nullptr);
    fs::remove(palm_.UserRegPath());
    EXPECT_EQ(registry.OpenCurrentUserKey(kRoot), nullptr);
    EXPECT_EQ(WineRegistry("/nonexistent/prefix").OpenCurrentUserKey(kRoot), nullptr);
}

// Without a wineserver the file is edited: one line more, every other byte as it was, the
// file replaced (a new inode) and no temporary file left.
TEST_F(WineRegistryTest, WritesIntoTheFileWhenNoServerRuns) {
    FakeWineProgram wine;
    WineRegistry registry(palm_.Path(), wine.Path());
    const std::string before = palm_.ReadUserReg();
    const ino_t inodeBefore = Inode(palm_.UserRegPath());
    auto hotSync = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
    ASSERT_NE(hotSync, nullptr);

    EXPECT_NO_THROW(hotSync->WriteDword("Install3", 1));

    std::string expected = before;
    expected.insert(expected.find(kHotSyncLine) + kHotSyncLine.size(),
                    "\"Install3\"=dword:00000001\n");
    EXPECT_EQ(palm_.ReadUserReg(), expected);
    EXPECT_NE(Inode(palm_.UserRegPath()), inodeBefore);
    EXPECT_THAT(FolderNames(palm_.Path()), ElementsAre("dosdevices", "drive_c", "user.reg"));
    EXPECT_TRUE(wine.Calls().empty());
    // The key that wrote and a key opened afresh both read the new value.
    EXPECT_THAT(hotSync->ReadString("Install3", 32), Optional(std::string("\x01")));
    auto reopened = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
    EXPECT_THAT(reopened->ReadString("install3", 32), Optional(std::string("\x01")));
}

// The file is looked at again for the write and for every key opened later, so that a change
// made since the key was opened (by Palm Desktop, say) is neither lost nor missed, however the
// file was changed: grown in place, the same number of bytes changed in place, or replaced by a
// new file as Wine replaces it; and whether the file had just been written when the key was
// opened (its bytes are compared) or long before (its times tell a change).
TEST_F(WineRegistryTest, WritingKeepsChangesMadeSinceTheKeyWasOpened) {
    const std::string kLater = "\n[Software\\\\Later] 1700000001\n\"X\"=\"1\"\n";
    const std::string kBen = "\"LastUserName\"=\"Ben\"\n";
    const std::string kBob = "\"LastUserName\"=\"Bob\"\n";
    const std::string original =
        testing_support::PalmUserReg(testing_support::PalmDesktopSetup().WithLastUserName("Ben"));
    auto withBob = [&] {
        std::string text = original;
        return text.replace(text.find(kBen), kBen.size(), kBob);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string kept;
        const char* lastUserName;
    };
    const Case cases[] = {
        {"grown in place", [&] { palm_.WriteUserReg(original + kLater); }, kLater, "Ben"},
        {"same size in place", [&] { palm_.WriteUserReg(withBob()); }, kBob, "Bob"},
        {"replaced",
         [&] {
             testing_support::WriteFileBytes(palm_.Path() + "/new.reg", withBob());
             fs::rename(palm_.Path() + "/new.reg", palm_.UserRegPath());
         },
         kBob, "Bob"},
    };
    for (const bool settled : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(settled ? "written long before" : "just written");
            palm_.WriteUserReg(original);
            if (settled)
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
            WineRegistry registry(palm_.Path());
            auto hotSync = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
            ASSERT_NE(hotSync, nullptr);
            c.change();
            auto preferences = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\Preferences");
            ASSERT_NE(preferences, nullptr);
            EXPECT_THAT(preferences->ReadString("LastUserName", 32),
                        Optional(std::string(c.lastUserName)));
            EXPECT_NO_THROW(hotSync->WriteDword("Install3", 1));
            EXPECT_THAT(palm_.ReadUserReg(), ::testing::HasSubstr(c.kept));
            EXPECT_THAT(palm_.ReadUserReg(), ::testing::HasSubstr("\"Install3\"=dword:00000001\n"));
        }
    }
}

// Wine writes through a linked hive; so do we. A symbolic link stays a link and the file it
// leads to gets the value (its temporary file is made in that file's own folder); a file with
// several hard links is changed in place, so that every name sees the value.
TEST_F(WineRegistryTest, WritesThroughLinksToTheHive) {
    testing_support::TestFolder dotfiles;
    const std::string kept = dotfiles.Path() + "/wine/user.reg";
    fs::create_directories(dotfiles.Path() + "/wine");
    const std::string kFlag = "\"Install3\"=dword:00000001\n";
    enum class Link { kSymbolic, kHard };
    for (Link link : {Link::kSymbolic, Link::kHard}) {
        SCOPED_TRACE(link == Link::kSymbolic ? "symbolic link" : "hard link");
        testing_support::WriteFileBytes(kept, testing_support::PalmUserReg({}));
        fs::remove(palm_.UserRegPath());
        if (link == Link::kSymbolic) {
            fs::create_symlink(fs::relative(kept, palm_.Path()), palm_.UserRegPath());
        } else {
            fs::create_hard_link(kept, palm_.UserRegPath());
        }
        const ino_t inode = Inode(kept);
        WineRegistry registry(palm_.Path());
        auto hotSync = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
        ASSERT_NE(hotSync, nullptr);

        EXPECT_NO_THROW(hotSync->WriteDword("Install3", 1));

        EXPECT_THAT(testing_support::ReadFileText(kept), ::testing::HasSubstr(kFlag));
        EXPECT_THAT(palm_.ReadUserReg(), ::testing::HasSubstr(kFlag));
        EXPECT_EQ(fs::is_symlink(palm_.UserRegPath()), link == Link::kSymbolic);
        if (link == Link::kHard) {
            EXPECT_EQ(Inode(kept), inode);
            EXPECT_EQ(Inode(palm_.UserRegPath()), inode);
            EXPECT_EQ(fs::hard_link_count(kept), 2u);
        }
        EXPECT_THAT(FolderNames(palm_.Path()), ElementsAre("dosdevices", "drive_c", "user.reg"));
        EXPECT_THAT(FolderNames(dotfiles.Path() + "/wine"), ElementsAre("user.reg"));
    }
}

// The replaced hive keeps the permissions and the owner the old one had, whatever the umask:
// a private hive (600) must not become readable by all, nor one group-writable lose that.
// Giving a file to another owner needs the superuser, so as any other user the owner is the
// process's own either way.
TEST_F(WineRegistryTest, TheReplacedHiveKeepsItsModeAndOwner) {
    const bool superuser = ::geteuid() == 0;
    const uid_t owner = superuser ? 4321 : ::geteuid();
    const gid_t group = superuser ? 4322 : ::getegid();
    const mode_t umask = ::umask(022);
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        palm_.WriteUserReg(testing_support::PalmUserReg({}));
        ASSERT_EQ(::chmod(palm_.UserRegPath().c_str(), mode), 0);
        ASSERT_EQ(::chown(palm_.UserRegPath().c_str(), owner, group), 0);
        const ino_t inodeBefore = Inode(palm_.UserRegPath());
        WineRegistry registry(palm_.Path());
        auto hotSync = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
        ASSERT_NE(hotSync, nullptr);
        EXPECT_NO_THROW(hotSync->WriteDword("Install3", 1));
        struct stat st {};
        ASSERT_EQ(::stat(palm_.UserRegPath().c_str(), &st), 0);
        EXPECT_NE(st.st_ino, inodeBefore);  // a new file, not the old one changed
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(st.st_uid, owner);
        EXPECT_EQ(st.st_gid, group);
    }
    ::umask(umask);
}

// Written in place, a hive that cannot take the new text (a full disk, here the file size
// limit) keeps its old text, every byte.
TEST_F(WineRegistryTest, AHardLinkedHiveThatCannotGrowKeepsItsText) {
    testing_support::TestFolder other;
    fs::create_hard_link(palm_.UserRegPath(), other.Path() + "/user.reg");
    const std::string before = palm_.ReadUserReg();
    WineRegistry registry(palm_.Path());
    auto hotSync = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
    ASSERT_NE(hotSync, nullptr);
    {
        const testing_support::ScopedFileSizeLimit limit(before.size() + 4);
        EXPECT_THAT([&] { hotSync->WriteDword("Install3", 1); },
                    ThrowsMessage<SettingWriteError>(
                        StrEq("the Wine prefix's user.reg could not be written")));
    }
    EXPECT_EQ(palm_.ReadUserReg(), before);
    EXPECT_EQ(fs::hard_link_count(palm_.UserRegPath()), 2u);
}

// Two processes raising different users' flags at once, as two adds started together do: each
// round both flags must be in the file. The children start together on a pipe; the loop is
// bounded in rounds and in time.
TEST_F(WineRegistryTest, TwoProcessesWritingAtOnceLoseNoFlag) {
    constexpr int kRounds = 40;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const std::string fresh = palm_.ReadUserReg();
    int round = 0;
    for (; round < kRounds && std::chrono::steady_clock::now() < deadline; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        palm_.WriteUserReg(fresh);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            children[i] = ::fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0) {
                ::close(start[1]);
                char go;
                (void)::read(start[0], &go, 1);  // returns once the parent closes its end
                WineRegistry registry(palm_.Path(), "/nonexistent/wine");
                auto key = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
                try {
                    if (!key)
                        ::_exit(1);
                    key->WriteDword(i == 0 ? "Install1" : "Install3", 1);
                } catch (const RunError&) {
                    ::_exit(1);
                }
                ::_exit(0);
            }
        }
        ::close(start[0]);
        ::close(start[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::string after = palm_.ReadUserReg();
        ASSERT_THAT(after, ::testing::HasSubstr("\"Install1\"=dword:00000001\n"));
        ASSERT_THAT(after, ::testing::HasSubstr("\"Install3\"=dword:00000001\n"));
        ASSERT_THAT(FolderNames(palm_.Path()), ElementsAre("dosdevices", "drive_c", "user.reg"));
    }
    EXPECT_GE(round, 10);
}

class WineRegistryServerTest : public WineRegistryTest,
                               public ::testing::WithParamInterface<FakeWineServer::Layout> {};

// While a wineserver holds the prefix a REG_DWORD is asked of it, which may hold a value the
// file does not yet; when Wine cannot answer, the file's value is read.
TEST_P(WineRegistryServerTest, ReadsADwordFromTheRunningServer) {
    palm_.WriteUserReg(palm_.ReadUserReg() + "\n[" +
                       testing_support::RegKeyPath(kRoot + "\\Flags") +
                       "] 1700000000\n\"Install3\"=dword:00000000\n");
    const std::string answer =
        "printf '\\r\\nHKEY_CURRENT_USER\\\\Software\\\\U.S. Robotics\\\\Flags\\r\\n"
        "    install3    REG_DWORD    0x1f\\r\\n\\r\\n'";
    struct Case {
        const char* name;
        int exitStatus;
        std::string then;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"the server's value", 0, answer, 0x1f},
        {"not there for the server", 1, "", std::nullopt},
        {"another type", 0, "printf '    Install3    REG_SZ    1\\r\\n'", std::nullopt},
        {"Wine fails otherwise: the file's value", 2, "", 0},
    };
    FakeWineServer server(palm_.Path(), GetParam());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWineProgram wine(c.exitStatus, c.then);
        WineRegistry registry(palm_.Path(), wine.Path());
        auto key = registry.OpenCurrentUserKey(kRoot + "\\Flags");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->ReadDword("Install3"), c.value);
        const std::vector<std::string> calls = wine.Calls();
        ASSERT_GE(calls.size(), 6u);
        EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 5),
                    ElementsAre("reg", "query", "HKCU\\" + kRoot + "\\Flags", "/v", "Install3"));
        EXPECT_EQ(calls[5], "WINEPREFIX=" + palm_.Path());
    }
}

// While a wineserver holds the prefix the file is left alone and Wine writes the value.
TEST_P(WineRegistryServerTest, WritesThroughWineWhileAServerRuns) {
    FakeWineProgram wine;
    WineRegistry registry(palm_.Path(), wine.Path());
    const std::string before = palm_.ReadUserReg();
    auto hotSync = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
    ASSERT_NE(hotSync, nullptr);
    {
        FakeWineServer server(palm_.Path(), GetParam());
        EXPECT_TRUE(WineServerHoldsPrefix(palm_.Path()));
        EXPECT_NO_THROW(hotSync->WriteDword("Install3", 1));
        EXPECT_EQ(palm_.ReadUserReg(), before);
        // Debian's Wine is pointed at the server's TMPDIR; upstream's finds it whatever.
        const char* ourTmp = std::getenv("TMPDIR");
        const std::string tmp = GetParam() == FakeWineServer::Layout::kDebian ? server.TempDir()
                                : ourTmp                                      ? ourTmp
                                                                              : "";
        EXPECT_THAT(wine.Calls(),
                    ElementsAre("reg", "add",
                                "HKCU\\Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager",
                                "/v", "Install3", "/t", "REG_DWORD", "/d", "1", "/f",
                                "WINEPREFIX=" + palm_.Path(), "TMPDIR=" + tmp));
        EXPECT_THAT(hotSync->ReadString("Install3", 32), Optional(std::string("\x01")));
    }
    // Once the server is gone, the file is written again.
    EXPECT_FALSE(WineServerHoldsPrefix(palm_.Path()));
    EXPECT_NO_THROW(hotSync->WriteDword("Install4", 1));
    EXPECT_THAT(palm_.ReadUserReg(), ::testing::HasSubstr("\"Install4\"=dword:00000001\n"));
    EXPECT_EQ(wine.Calls().size(), 12u);
}

TEST_P(WineRegistryServerTest, FailsWhenWineCannotWriteWhileAServerRuns) {
    FakeWineProgram failing(1);
    const std::string before = palm_.ReadUserReg();
    FakeWineServer server(palm_.Path(), GetParam());
    const struct {
        std::string program;
        std::string why;
    } cases[] = {{failing.Path(), "wine reg add ended with status 1"},
                 {"/nonexistent/wine", "wine reg add did not finish"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        WineRegistry registry(palm_.Path(), c.program);
        auto hotSync = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
        ASSERT_NE(hotSync, nullptr);
        EXPECT_THAT([&] { hotSync->WriteDword("Install3", 1); },
                    ThrowsMessage<SettingWriteError>(StrEq(c.why)));
        EXPECT_EQ(hotSync->ReadString("Install3", 32), std::nullopt);
        EXPECT_EQ(palm_.ReadUserReg(), before);
    }
    EXPECT_FALSE(failing.Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, WineRegistryServerTest,
                         ::testing::Values(FakeWineServer::Layout::kDebian,
                                           FakeWineServer::Layout::kUpstream),
                         [](const auto& info) {
                             return info.param == FakeWineServer::Layout::kDebian ? "Debian"
                                                                                  : "Upstream";
                         });

// Debian's Wine keeps the server folder below the TMPDIR of whoever started the server. The
// server is found whatever TMPDIR it and we have, and Wine is run with the server's TMPDIR so
// that it reaches that server rather than start a second one.
TEST_F(WineRegistryTest, FindsTheServerWhateverTmpdirEitherSideHas) {
    testing_support::TestFolder serverTmp;
    testing_support::TestFolder ourTmp;
    struct Case {
        const char* name;
        const char* serverTmpdir;  // nullptr: not set
        const char* ourTmpdir;
        std::string expected;
    };
    const Case cases[] = {
        {"server with TMPDIR, we without", serverTmp.Path().c_str(), nullptr, serverTmp.Path()},
        {"server without TMPDIR, we with", nullptr, ourTmp.Path().c_str(), "/tmp"},
        {"both with different ones", serverTmp.Path().c_str(), ourTmp.Path().c_str(),
         serverTmp.Path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWineProgram wine;
        std::optional<FakeWineServer> server;
        {
            ScopedEnv tmp("TMPDIR", c.serverTmpdir);
            server.emplace(palm_.Path(), FakeWineServer::Layout::kDebian);
        }
        ScopedEnv tmp("TMPDIR", c.ourTmpdir);
        ASSERT_TRUE(WineServerHoldsPrefix(palm_.Path()));
        WineRegistry registry(palm_.Path(), wine.Path());
        auto hotSync = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
        ASSERT_NE(hotSync, nullptr);
        const std::string before = palm_.ReadUserReg();
        EXPECT_NO_THROW(hotSync->WriteDword("Install3", 1));
        EXPECT_EQ(palm_.ReadUserReg(), before);
        ASSERT_FALSE(wine.Calls().empty());
        EXPECT_EQ(wine.Calls().back(), "TMPDIR=" + c.expected);
    }
}

// A server folder under another name than "<prefix>/wineserver" gives cannot be reached
// through any TMPDIR: Wine would start a second server, so nothing is run and the write fails.
TEST_F(WineRegistryTest, AServerWineCannotReachIsNotWrittenThrough) {
    FakeWineProgram wine;
    FakeWineServer server(palm_.Path(), FakeWineServer::Layout::kDebian);
    testing_support::WriteFileBytes(palm_.Path() + "/wineserver", "wine-other");
    const std::string before = palm_.ReadUserReg();
    WineRegistry registry(palm_.Path(), wine.Path());
    auto hotSync = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
    ASSERT_NE(hotSync, nullptr);
    EXPECT_TRUE(WineServerHoldsPrefix(palm_.Path()));
    EXPECT_THAT(
        [&] { hotSync->WriteDword("Install3", 1); },
        ThrowsMessage<SettingWriteError>(StrEq("the Wine prefix's wineserver does not answer")));
    EXPECT_TRUE(wine.Calls().empty());
    EXPECT_EQ(palm_.ReadUserReg(), before);
}

// A Wine that hangs (a stuck wineserver) is killed with what it started once its time is up,
// and the value counts as not written.
TEST_F(WineRegistryTest, AHangingWineIsKilledAndTheWriteFails) {
    testing_support::TestFolder pids;
    const std::string pidFile = pids.Path() + "/child";
    FakeWineProgram hanging(0, "sleep 60 & echo $! > '" + pidFile + "'; sleep 60");
    FakeWineServer server(palm_.Path(), FakeWineServer::Layout::kDebian);
    WineRegistry registry(palm_.Path(), hanging.Path(), std::chrono::milliseconds(300));
    auto hotSync = registry.OpenCurrentUserKey(kRoot + "\\Pilot Desktop\\HotSync Manager");
    ASSERT_NE(hotSync, nullptr);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_THAT([&] { hotSync->WriteDword("Install3", 1); },
                ThrowsMessage<SettingWriteError>(StrEq("wine reg add did not finish")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(hotSync->ReadString("Install3", 32), std::nullopt);

    // The program's own child went with it (it is reaped by init shortly after).
    const pid_t child = std::stoi(testing_support::ReadFileText(pidFile));
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        gone = ::kill(child, 0) != 0;
        if (!gone)
            ::usleep(10000);
    }
    EXPECT_TRUE(gone);
}

TEST(WinePrefixTest, PrefixComesFromWineprefixOrHome) {
    {
        ScopedEnv prefix("WINEPREFIX", "/srv/wine/palm");
        EXPECT_EQ(WinePrefixFromEnvironment(), "/srv/wine/palm");
        EXPECT_EQ(WineRegistry::FromEnvironment()->Prefix(), "/srv/wine/palm");
    }
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv prefix("WINEPREFIX", unset);
        ScopedEnv home("HOME", "/home/palm");
        EXPECT_EQ(WinePrefixFromEnvironment(), "/home/palm/.wine");
        EXPECT_EQ(WineRegistry::FromEnvironment()->UserRegPath(), "/home/palm/.wine/user.reg");
    }
}

TEST(WinePrefixTest, NoServerHoldsAPrefixThatDoesNotExist) {
    EXPECT_TRUE(WineServerFolders("/nonexistent/prefix").empty());
    EXPECT_FALSE(WineServerHoldsPrefix("/nonexistent/prefix"));
}

}  // namespace
}  // namespace platform
