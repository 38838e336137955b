// The file list's pictures: read only for the lines drawn and a few ahead, on a worker thread
// whose results come through the window's thread, kept in a bounded cache, and read again when
// a file has changed since its picture was kept.
#include "form/ListPictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ModelWindow.h"
#include "support/PostedTasks.h"

namespace {

using form::FileLinePicture;
using Kind = form::FileLinePicture::Kind;
using testing_support::Checker;
using testing_support::Frame;
using testing_support::ModelWindow;
using testing_support::PostedTasks;
using testing_support::Stripes;

bool Shows(const FileLinePicture& line, bool (*black)(int, int)) {
    if (line.kind != Kind::kPicture || line.picture == nullptr)
        return false;
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x) {
            if (line.picture->IsBlack(x, y) != black(x, y))
                return false;
        }
    }
    return true;
}

// Runs the readings the worker hands back, `count` of them.
void RunReadings(PostedTasks& windowThread, std::size_t count) {
    ASSERT_TRUE(windowThread.WaitForPosted(count));
    EXPECT_EQ(windowThread.RunPosted(), count);
}

// A file rewritten with a stamp of its own: another content, and a change time a second later,
// whatever the file system's clock resolution.
void Rewrite(testing_support::TestFolder& folder, const std::string& name,
             const std::vector<std::uint8_t>& bytes) {
    const auto path = platform::ToFsPath(folder.Path(name));
    const auto before = std::filesystem::exists(path)
                            ? std::filesystem::last_write_time(path)
                            : std::filesystem::file_time_type::clock::now();
    folder.Write(name, bytes);
    std::filesystem::last_write_time(path, before + std::chrono::seconds(1));
}

// A logo edited and saved back into its own file: its line shows the picture as saved once the
// file is checked again, not the one kept from before the edit.
TEST(ListPicturesTest, ALogoSavedInPlaceShowsTheSavedPicture) {
    testing_support::TestFolder folder;
    folder.Write("a.ngg", logo_files::GroupGraphic(Frame));
    PostedTasks windowThread;
    ModelWindow window(folder.Path(), {}, {}, {}, &windowThread);
    EXPECT_EQ(window.model->FileLine(0).kind, Kind::kWaiting);
    RunReadings(windowThread, 1);
    ASSERT_TRUE(Shows(window.model->FileLine(0), Frame));
    ASSERT_TRUE(window.ClickFile("a.ngg"));
    RunReadings(windowThread, 1);  // the chosen file, read away from the window's thread too
    ASSERT_NE(window.model->Loaded(), nullptr);

    window.model->ButtonEditClick();
    window.model->Edit(form::EditCommand::kInvert);
    ASSERT_TRUE(window.model->EditKeyPress({form::EditKey::kCharacter, 'S', true}));
    ASSERT_THAT(window.view.files, ::testing::ElementsAre("a.ngg"));
    window.model->FileLine(0);
    RunReadings(windowThread, 1);
    EXPECT_TRUE(Shows(window.model->FileLine(0), [](int x, int y) { return !Frame(x, y); }));
}

TEST(ListPicturesTest, AFolderWhoseFilesChangeWhileShown) {
    testing_support::TestFolder folder;
    folder.Write("a.ngg", logo_files::GroupGraphic(Frame));
    folder.Write("b.bmp", logo_files::CutBitmap(Checker));
    folder.Write("c.txt", std::string_view("notes"));
    PostedTasks windowThread;
    ModelWindow window(folder.Path(), {}, {}, {}, &windowThread);
    window.model->FilterComboBox1Change(4);  // all files
    ASSERT_THAT(window.view.files, ::testing::ElementsAre("a.ngg", "b.bmp", "c.txt"));

    EXPECT_EQ(window.model->FileLine(0).kind, Kind::kWaiting);
    EXPECT_EQ(window.model->FileLine(1).kind, Kind::kWaiting);
    EXPECT_EQ(window.model->FileLine(2).kind, Kind::kNone);  // no logo kind: never read
    RunReadings(windowThread, 2);
    EXPECT_TRUE(Shows(window.model->FileLine(0), Frame));
    const FileLinePicture refused = window.model->FileLine(1);
    EXPECT_EQ(refused.kind, Kind::kUnreadable);
    EXPECT_EQ(refused.tip, "Invalid file : b.bmp has 200 bytes. Needed : 230 bytes");
    EXPECT_THAT(window.view.redrawnLines, ::testing::UnorderedElementsAre(0, 1));

    // Changed while shown: a picture replaced, a refused bitmap mended, a logo added. The list
    // read again shows the kept pictures until their files are checked, then the new ones.
    Rewrite(folder, "a.ngg", logo_files::GroupGraphic(Stripes));
    Rewrite(folder, "b.bmp", logo_files::Bitmap(72, 14, Checker));
    folder.Write("d.nol", logo_files::OperatorLogo(Frame, 244, 5));
    window.model->FilterComboBox1Change(4);
    ASSERT_THAT(window.view.files, ::testing::ElementsAre("a.ngg", "b.bmp", "c.txt", "d.nol"));
    window.view.redrawnLines.clear();
    EXPECT_TRUE(Shows(window.model->FileLine(0), Frame));
    EXPECT_EQ(window.model->FileLine(1).kind, Kind::kUnreadable);
    EXPECT_EQ(window.model->FileLine(3).kind, Kind::kWaiting);
    RunReadings(windowThread, 3);
    EXPECT_TRUE(Shows(window.model->FileLine(0), Stripes));
    EXPECT_TRUE(Shows(window.model->FileLine(1), Checker));
    EXPECT_TRUE(Shows(window.model->FileLine(3), Frame));
    EXPECT_THAT(window.view.redrawnLines, ::testing::UnorderedElementsAre(0, 1, 3));

    // Removed while shown: the list read again leaves it out, and the files that did not change
    // are checked but not drawn again.
    std::filesystem::remove(platform::ToFsPath(folder.Path("d.nol")));
    window.model->FilterComboBox1Change(4);
    ASSERT_THAT(window.view.files, ::testing::ElementsAre("a.ngg", "b.bmp", "c.txt"));
    window.view.redrawnLines.clear();
    for (int line = 0; line < 3; ++line)
        window.model->FileLine(line);
    RunReadings(windowThread, 2);
    EXPECT_THAT(window.view.redrawnLines, ::testing::IsEmpty());
    EXPECT_TRUE(Shows(window.model->FileLine(0), Stripes));
}

// Only the lines drawn are read, with a few lines ahead of a line not yet read; the rest of a
// folder is never opened.
TEST(ListPicturesTest, OnlyTheLinesDrawnAndAFewAheadAreRead) {
    testing_support::TestFolder folder;
    for (int i = 0; i < 40; ++i)
        folder.Write("logo" + std::to_string(100 + i) + ".ngg", logo_files::GroupGraphic(Frame));
    PostedTasks windowThread;
    ModelWindow window(folder.Path(), {}, {}, {}, &windowThread);
    ASSERT_EQ(window.view.files.size(), 40u);

    EXPECT_EQ(window.model->FileLine(10).kind, Kind::kWaiting);
    RunReadings(windowThread, 1 + form::ListPictures::kLinesAhead);
    EXPECT_EQ(window.model->FileLinePicturesKept(), 1u + form::ListPictures::kLinesAhead);
    for (int line = 10; line <= 10 + form::ListPictures::kLinesAhead; ++line)
        EXPECT_EQ(window.model->FileLine(line).kind, Kind::kPicture) << line;
    EXPECT_EQ(window.model->FileLine(9).kind, Kind::kWaiting);
    EXPECT_EQ(window.model->FileLine(11 + form::ListPictures::kLinesAhead).kind, Kind::kWaiting);
}

// The cache keeps at most its capacity, letting go of the picture used longest ago.
TEST(ListPicturesTest, TheCacheIsBoundedAndLetsGoOfTheLeastRecentlyUsed) {
    testing_support::TestFolder folder;
    const std::vector<std::string> names = {"a.ngg", "b.ngg", "c.ngg"};
    for (const std::string& name : names)
        folder.Write(name, logo_files::GroupGraphic(Frame));
    PostedTasks windowThread;
    form::ListPictures pictures(
        windowThread,
        [](logo::LogoKind kind, const std::string& path) { return logo::ReadLogoFile(kind, path); },
        {}, 2);
    // Each file alone in a listing of its own, read in turn: a, b, then c.
    auto showOnly = [&](const std::string& name) {
        pictures.Show([&folder, name](int) { return folder.Path(name); }, 1);
    };
    for (const std::string& name : names) {
        showOnly(name);
        EXPECT_EQ(pictures.Line(0).kind, Kind::kWaiting);
        RunReadings(windowThread, 1);
    }
    EXPECT_EQ(pictures.Kept(), 2u);
    showOnly("a.ngg");
    EXPECT_EQ(pictures.Line(0).kind, Kind::kWaiting);  // let go of: read again
    showOnly("c.ngg");
    EXPECT_EQ(pictures.Line(0).kind, Kind::kPicture);
}

}  // namespace
