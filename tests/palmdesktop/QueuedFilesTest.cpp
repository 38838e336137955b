// One step of queued files: placed, then kept or taken back, the folder as it was after a
// take-back whatever the step replaced or created.
#include "palmdesktop/QueuedFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/PalmDesktopStandIn.h"
#include "support/TestFolder.h"

namespace palmdesktop {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A folder holding "b.pdb" (to be replaced) and "c.pdb" (left alone); a step places "a.pdb"
// (new) and "b.pdb".
class QueuedFilesTest : public ::testing::Test {
protected:
    QueuedFilesTest() {
        folder_.Write("b.pdb", std::string_view("old b"));
        folder_.Write("c.pdb", std::string_view("c"));
    }
    void PlaceBoth(QueuedFiles& step) {
        ASSERT_NO_THROW(step.Place(folder_.Path("a.pdb"), "a.pdb", AsBytes("new a")));
        ASSERT_NO_THROW(step.Place(folder_.Path("b.pdb"), "b.pdb", AsBytes("new b")));
    }

    testing_support::TestFolder folder_;
    testing_support::LocalFiles files_;
};

TEST_F(QueuedFilesTest, ATakenBackStepLeavesTheFolderAsItWasAndSaysWhatItDid) {
    QueuedFiles step(files_);
    PlaceBoth(step);
    ASSERT_EQ(Text(folder_.Read("b.pdb")), "new b");

    EXPECT_THAT(step.TakeBack(), ElementsAre("a.pdb was taken out of the install folder again",
                                             "the b.pdb that waited there before was put back"));
    EXPECT_THAT(folder_.Names(), ElementsAre("b.pdb", "c.pdb"));  // no copy kept aside either
    EXPECT_EQ(Text(folder_.Read("b.pdb")), "old b");
    EXPECT_THAT(step.TakeBack(), IsEmpty());  // once only
}

TEST_F(QueuedFilesTest, AKeptStepStaysAndAStepDestroyedUnkeptIsTakenBack) {
    {
        QueuedFiles step(files_);
        PlaceBoth(step);
    }
    EXPECT_THAT(folder_.Names(), ElementsAre("b.pdb", "c.pdb"));
    EXPECT_EQ(Text(folder_.Read("b.pdb")), "old b");
    {
        QueuedFiles step(files_);
        PlaceBoth(step);
        step.Keep();
        EXPECT_THAT(step.TakeBack(), IsEmpty());
    }
    EXPECT_THAT(folder_.Names(), ElementsAre("a.pdb", "b.pdb", "c.pdb"));
    EXPECT_EQ(Text(folder_.Read("a.pdb")), "new a");
    EXPECT_EQ(Text(folder_.Read("b.pdb")), "new b");
}

// A batch is written in one go; what it could not write is not part of the step, and says why.
TEST_F(QueuedFilesTest, ABatchTakenBackLeavesTheFolderAsItWas) {
    folder_.MakeFolder("taken.pdb");  // a folder has the name: that file cannot be written
    const std::string a = "new a", b = "new b", taken = "x";
    const platform::FileToWrite files[] = {{folder_.Path("a.pdb"), AsBytes(a)},
                                           {folder_.Path("taken.pdb"), AsBytes(taken)},
                                           {folder_.Path("b.pdb"), AsBytes(b)}};
    const std::string names[] = {"a.pdb", "taken.pdb", "b.pdb"};
    QueuedFiles step(files_);
    EXPECT_THAT(step.PlaceAll(files, names), ElementsAre(IsEmpty(), Not(IsEmpty()), IsEmpty()));
    EXPECT_EQ(Text(folder_.Read("b.pdb")), "new b");

    EXPECT_THAT(step.TakeBack(), ElementsAre("a.pdb was taken out of the install folder again",
                                             "the b.pdb that waited there before was put back"));
    EXPECT_THAT(folder_.Names(), ElementsAre("b.pdb", "c.pdb", "taken.pdb"));
    EXPECT_EQ(Text(folder_.Read("b.pdb")), "old b");
}

TEST_F(QueuedFilesTest, AFileThatCannotBeWrittenChangesNothing) {
    folder_.MakeFolder("taken.pdb");  // a folder has the name
    QueuedFiles step(files_);
    EXPECT_THROW(step.Place(folder_.Path("taken.pdb"), "taken.pdb", AsBytes("x")),
                 platform::RunError);
    EXPECT_THROW(step.Place(folder_.Path("missing/a.pdb"), "a.pdb", AsBytes("x")),
                 platform::RunError);
    EXPECT_TRUE(step.Empty());
    EXPECT_THAT(folder_.Names(), ElementsAre("b.pdb", "c.pdb", "taken.pdb"));
}

#ifndef _WIN32
// The file put back is the very file that was there: its mode (and owner) are its own, not a
// new file's.
TEST_F(QueuedFilesTest, TheFilePutBackKeepsItsMode) {
    fs::permissions(folder_.Path("b.pdb"), fs::perms::owner_read | fs::perms::owner_write);
    QueuedFiles step(files_);
    PlaceBoth(step);
    step.TakeBack();
    EXPECT_EQ(fs::status(folder_.Path("b.pdb")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}
#endif

}  // namespace
}  // namespace palmdesktop
