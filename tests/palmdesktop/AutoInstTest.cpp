// TUserData on a Wine prefix, where only user.reg can show it: the flag written into user.reg
// byte for byte, a path as long as the settings allow, no user.reg at all, a running
// wineserver. The scenarios every settings store shares are in TUserDataScenarios.cpp.
#include "palmdesktop/AutoInst.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/RunError.h"
#include "platform/wine/WineFiles.h"
#include "platform/wine/WineRegistry.h"
#include "support/FakeWine.h"
#include "support/RecordingMessageBox.h"
#include "support/TempWinePrefix.h"

namespace palmdesktop {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::BytesOf;
using testing_support::PalmDesktopSetup;
using testing_support::ReadFileText;
using testing_support::UsersDat;
using testing_support::WriteFileBytes;

constexpr const char* kNotInstalled = "The PalmPilot Desktop software is not correctly installed.";
constexpr const char* kCaption = "Pictomill";
// The HotSync Manager section's last line in the test user.reg, behind which a new value goes.
const std::string kHotSyncLastLine = "\"LocalBaud\"=dword:0000e100\n";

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
    explicit Installation(
        const PalmDesktopSetup& setup = {}, std::string wine = "wine",
        std::chrono::milliseconds wineTimeLimit = platform::WineRegistry::kWineTimeLimit)
        : palm(setup), settings(palm.Path(), std::move(wine), wineTimeLimit), files(palm.Path()) {}

    TUserData Load() { return TUserData(services); }

    testing_support::TempPalmDesktop palm;
    platform::WineRegistry settings;
    platform::WineFiles files;
    testing_support::RecordingMessageBox boxes;
    DesktopServices services{settings, files, boxes};
};

const std::vector<testing_support::PalmUser> kAnnaAndBen = {{1, "Anna", "AnnaS"},
                                                            {3, "Ben", "BenS"}};

// ---- Settings and users.dat ---------------------------------------------------------------

// No user.reg at all is no Palm Desktop either (the other cases of the box run against every
// settings store, in TUserDataScenarios.cpp).
TEST(TUserDataTest, NoUserRegShowsTheMessageBox) {
    Installation palm;
    fs::remove(palm.palm.UserRegPath());
    TUserData users = palm.Load();
    EXPECT_THAT(palm.boxes.shown,
                ElementsAre(testing_support::ShownBox{kNotInstalled, kCaption, 0x10}));
    EXPECT_EQ(platform::mb::kIconError, 0x10u);
    EXPECT_EQ(users.GetUserCount(), 0);
    EXPECT_EQ(users.GetPath(), "");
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

    EXPECT_TRUE(users.InstallFile(1, "logo.pdb", BytesOf(std::string("DB\0\x01 contents", 13))));

    EXPECT_EQ(ReadFileText(InstallFolder("BenS") + "/logo.pdb"),
              std::string("DB\0\x01 contents", 13));
    EXPECT_THAT(Tree(palm_.palm.DesktopFolder() + "/BenS"),
                ElementsAre(::testing::Pair(InstallFolder("BenS"), "<dir>"),
                            ::testing::Pair(InstallFolder("BenS") + "/logo.pdb", ::testing::_)));
    EXPECT_EQ(palm_.palm.ReadUserReg(), WithFlag(before, "\"Install3\"=dword:00000001\n"));
    EXPECT_THAT(palm_.boxes.shown, IsEmpty());
}

TEST_F(InstallFileTest, AMissingUserFolderGivesFalseAndNoFlag) {
    const std::string before = palm_.palm.ReadUserReg();
    const auto tree = Tree(palm_.palm.Path());
    TUserData users = palm_.Load();
    EXPECT_FALSE(users.InstallFile(1, "logo.pdb", BytesOf("x")));
    EXPECT_EQ(palm_.palm.ReadUserReg(), before);
    EXPECT_EQ(Tree(palm_.palm.Path()), tree);
}

// When a wineserver holds the prefix and Wine cannot write the flag (no Wine to run, Wine
// failing, Wine stuck past its time limit), the queue says so and the folder is as it was: the
// new copy taken out again, or the copy it replaced put back.
TEST(InstallFileFlagTest, AFlagThatCannotBeWrittenLeavesTheFolderAsItWas) {
    const testing_support::FakeWineProgram failing(1);
    const testing_support::FakeWineProgram stuck(0, "sleep 60");
    struct Case {
        const char* name;
        std::string wine;
        std::string earlier;  // the logo.pdb that waits already; empty: none
    };
    const Case cases[] = {
        {"no wine to run", "/nonexistent/wine", ""},
        {"wine fails, over an earlier copy", failing.Path(), "earlier"},
        {"wine stuck", stuck.Path(), ""},
        {"wine stuck, over an earlier copy", stuck.Path(), "earlier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation palm(PalmDesktopSetup().WithLastUserName("Ben"), c.wine,
                          std::chrono::milliseconds(300));
        palm.palm.WriteUsersDat(UsersDat(kAnnaAndBen));
        palm.palm.MakeUserFolder("BenS");
        const std::string folder = palm.palm.DesktopFolder() + "/BenS/Install";
        fs::create_directories(folder);
        if (!c.earlier.empty())
            WriteFileBytes(folder + "/logo.pdb", c.earlier);
        const auto tree = Tree(folder);
        const std::string before = palm.palm.ReadUserReg();
        TUserData users = palm.Load();
        testing_support::FakeWineServer server(palm.palm.Path(),
                                               testing_support::FakeWineServer::Layout::kDebian);

        EXPECT_FALSE(users.InstallFile(1, "logo.pdb", BytesOf("x")));

        EXPECT_EQ(Tree(folder), tree);
        EXPECT_EQ(palm.palm.ReadUserReg(), before);
    }
}

}  // namespace
}  // namespace palmdesktop
