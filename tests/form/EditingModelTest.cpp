// The editor in the form model: Edit mode and New, drawing through the model onto the logo,
// the editor's keys, Save and Save as to every format the writers know (read back by the
// readers), the network of an operator logo kept or typed, and the question before unsaved
// changes are lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>

#include "ModelWindow.h"
#include "form/FileMask.h"
#include "logo/ReadLogo.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Frame;
using testing_support::LogoFolder;
using testing_support::ModelWindow;
using testing_support::ShownBox;
using testing_support::Stripes;

constexpr unsigned kQuestionFlags = platform::mb::kIconQuestion | platform::mb::kYesNoCancel;

// A line along row 6 from x 10 to 20, drawn with the line tool as the mouse would.
void DrawLine(form::FormModel& model) {
    model.ToolClick(form::EditTool::kLine);
    model.EditPress({10, 6});
    model.EditDrag({15, 6});
    model.EditRelease({20, 6});
}
bool WithLine(int x, int y, bool (*under)(int, int)) {
    return (y == 6 && x >= 10 && x <= 20) ? !under(10, 6) : under(x, y);
}

logo::Logo ReadBack(const std::string& path) {
    logo::ReadResult result = logo::ReadLogoFile(logo::KindByExtension(path), path);
    if (const auto* warning = std::get_if<logo::LogoWarning>(&result))
        ADD_FAILURE() << path << ": " << warning->text;
    return std::get<logo::Logo>(std::move(result));
}

// Whether `picture` is exactly the picture of `black`.
template <typename Rule>
bool Is(const logo::Picture& picture, Rule black) {
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            if (picture.IsBlack(x, y) != black(x, y))
                return false;
    return true;
}

TEST(EditingModelTest, EditWithNothingLoadedStartsAnEmptyLogoThatCanBeQueued) {
    LogoFolder logos;
    ModelWindow window(logos.Path());
    EXPECT_FALSE(window.model->Editing());
    window.model->ButtonEditClick();

    EXPECT_TRUE(window.model->Editing());
    EXPECT_EQ(window.view.editor, (form::EditorState{true, form::EditTool::kPen, true}));
    EXPECT_EQ(window.view.caption, "Brivelink - untitled.ngg");
    EXPECT_TRUE(window.preview.Shows([](int, int) { return false; }));
    EXPECT_TRUE(window.view.addEnabled);
    ASSERT_NE(window.model->Loaded(), nullptr);
    EXPECT_EQ(window.model->LoadedName(), "untitled.ngg");

    // Edit toggles off and on without touching the logo.
    window.model->ButtonEditClick();
    EXPECT_FALSE(window.view.editor.editing);
    window.model->ButtonEditClick();
    EXPECT_TRUE(window.view.editor.editing);
    EXPECT_THAT(window.messages.shown, IsEmpty());
}

// The previews show the line while the mouse drags it; the logo, which Add to Palm and Save
// take, gets it on release. Outside Edit mode the mouse draws nothing.
TEST(EditingModelTest, DrawingShowsTheStrokeAndTheLogoTakesItOnRelease) {
    LogoFolder logos;
    ModelWindow window(logos.Path());
    ASSERT_TRUE(window.ClickFile("frame.ngg"));
    window.model->EditPress({10, 6});
    window.model->EditRelease({20, 6});
    EXPECT_TRUE(window.preview.Shows(Frame));

    window.model->ButtonEditClick();
    window.model->ToolClick(form::EditTool::kLine);
    EXPECT_EQ(window.view.editor.tool, form::EditTool::kLine);
    window.model->EditPress({10, 6});
    window.model->EditDrag({20, 6});
    EXPECT_TRUE(window.preview.Shows([](int x, int y) { return WithLine(x, y, Frame); }));
    EXPECT_TRUE(Is(window.model->Loaded()->picture, Frame));
    EXPECT_FALSE(window.view.editor.changed);
    window.model->EditRelease({20, 6});
    EXPECT_TRUE(
        Is(window.model->Loaded()->picture, [](int x, int y) { return WithLine(x, y, Frame); }));
    EXPECT_TRUE(window.view.editor.changed);
    EXPECT_TRUE(window.view.editor.canUndo);
    EXPECT_FALSE(window.view.editor.canRedo);

    window.model->Edit(form::EditCommand::kUndo);
    EXPECT_TRUE(window.preview.Shows(Frame));
    EXPECT_TRUE(Is(window.model->Loaded()->picture, Frame));
    EXPECT_EQ(window.view.editor,
              (form::EditorState{true, form::EditTool::kLine, true, false, true, false}));
}

TEST(EditingModelTest, TheEditorsKeysActInEditModeOnly) {
    LogoFolder logos;
    ModelWindow window(logos.Path());
    ASSERT_TRUE(window.ClickFile("frame.ngg"));
    const form::EditKey invert{form::EditKey::kCharacter, 'I'};
    EXPECT_FALSE(window.model->EditKeyPress(invert));
    EXPECT_TRUE(window.preview.Shows(Frame));

    window.model->ButtonEditClick();
    EXPECT_TRUE(window.model->EditKeyPress(invert));
    EXPECT_TRUE(window.preview.Shows([](int x, int y) { return !Frame(x, y); }));
    EXPECT_TRUE(window.model->EditKeyPress({form::EditKey::kLeft}));
    // The frame's left column is gone, its right one moved in and white comes in at the right.
    EXPECT_TRUE(window.preview.Shows([](int x, int y) { return x < 71 && !Frame(x + 1, y); }));
    EXPECT_FALSE(window.model->EditKeyPress({form::EditKey::kCharacter, 'Q'}));
}

struct SaveCase {
    const char* name;
    int type;             // the entry chosen in the dialog's list
    const char* typed;    // the name typed into the dialog
    const char* written;  // the file that results
    logo::LogoKind kind;  // what it reads back as
};

// clang-format off
const SaveCase kSaves[] = {
    {"GroupGraphic",              1, "drawn.ngg",  "drawn.ngg",  logo::LogoKind::kGroupGraphic},
    {"OperatorLogoWithTypedCodes",2, "drawn.nol",  "drawn.nol",  logo::LogoKind::kOperatorLogo},
    {"Bitmap",                    3, "drawn.bmp",  "drawn.bmp",  logo::LogoKind::kBitmap},
    {"LogoManager",               4, "drawn.nlm",  "drawn.nlm",  logo::LogoKind::kLogoManager},
    {"OtaBitmap",                 5, "drawn.otb",  "drawn.otb",  logo::LogoKind::kOtaBitmap},
    {"WapBitmap",                 6, "drawn.wbmp", "drawn.wbmp", logo::LogoKind::kWapBitmap},
    {"Database",                  0, "drawn.pdb",  "drawn.pdb",  logo::LogoKind::kDatabase},
    {"NameWithoutExtensionTakesTheChosenType", 5, "drawn", "drawn.otb", logo::LogoKind::kOtaBitmap},
    {"ExtensionOfTheNameWinsOverTheType",      1, "drawn.WBMP", "drawn.WBMP", logo::LogoKind::kWapBitmap},
};
// clang-format on

class SaveAsTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveAsTest, WritesTheDrawnLogoInEachFormat) {
    const SaveCase& save = GetParam();
    LogoFolder logos;
    ModelWindow window(logos.Path());
    window.model->ButtonNewClick();
    DrawLine(*window.model);
    window.typedTexts.push_back("244-91");
    window.saveDialog.answers.push_back(
        platform::SaveFileAnswer{logos.Path(save.typed), save.type});
    window.model->ButtonSaveAsClick();

    ASSERT_EQ(window.saveDialog.asked.size(), 1u);
    const platform::SaveFileQuestion& question = window.saveDialog.asked[0];
    EXPECT_EQ(question.folder, logos.Path());
    EXPECT_EQ(question.fileName, "untitled.ngg");
    ASSERT_EQ(question.types.size(), 7u);
    EXPECT_EQ(question.types[question.type],
              (platform::SaveFileType{"Group Graphic (*.ngg)", "ngg"}));
    EXPECT_EQ(question.types[2], (platform::SaveFileType{"Operator Logo (*.nol)", "nol"}));
    EXPECT_THAT(window.messages.shown, IsEmpty());

    const logo::Logo back = ReadBack(logos.Path(save.written));
    EXPECT_EQ(back.kind, save.kind);
    EXPECT_TRUE(Is(back.picture,
                   [](int x, int y) { return WithLine(x, y, [](int, int) { return false; }); }));
    const bool operatorLogo = save.kind == logo::LogoKind::kOperatorLogo;
    EXPECT_EQ(window.textQuestions.size(), operatorLogo ? 1u : 0u);
    if (operatorLogo) {
        EXPECT_EQ(back.mcc, 244);
        EXPECT_EQ(back.mnc, 91);
        EXPECT_EQ(window.view.network, "MCC 244 \xC2\xB7 MNC 91");
    }
    // A file the list's mask shows appears in the list, selected.
    const bool listed = form::FileMask(window.Browsing().Mask()).Matches(save.written);
    EXPECT_EQ(window.view.SelectedName(), listed ? save.written : "");
    EXPECT_EQ(std::count(window.view.files.begin(), window.view.files.end(), save.written),
              listed ? 1 : 0);
    // Saved: the logo goes under the new name, unchanged, and Save writes there again.
    EXPECT_EQ(window.view.caption, std::string("Brivelink - ") + save.written);
    EXPECT_FALSE(window.view.editor.changed);
    EXPECT_EQ(window.model->LoadedPath(), logos.Path(save.written));
    window.model->Edit(form::EditCommand::kInvert);
    window.model->Save();
    EXPECT_EQ(window.saveDialog.asked.size(), 1u);
    EXPECT_TRUE(Is(ReadBack(logos.Path(save.written)).picture,
                   [](int x, int y) { return !WithLine(x, y, [](int, int) { return false; }); }));
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveAsTest, ::testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditingModelTest, AnOperatorLogoSavedAsOneKeepsItsNetworkWithoutAsking) {
    LogoFolder logos;
    ModelWindow window(logos.Path());
    ASSERT_TRUE(window.ClickFile("stripes.nol"));
    window.model->ButtonEditClick();
    window.model->Edit(form::EditCommand::kFlipUpDown);
    window.saveDialog.answers.push_back(platform::SaveFileAnswer{logos.Path("copy.nol"), 2});
    window.model->ButtonSaveAsClick();
    ASSERT_EQ(window.saveDialog.asked.size(), 1u);
    EXPECT_EQ(window.saveDialog.asked[0].fileName, "stripes.nol");
    EXPECT_EQ(window.saveDialog.asked[0].type, 2);
    EXPECT_THAT(window.textQuestions, IsEmpty());
    const logo::Logo back = ReadBack(logos.Path("copy.nol"));
    EXPECT_EQ(back.mcc, 244);
    EXPECT_EQ(back.mnc, 5);
    EXPECT_TRUE(Is(back.picture, [](int x, int y) { return Stripes(x, 13 - y); }));
}

// A network the user types that no operator logo can carry, or no answer, writes nothing.
TEST(EditingModelTest, ATypedNetworkMustFitAnOperatorLogo) {
    struct Case {
        const char* name;
        std::optional<std::string> typed;
        std::vector<ShownBox> boxes;
    };
    const auto refused = [](const std::string& typed) {
        return std::vector<ShownBox>{
            {typed + " is no network: MCC-MNC, such as 244-91, MCC up to 999, MNC up to 255.",
             "Brivelink", platform::mb::kIconWarning}};
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, {}},
        {"no dash", "24491", refused("24491")},
        {"MCC above 999", "1000-1", refused("1000-1")},
        {"MNC above 255", "244-256", refused("244-256")},
        {"letters", "abc-de", refused("abc-de")},
        {"empty MNC", "244-", refused("244-")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogoFolder logos;
        ModelWindow window(logos.Path());
        window.model->ButtonNewClick();
        DrawLine(*window.model);
        window.typedTexts.push_back(c.typed);
        window.saveDialog.answers.push_back(platform::SaveFileAnswer{logos.Path("new.nol"), 2});
        window.model->ButtonSaveAsClick();
        EXPECT_EQ(window.textQuestions,
                  (std::vector<std::string>{"An operator logo carries its network. Its MCC and "
                                            "MNC, such as 244-91: [244-91]"}));
        EXPECT_EQ(window.messages.shown, c.boxes);
        EXPECT_THAT(logos.folder.Names(), ::testing::Not(::testing::Contains("new.nol")));
        EXPECT_TRUE(window.view.editor.changed);
    }
}

// Save writes the logo back to its file where the writer gives that file back as it was read;
// a bitmap, which may have been a larger picture fitted to the logo, and a new logo ask for a
// name instead.
TEST(EditingModelTest, SaveWritesBackInPlaceOrAsksForAName) {
    struct Case {
        const char* name;
        const char* file;  // "" for a new logo
        bool (*original)(int, int);
        bool asks;
    };
    const Case cases[] = {
        {"group graphic", "frame.ngg", Frame, false},
        {"operator logo", "stripes.nol", Stripes, false},
        {"bitmap", "checker.bmp", testing_support::Checker, true},
        {"new logo", "", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogoFolder logos;
        ModelWindow window(logos.Path());
        if (*c.file) {
            ASSERT_TRUE(window.ClickFile(c.file));
        }
        window.model->ButtonEditClick();
        window.model->Edit(form::EditCommand::kInvert);
        EXPECT_TRUE(window.model->EditKeyPress({form::EditKey::kCharacter, 'S', true}));
        EXPECT_EQ(window.saveDialog.asked.size(), c.asks ? 1u : 0u);
        EXPECT_EQ(window.view.editor.changed, c.asks);  // the dialog was cancelled
        if (!c.asks) {
            const logo::Logo back = ReadBack(logos.Path(c.file));
            EXPECT_EQ(back.picture, window.model->Loaded()->picture);
            EXPECT_TRUE(Is(back.picture, [&c](int x, int y) { return !c.original(x, y); }));
            EXPECT_EQ(back.kind, logo::KindByExtension(c.file));
        }
        EXPECT_THAT(window.messages.shown, IsEmpty());
    }
}

// Another file, New and closing ask before unsaved changes go: Yes saves them (here back into
// frame.ngg), No drops them, Cancel keeps the edited logo as it was, and the file list's line.
TEST(EditingModelTest, LeavingUnsavedChangesAsksFirst) {
    enum class Leave { kOtherFile, kNew, kClose };
    struct Case {
        const char* name;
        Leave leave;
        platform::Answer answer;
        bool left;   // the edited logo is gone (or the window may close)
        bool saved;  // frame.ngg holds the edit
    };
    using platform::Answer;
    // clang-format off
    const Case cases[] = {
        {"other file, yes",    Leave::kOtherFile, Answer::kYes,    true,  true},
        {"other file, no",     Leave::kOtherFile, Answer::kNo,     true,  false},
        {"other file, cancel", Leave::kOtherFile, Answer::kCancel, false, false},
        {"new, yes",           Leave::kNew,       Answer::kYes,    true,  true},
        {"new, no",            Leave::kNew,       Answer::kNo,     true,  false},
        {"new, cancel",        Leave::kNew,       Answer::kCancel, false, false},
        {"close, yes",         Leave::kClose,     Answer::kYes,    true,  true},
        {"close, no",          Leave::kClose,     Answer::kNo,     true,  false},
        {"close, cancel",      Leave::kClose,     Answer::kCancel, false, false},
    };
    // clang-format on
    const auto frameInverted = [](int x, int y) { return !Frame(x, y); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogoFolder logos;
        ModelWindow window(logos.Path());
        ASSERT_TRUE(window.ClickFile("frame.ngg"));
        const int frameLine = window.view.selectedFile;
        window.model->ButtonEditClick();
        window.model->Edit(form::EditCommand::kInvert);
        window.messages.answers.push_back(c.answer);

        bool closes = false;
        switch (c.leave) {
            case Leave::kOtherFile:
                ASSERT_TRUE(window.ClickFile("stripes.nol"));
                break;
            case Leave::kNew:
                window.model->ButtonNewClick();
                break;
            case Leave::kClose:
                closes = window.model->FormCloseQuery();
                break;
        }
        EXPECT_EQ(window.messages.shown, (std::vector<ShownBox>{{"Save the changes to frame.ngg?",
                                                                 "Brivelink", kQuestionFlags}}));
        EXPECT_EQ(Is(ReadBack(logos.Path("frame.ngg")).picture, frameInverted), c.saved);
        if (c.leave == Leave::kClose) {
            EXPECT_EQ(closes, c.left);
        } else if (c.left) {
            EXPECT_FALSE(window.preview.Shows(frameInverted));
        } else {
            EXPECT_TRUE(window.preview.Shows(frameInverted));
            EXPECT_EQ(window.view.caption, "Brivelink - frame.ngg");
            EXPECT_EQ(window.view.selectedFile, frameLine);
            EXPECT_EQ(window.view.editText, "frame.ngg");
            EXPECT_TRUE(window.view.editor.changed);
        }
    }
}

// Nothing to lose, nothing asked: an unedited logo, an edit undone, a logo just saved; and a
// new logo whose Yes finds the save dialog cancelled stays.
TEST(EditingModelTest, OnlyUnsavedChangesAsk) {
    LogoFolder logos;
    ModelWindow window(logos.Path());
    ASSERT_TRUE(window.ClickFile("frame.ngg"));
    window.model->ButtonEditClick();
    window.model->Edit(form::EditCommand::kInvert);
    window.model->Edit(form::EditCommand::kUndo);
    ASSERT_TRUE(window.ClickFile("stripes.nol"));
    EXPECT_TRUE(window.model->FormCloseQuery());
    EXPECT_THAT(window.messages.shown, IsEmpty());

    window.model->ButtonNewClick();
    DrawLine(*window.model);
    window.messages.answers.push_back(platform::Answer::kYes);
    EXPECT_FALSE(window.model->FormCloseQuery());
    EXPECT_EQ(window.saveDialog.asked.size(), 1u);
    EXPECT_EQ(window.messages.shown.size(), 1u);
}

}  // namespace
