// The window's handlers against the form model with a recording view: start state, loading
// logos, the error box, FileEdit + Enter, the change events, drives, drops, and FormCreate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "ModelWindow.h"
#include "platform/RunError.h"
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Checker;
using testing_support::Frame;
using testing_support::LogoFolder;
using testing_support::ModelWindow;
using testing_support::ShownBox;
using testing_support::Stripes;

constexpr const char* kLogoMask = "*.ngg;*.nol;*.bmp";

TEST(FormModelTest, StartsAsDesigned) {
    LogoFolder logos;
    ModelWindow window(logos.Path());
    const form::FormModel& model = *window.model;

    EXPECT_EQ(window.view.caption, "Brivelink");
    EXPECT_FALSE(window.view.addEnabled);
    EXPECT_FALSE(window.preview.picture);
    EXPECT_EQ(model.LogoKind(), logo::LogoKind::kNone);
    EXPECT_EQ(window.view.editText, kLogoMask);
    EXPECT_EQ(window.Browsing().Mask(), kLogoMask);
    EXPECT_EQ(window.view.files,
              (std::vector<std::string>{"checker.bmp", "frame.ngg", "small.bmp", "stripes.nol"}));
    EXPECT_EQ(window.view.selectedFile, -1);
    EXPECT_EQ(window.Browsing().Directory(), logos.Path());
    EXPECT_EQ(window.view.drive, 0);
    EXPECT_EQ(window.view.filters,
              (std::vector<std::string>{
                  "Nokia Graphic (*.ngg;*.nol, *.bmp)", "Group Graphic (*.ngg)",
                  "Operator Logo (*.nol)", "Bitmap 72x14x1 (*.bmp)", "All files (*.*)",
                  "Nokia Logo Manager (*.nlm)", "OTA Bitmap (*.otb)", "WAP Bitmap (*.wbmp)",
                  "Pictures (*.png;*.gif;*.jpg;*.jpeg)", "Logo Database (*.pdb)",
                  "All logo files "
                  "(*.ngg;*.nol;*.bmp;*.nlm;*.otb;*.wbmp;*.png;*.gif;*.jpg;*.jpeg;*.pdb)"}));
    EXPECT_EQ(window.view.filter, 0);
    EXPECT_FALSE(window.view.usersEnabled);  // no Palm users
    EXPECT_THAT(window.messages.shown, IsEmpty());
}

TEST(FormModelTest, SelectingLogosLoadsThemAndWarnsOnAWrongBitmap) {
    LogoFolder logos;
    ModelWindow window(logos.Path());

    ASSERT_TRUE(window.ClickFile("checker.bmp"));
    EXPECT_EQ(window.view.caption, "Brivelink - checker.bmp");
    EXPECT_EQ(window.model->LogoKind(), logo::LogoKind::kBitmap);
    EXPECT_TRUE(window.view.addEnabled);
    EXPECT_TRUE(window.preview.Shows(Checker));
    EXPECT_EQ(window.view.editText, "checker.bmp");

    ASSERT_TRUE(window.ClickFile("small.bmp"));
    EXPECT_THAT(window.messages.shown,
                ElementsAre(ShownBox{"Invalid file : small.bmp has 200 bytes. Needed : 230 bytes",
                                     "Sorvane", 0x30}));
    EXPECT_EQ(window.view.caption, "Brivelink - small.bmp");
    EXPECT_EQ(window.model->LogoKind(), logo::LogoKind::kNone);
    EXPECT_FALSE(window.view.addEnabled);
    EXPECT_FALSE(window.preview.picture);  // the refused file clears the preview

    ASSERT_TRUE(window.ClickFile("stripes.nol"));
    EXPECT_EQ(window.model->LogoKind(), logo::LogoKind::kOperatorLogo);
    EXPECT_TRUE(window.preview.Shows(Stripes));
    ASSERT_TRUE(window.ClickFile("frame.ngg"));
    EXPECT_EQ(window.model->LogoKind(), logo::LogoKind::kGroupGraphic);
    EXPECT_TRUE(window.preview.Shows(Frame));
    EXPECT_EQ(window.view.caption, "Brivelink - frame.ngg");

    // A file of no kind (listed through "All files", which disables the button) changes
    // nothing once a logo is loaded again.
    window.model->FilterComboBox1Change(4);
    EXPECT_FALSE(window.view.addEnabled);
    ASSERT_TRUE(window.ClickFile("stripes.nol"));
    ASSERT_TRUE(window.ClickFile("notes.txt"));
    EXPECT_EQ(window.view.caption, "Brivelink - stripes.nol");
    EXPECT_EQ(window.model->LogoKind(), logo::LogoKind::kOperatorLogo);
    EXPECT_TRUE(window.view.addEnabled);
    EXPECT_TRUE(window.preview.Shows(Stripes));
    EXPECT_EQ(window.view.editText, "notes.txt");
    EXPECT_EQ(window.messages.shown.size(), 1u);
}

// The click handler runs before FileEdit shows the new name; when it fails, the standard
// error box shows the error, the caption names the file already, and FileEdit keeps the last
// name it showed.
TEST(FormModelTest, UnreadableLogoShowsTheErrorBoxAndFileEditKeepsItsText) {
    LogoFolder logos;
    logos.folder.Write("gone.ngg", logo_files::GroupGraphic(Stripes));
    ModelWindow window(logos.Path());
    ASSERT_TRUE(window.ClickFile("frame.ngg"));
    EXPECT_THAT(window.view.calls, ::testing::IsSupersetOf({"SetCaption Brivelink - frame.ngg",
                                                            "SetFileEditText frame.ngg"}));
    const auto caption = std::find(window.view.calls.begin(), window.view.calls.end(),
                                   "SetCaption Brivelink - frame.ngg");
    const auto edit =
        std::find(window.view.calls.begin(), window.view.calls.end(), "SetFileEditText frame.ngg");
    EXPECT_LT(caption, edit);
    std::filesystem::remove(platform::ToFsPath(logos.Path("gone.ngg")));

    ASSERT_TRUE(window.ClickFile("gone.ngg"));
    EXPECT_THAT(window.messages.shown, ElementsAre(ShownBox{"Impossible d'ouvrir le fichier " +
                                                                logos.Path("gone.ngg") + ".",
                                                            "Brivelink", 0x10}));
    EXPECT_EQ(window.view.caption, "Brivelink - gone.ngg");
    EXPECT_EQ(window.model->LogoKind(), logo::LogoKind::kNone);
    EXPECT_TRUE(window.view.addEnabled);
    EXPECT_FALSE(window.preview.picture);  // a failed load clears the preview
    EXPECT_EQ(window.view.editText, "frame.ngg");
    EXPECT_EQ(window.Browsing().FileName(), logos.Path("gone.ngg"));
}

struct EnterCase {
    const char* name;
    const char* text;  // {root}: the folder
    const char* mask;
    const char* selected;
    bool addEnabled;
    int addSwitches;
    const char* caption;
    const char* box;
    bool framePicture;  // the preview shows the frame (else the stripes)
    const char* edit;   // FileEdit afterwards ({root}: the folder)
};

// A row shows as its name in test output and in ctest's list.
void PrintTo(const EnterCase& row, std::ostream* out) {
    *out << row.name;
}

class EnterInFileEditTest : public ::testing::TestWithParam<EnterCase> {};

// Enter in FileEdit, starting each time with stripes.nol loaded and then changed on the disk,
// so that a reload shows.
TEST_P(EnterInFileEditTest, AppliesTheTextAndLoads) {
    const EnterCase& c = GetParam();
    LogoFolder logos;
    ModelWindow window(logos.Path());
    ASSERT_TRUE(window.ClickFile("stripes.nol"));
    logos.folder.Write("stripes.nol", logo_files::OperatorLogo(Frame, 1, 1));
    window.view.addSwitches = 0;

    std::string text = c.text;
    if (text == "{root}")
        text = logos.Path();
    EXPECT_TRUE(window.TypeAndEnter(text));

    EXPECT_EQ(window.Browsing().Mask(), c.mask);
    EXPECT_EQ(window.view.SelectedName(), c.selected);
    EXPECT_EQ(window.view.addEnabled, c.addEnabled);
    EXPECT_EQ(window.view.addSwitches, c.addSwitches);
    EXPECT_EQ(window.view.caption, c.caption);
    EXPECT_EQ(window.view.filter, 0);
    if (*c.box) {
        EXPECT_THAT(window.messages.shown, ElementsAre(ShownBox{c.box, "Brivelink", 0x10}));
    } else {
        EXPECT_THAT(window.messages.shown, IsEmpty());
    }
    EXPECT_TRUE(window.preview.Shows(c.framePicture ? Frame : Stripes));
    EXPECT_EQ(window.view.editText, std::string(c.edit) == "{root}" ? logos.Path() : c.edit);
}

const EnterCase kEnterCases[] = {
    {"MaskListsAnewWithNothingSelectedAndTurnsAddOff", "*.nol", "*.nol", "", false, 1,
     "Brivelink - stripes.nol", "", false, "*.nol"},
    {"ListedNameIsSelectedAndLoaded", "frame.ngg", kLogoMask, "frame.ngg", true, 2,
     "Brivelink - frame.ngg", "", true, "frame.ngg"},
    {"MissingNameShowsTheErrorAndNothingElse", "missing.ngg", kLogoMask, "stripes.nol", true, 0,
     "Brivelink - stripes.nol", "Fichier introuvable.", false, "missing.ngg"},
    {"CurrentFolderRaisesNoChangeAndLoadsTheSelectionAgain", "{root}", kLogoMask, "stripes.nol",
     true, 0, "Brivelink - stripes.nol", "", true, "{root}"},
};

INSTANTIATE_TEST_SUITE_P(Table, EnterInFileEditTest, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormModelTest, KeysOtherThanEnterGoToTheEdit) {
    LogoFolder logos;
    ModelWindow window(logos.Path());
    const std::size_t calls = window.view.calls.size();
    for (char key : {'a', '\n', '\0', '\x1b'}) {
        EXPECT_FALSE(window.model->FileEditKeyPress(key, "frame.ngg")) << int(key);
    }
    EXPECT_EQ(window.view.calls.size(), calls);
    EXPECT_EQ(window.view.SelectedName(), "");
}

// Filter, directory and drive each turn Add to Palm off and keep the preview; a drive keeps
// its own current folder.
TEST(FormModelTest, ChangeEventsTurnAddOffAndKeepThePreview) {
    LogoFolder logos;
    logos.folder.MakeFolder("usb/logos");
    const std::string root = testing_support::TestBrowser().Syntax().Chain(logos.Path()).front();
    ModelWindow window(logos.Path(), {root, logos.Path("usb")});
    auto load = [&] {
        ASSERT_TRUE(window.ClickFile(window.view.files.front()));
        ASSERT_TRUE(window.view.addEnabled);
    };

    load();
    window.model->FilterComboBox1Change(1);
    EXPECT_EQ(window.Browsing().Mask(), "*.ngg");
    EXPECT_EQ(window.view.files, (std::vector<std::string>{"frame.ngg"}));
    EXPECT_FALSE(window.view.addEnabled);
    EXPECT_TRUE(window.preview.Shows(Checker));

    load();
    const int more = window.LineOf("more");
    ASSERT_GE(more, 0);
    window.model->DirectoryListBox1Change(more);
    EXPECT_EQ(window.Browsing().Directory(), logos.Path("more"));
    EXPECT_EQ(window.browser.WorkingDirectory(), logos.Path("more"));
    EXPECT_EQ(window.view.files, (std::vector<std::string>{"inner.ngg"}));
    EXPECT_FALSE(window.view.addEnabled);
    EXPECT_TRUE(window.preview.Shows(Frame));

    load();
    window.model->DriveComboBox1Change(1);
    EXPECT_EQ(window.Browsing().Directory(), logos.Path("usb"));
    EXPECT_EQ(window.browser.WorkingDirectory(), logos.Path("usb"));
    EXPECT_FALSE(window.view.addEnabled);
    EXPECT_TRUE(window.preview.Shows(Stripes));
    window.TypeAndEnter("logos");
    window.model->DriveComboBox1Change(0);
    EXPECT_EQ(window.Browsing().Directory(), logos.Path("more"));
    window.model->DriveComboBox1Change(1);
    EXPECT_EQ(window.Browsing().Directory(), logos.Path("usb/logos"));
    EXPECT_THAT(window.messages.shown, IsEmpty());
}

// A drive that is not ready: the error box; the drive box stays on it, the lists where they
// were, and Add to Palm keeps its state.
TEST(FormModelTest, DriveNotReadyShowsTheErrorAndKeepsTheLists) {
    LogoFolder logos;
    logos.folder.MakeFolder("card");
    const std::string root = testing_support::TestBrowser().Syntax().Chain(logos.Path()).front();
    ModelWindow window(logos.Path(), {root, logos.Path("card")});
    window.browser.notReady.insert(logos.Path("card"));
    ASSERT_TRUE(window.ClickFile("frame.ngg"));

    window.model->DriveComboBox1Change(1);

    EXPECT_THAT(window.messages.shown,
                ElementsAre(ShownBox{
                    platform::ErrorBoxText(platform::InOutMessage(platform::io_code::kNotReady)),
                    "Brivelink", 0x10}));
    EXPECT_EQ(window.view.drive, 1);
    EXPECT_EQ(window.Browsing().DriveIndex(), 1);
    EXPECT_EQ(window.Browsing().Directory(), logos.Path());
    EXPECT_EQ(window.view.SelectedName(), "frame.ngg");
    EXPECT_EQ(window.browser.WorkingDirectory(), logos.Path());
    EXPECT_TRUE(window.view.addEnabled);
}

TEST(FormModelTest, DroppedLogoIsSelectedAndLoaded) {
    LogoFolder logos;
    ModelWindow window(logos.Path());

    EXPECT_FALSE(window.model->AcceptsDrop(logos.Path("notes.txt")));
    ASSERT_TRUE(window.model->AcceptsDrop(logos.Path("more/inner.ngg")));
    window.model->FormDragDrop(logos.Path("more/inner.ngg"));
    EXPECT_EQ(window.Browsing().Directory(), logos.Path("more"));
    EXPECT_EQ(window.view.SelectedName(), "inner.ngg");
    EXPECT_EQ(window.view.editText, "inner.ngg");
    EXPECT_EQ(window.view.caption, "Brivelink - inner.ngg");
    EXPECT_TRUE(window.preview.Shows(Stripes));
    EXPECT_TRUE(window.view.addEnabled);

    window.model->FormDragDrop(logos.Path("gone.nol"));
    EXPECT_THAT(window.messages.shown,
                ElementsAre(ShownBox{"Fichier introuvable.", "Brivelink", 0x10}));
}

#ifndef _WIN32
// A FIFO named like a logo, typed or dropped, is never opened: the file list lists only
// regular files, so the name becomes the list's mask with nothing to select, and the model
// goes on at once rather than waiting for a writer.
TEST(FormModelTest, FifoNamedLikeALogoIsNeverOpened) {
    LogoFolder logos;
    ASSERT_EQ(mkfifo(logos.Path("pipe.ngg").c_str(), 0600), 0);
    ModelWindow window(logos.Path());
    ASSERT_TRUE(window.ClickFile("stripes.nol"));

    window.TypeAndEnter("pipe.ngg");
    EXPECT_EQ(window.Browsing().Mask(), "pipe.ngg");
    EXPECT_EQ(window.view.SelectedName(), "");

    window.TypeAndEnter("*.nol");
    window.model->FormDragDrop(logos.Path("pipe.ngg"));
    EXPECT_EQ(window.Browsing().Mask(), "pipe.ngg");
    EXPECT_EQ(window.view.SelectedName(), "");
    EXPECT_THAT(window.messages.shown, IsEmpty());
    EXPECT_EQ(window.model->LogoKind(), logo::LogoKind::kOperatorLogo);
    EXPECT_TRUE(window.preview.Shows(Stripes));
}
#endif

// An error while the user directory is made is shown at once; the rest of FormCreate is
// skipped, the user box stays as designed, and the window works on.
TEST(FormModelTest, FormCreateErrorIsShownAndTheWindowWorksOn) {
    LogoFolder logos;
    ModelWindow window(logos.Path(), {},
                       [](platform::MessageBoxService&) -> std::unique_ptr<palmdesktop::TUserData> {
                           throw platform::InOutError(platform::io_code::kReadPastEnd);
                       });
    EXPECT_THAT(window.messages.shown,
                ElementsAre(ShownBox{"Lecture au-delà de la fin de fichier.", "Brivelink", 0x10}));
    EXPECT_EQ(window.model->UserData(), nullptr);
    EXPECT_TRUE(window.view.usersEnabled);
    EXPECT_THAT(window.view.users, IsEmpty());
    EXPECT_EQ(window.view.caption, "Brivelink");
    ASSERT_TRUE(window.ClickFile("frame.ngg"));
    EXPECT_EQ(window.view.caption, "Brivelink - frame.ngg");
}

}  // namespace
