#include "platform/win32/WinFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ScratchFolder.h"
#include "platform/RunError.h"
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

TEST_F(WinFilesTest, WriteReplacesTheTarget) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    fs::create_directory(dir_ / "Install");
    std::string to = PathOf("Install") + "\\logo.pdb";
    Make("Install\\logo.pdb", {9, 9, 9, 9, 9, 9});
    ASSERT_NO_THROW(files_.WriteFile(to, bytes));
    EXPECT_THAT(testing_support::ReadFileBytes(to), ElementsAre(1, 2, 3));
    EXPECT_THAT(Names(), UnorderedElementsAre("Install"));
    std::vector<std::string> installed;
    for (auto& entry : fs::directory_iterator(dir_ / "Install")) {
        installed.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(installed, ElementsAre("logo.pdb"));  // no temporary left
}

TEST_F(WinFilesTest, FailedWritesLeaveNothingUnderTheTargetName) {
    const std::vector<std::uint8_t> bytes = {1};
    std::string held = Make("held.pdb", {7});
    EXPECT_THROW(files_.WriteFile(PathOf("Missing") + "\\logo.pdb", bytes), RunError);
    // A target another program holds without sharing cannot be replaced.
    HANDLE holder = ::CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_THROW(files_.WriteFile(held, bytes), RunError);
    ::CloseHandle(holder);
    EXPECT_THAT(testing_support::ReadFileBytes(held), ElementsAre(7));
    EXPECT_THAT(Names(), ElementsAre("held.pdb"));
}

}  // namespace
}  // namespace platform
