#include "platform/win32/WinFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ScratchFolder.h"
#include "platform/win32/WinApi.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class WinFilesTest : public ScratchFolderTest {
protected:
    WinFiles files_;
};

TEST_F(WinFilesTest, HostPathsAreTheWindowsPathsThemselves) {
    EXPECT_EQ(files_.HostPath("C:\\Program Files\\Palm\\users.dat"),
              "C:\\Program Files\\Palm\\users.dat");
    EXPECT_EQ(files_.HostPath("\\logo.pdb"), "\\logo.pdb");
}

TEST_F(WinFilesTest, CreatesOneFolderLevelOnly) {
    std::string install = PathOf("BenS") + "\\Install";
    EXPECT_FALSE(files_.CreateFolder(install));  // the parent is missing
    EXPECT_FALSE(fs::exists(install));
    ASSERT_TRUE(files_.CreateFolder(PathOf("BenS")));
    EXPECT_TRUE(files_.CreateFolder(install));
    EXPECT_TRUE(fs::is_directory(install));
    EXPECT_FALSE(files_.CreateFolder(install));  // it exists already
}

TEST_F(WinFilesTest, CopyReplacesTheTargetAndKeepsTheSource) {
    std::string from = Make("logo.pdb", {1, 2, 3});
    fs::create_directory(dir_ / "Install");
    std::string to = PathOf("Install") + "\\logo.pdb";
    Make("Install\\logo.pdb", {9, 9, 9, 9, 9, 9});
    ASSERT_TRUE(files_.CopyFile(from, to));
    EXPECT_THAT(Slurp(to), ElementsAre(1, 2, 3));
    EXPECT_THAT(Slurp(from), ElementsAre(1, 2, 3));
    EXPECT_THAT(Names(), UnorderedElementsAre("logo.pdb", "Install"));
    std::vector<std::string> installed;
    for (auto& entry : fs::directory_iterator(dir_ / "Install")) {
        installed.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(installed, ElementsAre("logo.pdb"));  // no temporary left
}

TEST_F(WinFilesTest, FailedCopiesLeaveNothingUnderTheTargetName) {
    std::string from = Make("logo.pdb", {1});
    EXPECT_FALSE(files_.CopyFile(from, PathOf("Missing") + "\\logo.pdb"));
    EXPECT_FALSE(files_.CopyFile(PathOf("absent.pdb"), PathOf("copy.pdb")));
    // A source another program holds without sharing cannot be copied.
    HANDLE holder = ::CreateFileA(from.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(files_.CopyFile(from, PathOf("copy.pdb")));
    ::CloseHandle(holder);
    EXPECT_THAT(Names(), ElementsAre("logo.pdb"));
}

}  // namespace
}  // namespace platform
