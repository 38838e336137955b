#include "palmdesktop/AutoInst.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/RunError.h"
#include "platform/WineFiles.h"
#include "platform/WineRegistry.h"
#include "support/FakeWine.h"
#include "support/TempWinePrefix.h"

namespace palmdesktop {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using testing_support::PalmDesktopSetup;
using testing_support::PalmUser;
using testing_support::ReadFileText;
using testing_support::UsersDat;
using testing_support::UsersDatBuilder;
using testing_support::WriteFileBytes;

constexpr const char* kNotInstalled = "The PalmPilot Desktop software is not correctly installed.";
constexpr const char* kInstallNotInstalled =
    "The Pilot DeskTop Software is not Correctly Installed";
constexpr const char* kCaption = "Pictomill";
constexpr const char* kReadPastEnd = "Lecture au-delà de la fin de fichier";
constexpr const char* kRangeCheck = "Erreur de vérification d'étendue";
// The HotSync Manager section's last line in the test user.reg, behind which a new value goes.
const std::string kHotSyncLastLine = "\"LocalBaud\"=dword:0000e100\n";

struct ShownBox {
    std::string text;
    std::string caption;
    unsigned flags;
    bool operator==(const ShownBox&) const = default;
};

class BoxRecorder : public platform::MessageBoxService {
public:
    void Show(const std::string& text, const std::string& caption, unsigned flags) override {
        shown.push_back({text, caption, flags});
    }
    std::vector<ShownBox> shown;
};

// Every file below a folder, with its contents, to see that nothing was written.
std::vector<std::pair<std::string, std::string>> Tree(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string contents = entry.is_regular_file() && !entry.is_symlink()
                                   ? ReadFileText(entry.path())
                                   : std::string("<dir>");
        entries.emplace_back(entry.path().string(), contents);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A Palm Desktop installation in a temporary Wine prefix and the services on it.
struct Installation {
    explicit Installation(const PalmDesktopSetup& setup = {}, std::string wine = "wine")
        : palm(setup), settings(palm.Path(), std::move(wine)), files(palm.Path()) {}

    TUserData Load() { return TUserData(services); }

    // A file to queue, outside the prefix's drive.
    std::string SourceFile(const std::string& contents, const std::string& name = "logo.pdb") {
        std::string path = source.Path() + "/" + name;
        WriteFileBytes(path, contents);
        return path;
    }

    testing_support::TempPalmDesktop palm;
    platform::WineRegistry settings;
    platform::WineFiles files;
    BoxRecorder boxes;
    DesktopServices services{settings, files, boxes};
    testing_support::TestFolder source;
};

const std::vector<PalmUser> kAnnaAndBen = {{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}};

// ---- TUserData: settings and users.dat -------------------------------------------------

TEST(TUserDataTest, NoPalmDesktopKeysShowsTheMessageBox) {
    Installation palm;
    for (bool hasHive : {true, false}) {
        SCOPED_TRACE(hasHive ? "user.reg without the keys" : "no user.reg");
        palm.boxes.shown.clear();
        if (hasHive) {
            palm.palm.WriteUserReg(std::string(testing_support::kUserRegHead) +
                                   std::string(testing_support::kUserRegTail));
        } else {
            fs::remove(palm.palm.UserRegPath());
        }
        TUserData users = palm.Load();
        EXPECT_THAT(palm.boxes.shown, ElementsAre(ShownBox{kNotInstalled, kCaption, 0x10}));
        EXPECT_EQ(platform::mb::kIconError, 0x10u);
        EXPECT_EQ(users.GetUserCount(), 0);
        EXPECT_EQ(users.GetLastUserIndex(), 0);
        EXPECT_EQ(users.GetPath(), "");
        // No users: the queue refuses at once, without a box.
        EXPECT_FALSE(users.InstallFile(0, palm.SourceFile("x")));
        EXPECT_EQ(palm.boxes.shown.size(), 1u);
    }
}

TEST(TUserDataTest, SecondRootKeyServesWhenTheFirstIsMissing) {
    Installation palm(
        PalmDesktopSetup().WithRootKey("Software\\Palm Computing").WithLastUserName("Ben"));
    palm.palm.WriteUsersDat(UsersDat(kAnnaAndBen));
    palm.palm.MakeUserFolder("BenS");
    TUserData users = palm.Load();
    EXPECT_THAT(palm.boxes.shown, IsEmpty());
    EXPECT_EQ(users.GetPath(), "C:\\Program Files\\Palm");
    EXPECT_EQ(users.GetUserCount(), 2);
    EXPECT_EQ(users.GetLastUserIndex(), 1);
    // The flag goes below the same root.
    EXPECT_TRUE(users.InstallFile(1, palm.SourceFile("x")));
    EXPECT_THAT(palm.palm.ReadUserReg(),
                ::testing::HasSubstr("[Software\\\\Palm Computing\\\\Pilot Desktop\\\\HotSync "
                                     "Manager] 1700000000\n#time=1da0d1e80a2b3c4\n" +
                                     kHotSyncLastLine + "\"Install3\"=dword:00000001\n"));
}

// The first root key that opens serves every read, even when the values are under the other.
TEST(TUserDataTest, FirstRootKeyServesEvenWithoutPalmValues) {
    Installation palm(
        PalmDesktopSetup().WithRootKey("Software\\Palm Computing").WithLastUserName("Ben"));
    palm.palm.WriteUsersDat(UsersDat(kAnnaAndBen));
    palm.palm.WriteUserReg(palm.palm.ReadUserReg() +
                           "\n[Software\\\\U.S. Robotics\\\\Other] 1700000000\n\"X\"=\"1\"\n");
    TUserData users = palm.Load();
    EXPECT_THAT(palm.boxes.shown, IsEmpty());
    EXPECT_EQ(users.GetPath(), "");
    EXPECT_EQ(users.GetUserCount(), 0);
}

struct SettingsCase {
    const char* name;
    PalmDesktopSetup setup;
    std::vector<PalmUser> users;
    int expectedCount;
    int expectedLastIndex;
    std::string expectedPath;
};

TEST(TUserDataTest, MissingOrUnfitValues) {
    const std::string longPath = "C:\\" + std::string(253, 'p');  // 256 bytes with the terminator
    const SettingsCase cases[] = {
        {"no last user name", {}, kAnnaAndBen, 2, 0, "C:\\Program Files\\Palm"},
        {"no last user name picks the user without a name",
         {},
         {{1, "Anna", "AnnaS"}, {2, "", "Nobody"}},
         2,
         1,
         "C:\\Program Files\\Palm"},
        {"last user not in the file", PalmDesktopSetup().WithLastUserName("Carl"), kAnnaAndBen, 2,
         0, "C:\\Program Files\\Palm"},
        {"names compare exactly", PalmDesktopSetup().WithLastUserName("ben"), kAnnaAndBen, 2, 0,
         "C:\\Program Files\\Palm"},
        {"last user name of 32 bytes does not fit and reads as empty",
         PalmDesktopSetup().WithLastUserName(std::string(32, 'L')),
         {{1, "Anna", "AnnaS"}, {2, "", "Nobody"}},
         2,
         1,
         "C:\\Program Files\\Palm"},
        {"no path: no users read",
         PalmDesktopSetup().WithLastUserName("Ben").WithPath(std::nullopt), kAnnaAndBen, 0, 0, ""},
        {"path of 256 bytes does not fit", PalmDesktopSetup().WithPath(longPath), kAnnaAndBen, 0, 0,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation palm(c.setup);
        palm.palm.WriteUsersDat(UsersDat(c.users));
        TUserData users = palm.Load();
        EXPECT_THAT(palm.boxes.shown, IsEmpty());
        EXPECT_EQ(users.GetUserCount(), c.expectedCount);
        EXPECT_EQ(users.GetLastUserIndex(), c.expectedLastIndex);
        EXPECT_EQ(users.GetPath(), c.expectedPath);
    }
}

TEST(TUserDataTest, APathOf255BytesIsRead) {
    const std::string path = "C:\\" + std::string(252, 'p');
    Installation palm(PalmDesktopSetup().WithPath(path));
    fs::create_directories(palm.palm.DriveC() + "/" + std::string(252, 'p'));
    WriteFileBytes(palm.palm.DriveC() + "/" + std::string(252, 'p') + "/users.dat",
                   std::string(1, '\0'));
    TUserData users = palm.Load();
    EXPECT_EQ(users.GetPath(), path);
}

TEST(TUserDataTest, TwoUsersWithTheLastUserSecond) {
    Installation palm(PalmDesktopSetup().WithLastUserName("Ben"));
    palm.palm.WriteUsersDat(UsersDat(kAnnaAndBen));
    TUserData users = palm.Load();
    EXPECT_EQ(users.GetUserCount(), 2);
    EXPECT_EQ(users.GetLastUserIndex(), 1);
    EXPECT_EQ(users.GetPath(), "C:\\Program Files\\Palm");
    EXPECT_EQ(users.GetUserID(0), 1);
    EXPECT_EQ(users.GetUserName(0), "Anna");
    EXPECT_EQ(users.GetUserDirectory(0), "AnnaS");
    EXPECT_EQ(users.GetUserID(1), 3);
    EXPECT_EQ(users.GetUserName(1), "Ben");
    EXPECT_EQ(users.GetUserDirectory(1), "BenS");
}

// Behind the first entry 0x01 0x01 0x80 is no marker (the second 0x01 was read as the second
// of a pair); the marker follows. Behind the second come 0x01 0x05 and then the marker.
TEST(TUserDataTest, EntriesFollowTheMarkerAfterOtherBytes) {
    Installation palm(PalmDesktopSetup().WithLastUserName("Cleo"));
    palm.palm.WriteUsersDat(UsersDatBuilder(3)
                                .Entry(0x0201, "Anna", "AnnaS", 0x01)
                                .Bytes({0x01, 0x01, 0x80, 0x01, 0x80})
                                .Entry(0x8003, "Ben", "BenS", 0x80)
                                .Bytes({0x01, 0x05, 0x01, 0x80})
                                .Entry(0xFFFF, "Cleo", "CleoS")
                                .Build());
    TUserData users = palm.Load();
    ASSERT_EQ(users.GetUserCount(), 3);
    EXPECT_EQ(users.GetUserID(0), 0x0201);
    EXPECT_EQ(users.GetUserID(1), 0x8003);
    EXPECT_EQ(users.GetUserName(1), "Ben");
    EXPECT_EQ(users.GetUserDirectory(1), "BenS");
    EXPECT_EQ(users.GetUserID(2), 0xFFFF);
    EXPECT_EQ(users.GetUserName(2), "Cleo");
    EXPECT_EQ(users.GetUserDirectory(2), "CleoS");
    EXPECT_EQ(users.GetLastUserIndex(), 2);
}

TEST(TUserDataTest, ALaterEqualNameOverridesAnEarlierOne) {
    Installation palm(PalmDesktopSetup().WithLastUserName("Ben"));
    palm.palm.WriteUsersDat(
        UsersDat({{1, "Anna", "AnnaS"}, {2, "Ben", "B2"}, {3, "Ben", "B3"}, {4, "Carl", "CarlS"}}));
    TUserData users = palm.Load();
    EXPECT_EQ(users.GetLastUserIndex(), 2);
}

TEST(TUserDataTest, AsManyUsersAsAByteCounts) {
    std::vector<PalmUser> many;
    for (int i = 0; i < 255; ++i)
        many.push_back({std::uint16_t(i), "U" + std::to_string(i), "D"});
    Installation palm(PalmDesktopSetup().WithLastUserName("U200"));
    palm.palm.WriteUsersDat(UsersDat(many));
    TUserData users = palm.Load();
    EXPECT_EQ(users.GetUserCount(), 255);
    EXPECT_EQ(users.GetLastUserIndex(), 200);
    EXPECT_EQ(users.GetUserName(254), "U254");
}

TEST(TUserDataTest, AFirstByteOfZeroMeansNoUsers) {
    Installation palm(PalmDesktopSetup().WithLastUserName(""));
    palm.palm.WriteUsersDat(UsersDatBuilder(0).Entry(1, "", "AnnaS").Build());
    TUserData users = palm.Load();
    EXPECT_EQ(users.GetUserCount(), 0);
    EXPECT_EQ(users.GetLastUserIndex(), 0);
    EXPECT_EQ(users.GetUserName(0), "");
    EXPECT_EQ(users.GetUserID(0), 0);
    EXPECT_EQ(users.GetUserDirectory(0), "");
    EXPECT_EQ(users.GetPath(), "C:\\Program Files\\Palm");
}

TEST(TUserDataTest, GettersOutsideTheTable) {
    Installation palm(PalmDesktopSetup().WithLastUserName("Ben"));
    palm.palm.WriteUsersDat(UsersDat(kAnnaAndBen));
    TUserData users = palm.Load();
    for (int index : {-1, 2, 3, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(users.GetUserID(index), 0);
        EXPECT_EQ(users.GetUserName(index), "");
        EXPECT_EQ(users.GetUserDirectory(index), "");
    }
}

TEST(TUserDataTest, FieldsOf31BytesAreRead) {
    const std::string name(31, 'N');
    const std::string directory(31, 'D');
    Installation palm(PalmDesktopSetup().WithLastUserName(name));
    palm.palm.WriteUsersDat(UsersDat({{1, "Anna", "AnnaS"}, {7, name, directory}}));
    TUserData users = palm.Load();
    EXPECT_EQ(users.GetUserName(1), name);
    EXPECT_EQ(users.GetUserDirectory(1), directory);
    EXPECT_EQ(users.GetLastUserIndex(), 1);
}

struct BrokenFileCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
};

TEST(TUserDataTest, BrokenUserFilesRaiseTheRunTimesErrors) {
    const std::string n32(32, 'N');
    auto entries = UsersDat(kAnnaAndBen);
    auto cut = [&](std::size_t dropped) {
        return std::vector<std::uint8_t>(entries.begin(), entries.end() - dropped);
    };
    const BrokenFileCase cases[] = {
        {"name length 32", UsersDat({{1, "Anna", "AnnaS"}, {2, n32, "D"}}), kRangeCheck},
        {"directory length 32", UsersDat({{1, "Anna", n32}}), kRangeCheck},
        {"name length 255", UsersDatBuilder(1).Bytes({1, 0, 0, 0, 0xFF}).Build(), kRangeCheck},
        {"only the count", {2}, kReadPastEnd},
        {"ID cut", UsersDatBuilder(1).Bytes({1}).Build(), kReadPastEnd},
        {"name cut", UsersDatBuilder(1).Bytes({1, 0, 0, 0, 4, 'A', 'n'}).Build(), kReadPastEnd},
        {"last entry without its last byte", cut(1), kReadPastEnd},
        {"no marker behind an entry",
         UsersDatBuilder(2).Entry(1, "Anna", "AnnaS").Bytes({0x01, 0x05, 0x80}).Build(),
         kReadPastEnd},
        {"marker split at the end",
         UsersDatBuilder(2).Entry(1, "Anna", "AnnaS").Bytes({0x01}).Build(), kReadPastEnd},
        {"nothing behind the marker", UsersDatBuilder(2).Entry(1, "Anna", "AnnaS").Marker().Build(),
         kReadPastEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation palm;
        palm.palm.WriteUsersDat(c.bytes);
        if (c.message == std::string(kRangeCheck)) {
            EXPECT_THAT([&] { palm.Load(); },
                        ThrowsMessage<platform::RangeError>(StrEq(c.message)));
        } else {
            EXPECT_THAT([&] { palm.Load(); },
                        ThrowsMessage<platform::InOutError>(StrEq(c.message)));
        }
    }
}

TEST(TUserDataTest, AMissingUserFileRaisesFileNotFound) {
    Installation palm;
    EXPECT_THAT([&] { palm.Load(); },
                ThrowsMessage<platform::InOutError>(StrEq("Fichier introuvable")));
}

// ---- InstallFile ------------------------------------------------------------------------

class InstallFileTest : public ::testing::Test {
protected:
    InstallFileTest() { palm_.palm.WriteUsersDat(UsersDat(kAnnaAndBen)); }

    std::string InstallFolder(const std::string& directory) const {
        return palm_.palm.DesktopFolder() + "/" + directory + "/Install";
    }

    // user.reg as it was with one value line added to the HotSync Manager section.
    std::string WithFlag(const std::string& before, const std::string& line) const {
        std::string expected = before;
        expected.insert(expected.find(kHotSyncLastLine) + kHotSyncLastLine.size(), line);
        return expected;
    }

    Installation palm_{PalmDesktopSetup().WithLastUserName("Ben")};
};

TEST_F(InstallFileTest, QueuesIntoAnExistingUserFolder) {
    palm_.palm.MakeUserFolder("BenS");
    const std::string before = palm_.palm.ReadUserReg();
    TUserData users = palm_.Load();

    EXPECT_TRUE(users.InstallFile(1, palm_.SourceFile(std::string("DB\0\x01 contents", 13))));

    EXPECT_EQ(ReadFileText(InstallFolder("BenS") + "/logo.pdb"),
              std::string("DB\0\x01 contents", 13));
    EXPECT_THAT(Tree(palm_.palm.DesktopFolder() + "/BenS"),
                ElementsAre(::testing::Pair(InstallFolder("BenS"), "<dir>"),
                            ::testing::Pair(InstallFolder("BenS") + "/logo.pdb", ::testing::_)));
    EXPECT_EQ(palm_.palm.ReadUserReg(), WithFlag(before, "\"Install3\"=dword:00000001\n"));
    EXPECT_THAT(palm_.boxes.shown, IsEmpty());
}

TEST_F(InstallFileTest, TheFileKeepsItsOwnName) {
    palm_.palm.MakeUserFolder("BenS");
    TUserData users = palm_.Load();
    std::string source = palm_.SourceFile("x", "My Logo.PDB");
    EXPECT_TRUE(users.InstallFile(1, source));
    EXPECT_EQ(ReadFileText(InstallFolder("BenS") + "/My Logo.PDB"), "x");
}

TEST_F(InstallFileTest, AMissingUserFolderGivesFalseAndNoFlag) {
    const std::string before = palm_.palm.ReadUserReg();
    const auto tree = Tree(palm_.palm.Path());
    TUserData users = palm_.Load();
    EXPECT_FALSE(users.InstallFile(1, palm_.SourceFile("x")));
    EXPECT_EQ(palm_.palm.ReadUserReg(), before);
    EXPECT_EQ(Tree(palm_.palm.Path()), tree);
}

TEST_F(InstallFileTest, QueuingTwiceOverwritesTheCopyAndRaisesTheFlagAgain) {
    palm_.palm.MakeUserFolder("BenS");
    const std::string before = palm_.palm.ReadUserReg();
    TUserData users = palm_.Load();
    EXPECT_TRUE(users.InstallFile(1, palm_.SourceFile("first, longer")));
    // HotSync has taken the flag down in the meantime.
    const std::string lowered = WithFlag(before, "\"Install3\"=dword:00000000\n");
    palm_.palm.WriteUserReg(lowered);

    EXPECT_TRUE(users.InstallFile(1, palm_.SourceFile("second")));

    EXPECT_EQ(ReadFileText(InstallFolder("BenS") + "/logo.pdb"), "second");
    EXPECT_EQ(palm_.palm.ReadUserReg(), WithFlag(before, "\"Install3\"=dword:00000001\n"));
    EXPECT_EQ(fs::directory_iterator(InstallFolder("BenS"))->path().filename(), "logo.pdb");
}

// A directory name from users.dat that leads out of the user's folder is refused: nothing is
// written anywhere. So is the empty name, which would queue into the desktop folder's own
// Install folder, and an index outside the table (-1, no entry chosen), whose name is empty.
TEST(InstallFileSafetyTest, DirectoryNamesLeavingTheDesktopFolderAreRefused) {
    for (std::string directory : {"..", ".", "..\\..\\Windows", "a\\b", "a/b", "C:x", "C:", ""}) {
        SCOPED_TRACE(directory);
        Installation palm(PalmDesktopSetup().WithLastUserName("Ben"));
        palm.palm.WriteUsersDat(UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", directory}}));
        palm.palm.MakeUserFolder("a/b");
        TUserData users = palm.Load();
        EXPECT_EQ(users.GetUserDirectory(1), directory);
        const std::string source = palm.SourceFile("x");
        const auto tree = Tree(palm.palm.Path());
        EXPECT_FALSE(users.InstallFile(1, source));
        EXPECT_FALSE(users.InstallFile(-1, source));
        EXPECT_EQ(Tree(palm.palm.Path()), tree);
        EXPECT_THAT(palm.boxes.shown, IsEmpty());
    }
}

TEST_F(InstallFileTest, NoHotSyncKeyKeepsTheCopyAndGivesFalse) {
    Installation palm(PalmDesktopSetup().WithLastUserName("Ben").WithoutHotSyncKey());
    palm.palm.WriteUsersDat(UsersDat(kAnnaAndBen));
    palm.palm.MakeUserFolder("BenS");
    const std::string before = palm.palm.ReadUserReg();
    TUserData users = palm.Load();
    EXPECT_FALSE(users.InstallFile(1, palm.SourceFile("x")));
    EXPECT_EQ(ReadFileText(palm.palm.DesktopFolder() + "/BenS/Install/logo.pdb"), "x");
    EXPECT_EQ(palm.palm.ReadUserReg(), before);
    EXPECT_THAT(palm.boxes.shown, IsEmpty());
}

TEST_F(InstallFileTest, KeysGoneSinceStartUpShowTheInstallMessageBox) {
    palm_.palm.MakeUserFolder("BenS");
    TUserData users = palm_.Load();
    const std::string withoutPalm =
        std::string(testing_support::kUserRegHead) + std::string(testing_support::kUserRegTail);
    palm_.palm.WriteUserReg(withoutPalm);
    EXPECT_FALSE(users.InstallFile(1, palm_.SourceFile("x")));
    EXPECT_THAT(palm_.boxes.shown, ElementsAre(ShownBox{kInstallNotInstalled, kCaption, 0x10}));
    EXPECT_EQ(ReadFileText(InstallFolder("BenS") + "/logo.pdb"), "x");
    EXPECT_EQ(palm_.palm.ReadUserReg(), withoutPalm);
}

TEST_F(InstallFileTest, AMissingSourceGivesFalseAndNoFlag) {
    palm_.palm.MakeUserFolder("BenS");
    const std::string before = palm_.palm.ReadUserReg();
    TUserData users = palm_.Load();
    EXPECT_FALSE(users.InstallFile(1, palm_.source.Path() + "/missing.pdb"));
    EXPECT_EQ(palm_.palm.ReadUserReg(), before);
    EXPECT_FALSE(fs::exists(InstallFolder("BenS") + "/missing.pdb"));
}

// When a wineserver holds the prefix and Wine cannot write the flag, the queue says so.
TEST(InstallFileFlagTest, AFlagThatCannotBeWrittenGivesFalse) {
    Installation palm(PalmDesktopSetup().WithLastUserName("Ben"), "/nonexistent/wine");
    palm.palm.WriteUsersDat(UsersDat(kAnnaAndBen));
    palm.palm.MakeUserFolder("BenS");
    const std::string before = palm.palm.ReadUserReg();
    TUserData users = palm.Load();
    testing_support::FakeWineServer server(palm.palm.Path(),
                                           testing_support::FakeWineServer::Layout::kDebian);
    EXPECT_FALSE(users.InstallFile(1, palm.SourceFile("x")));
    EXPECT_EQ(ReadFileText(palm.palm.DesktopFolder() + "/BenS/Install/logo.pdb"), "x");
    EXPECT_EQ(palm.palm.ReadUserReg(), before);
}

}  // namespace
}  // namespace palmdesktop
