// Several lines of the file list selected at once, against the form model: which logo the
// window stays on as the selection changes, and Add to Palm of every selected logo in one
// batch (one flag write), with the same-name refusal and files that cannot be read or queued.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "ModelWindow.h"
#include "logo/LogoDatabase.h"
#include "logo/ReadLogo.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Checker;
using testing_support::Frame;
using testing_support::LogoFolder;
using testing_support::ModelWindow;
using testing_support::PalmDesktop;
using testing_support::ShownBox;
using testing_support::Stripes;

constexpr const char* kDot = " \xC2\xB7 ";

// The lines of `names` in the window's file list (-1 for a name not listed).
std::vector<int> LinesOf(const ModelWindow& window, const std::vector<std::string>& names) {
    std::vector<int> lines;
    for (const std::string& name : names) {
        const auto found = std::find(window.view.files.begin(), window.view.files.end(), name);
        lines.push_back(found == window.view.files.end()
                            ? -1
                            : static_cast<int>(found - window.view.files.begin()));
    }
    return lines;
}

// The user selects `names` with the focus on `focused`, as a view forwards it.
void Select(ModelWindow& window, const std::vector<std::string>& names,
            const std::string& focused) {
    window.model->FileListBox1Select(LinesOf(window, names), LinesOf(window, {focused}).front());
}

// The names of the browser's selected lines, and of its focused one.
std::vector<std::string> SelectedNames(const ModelWindow& window) {
    std::vector<std::string> names;
    for (const int line : window.Browsing().SelectedLines())
        names.push_back(window.Browsing().FileNames().at(static_cast<std::size_t>(line)));
    return names;
}
std::string FocusedName(const ModelWindow& window) {
    const int line = window.Browsing().ItemIndex();
    return line < 0 ? std::string()
                    : window.Browsing().FileNames().at(static_cast<std::size_t>(line));
}

// One change of the selection: the lines selected and the line with the focus.
struct SelectionStep {
    std::vector<std::string> lines;
    std::string focused;
};

struct FocusCase {
    const char* name;
    std::vector<SelectionStep> steps;
    std::string focused;                // the line the window is on after them
    std::vector<std::string> selected;  // the lines selected after them
    int pictures = 0;                   // the pictures shown: one per load of a logo

    friend void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }
};

// The list: checker.bmp, frame.ngg, small.bmp, stripes.nol.
const FocusCase kFocusCases[] = {
    {"OneLineIsAClick", {{{"frame.ngg"}, "frame.ngg"}}, "frame.ngg", {"frame.ngg"}, 1},
    {"FocusMovingToAnotherLineLoadsIt",
     {{{"checker.bmp"}, "checker.bmp"}, {{"checker.bmp", "frame.ngg"}, "frame.ngg"}},
     "frame.ngg",
     {"checker.bmp", "frame.ngg"},
     2},
    {"SelectingAllKeepsTheLogoShown",
     {{{"frame.ngg"}, "frame.ngg"},
      {{"checker.bmp", "frame.ngg", "small.bmp", "stripes.nol"}, "frame.ngg"}},
     "frame.ngg",
     {"checker.bmp", "frame.ngg", "small.bmp", "stripes.nol"},
     1},
    {"TakingAnotherLineOutKeepsTheLogoShown",
     {{{"checker.bmp", "frame.ngg", "stripes.nol"}, "stripes.nol"},
      {{"checker.bmp", "stripes.nol"}, "frame.ngg"}},
     "stripes.nol",
     {"checker.bmp", "stripes.nol"},
     1},
    {"TakingTheShownLineOutMovesToTheFirstSelected",
     {{{"checker.bmp", "frame.ngg", "stripes.nol"}, "frame.ngg"},
      {{"stripes.nol", "checker.bmp"}, "frame.ngg"}},
     "checker.bmp",
     {"checker.bmp", "stripes.nol"},
     2},
    {"LinesOutOfTheListAreDropped",
     {{{"frame.ngg", "gone.ngg", "stripes.nol"}, "gone.ngg"}},
     "frame.ngg",
     {"frame.ngg", "stripes.nol"},
     1},
};

class FocusTest : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusTest, WindowStaysOnTheFocusedLogo) {
    const FocusCase& c = GetParam();
    LogoFolder logos;
    ModelWindow window(logos.Path());
    for (const SelectionStep& step : c.steps)
        Select(window, step.lines, step.focused);

    EXPECT_EQ(FocusedName(window), c.focused);
    EXPECT_EQ(SelectedNames(window), c.selected);
    EXPECT_EQ(window.preview.pictures, c.pictures);
    EXPECT_EQ(window.view.caption, "Brivelink - " + c.focused);
    EXPECT_EQ(window.view.editText, c.focused);
    EXPECT_TRUE(window.view.addEnabled);
    EXPECT_THAT(window.messages.shown, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, FocusTest, ::testing::ValuesIn(kFocusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A listing anew (here a new mask) leaves one line at most selected: the next Add to Palm is
// of one logo again.
TEST(SelectionModelTest, ListingAnewEndsTheSelection) {
    LogoFolder logos;
    ModelWindow window(logos.Path());
    Select(window, {"checker.bmp", "frame.ngg"}, "frame.ngg");
    window.TypeAndEnter("*.ngg");
    EXPECT_THAT(window.Browsing().SelectedLines(), IsEmpty());
    EXPECT_FALSE(window.view.addEnabled);
    window.TypeAndEnter("frame.ngg");
    EXPECT_EQ(SelectedNames(window), std::vector<std::string>{"frame.ngg"});
}

// The model over a Palm Desktop of Anna and Ben, in a folder of logos.
struct PalmWindow {
    PalmWindow()
        : window(logos.Path(), {},
                 [this](platform::MessageBoxService& boxes) { return palm.MakeUsers(boxes); }) {}

    // Add to Palm for Ben, as the box shows him at start.
    void AddForBen() { window.model->ButtonAddClick(form::UserChoice{1, "Ben"}); }
    std::vector<std::uint8_t> DatabaseOf(logo::LogoKind kind, const std::string& name) const {
        const logo::ReadResult read = logo::ReadLogoFile(kind, logos.Path(name));
        return logo::EncodeLogoDatabase(std::get<logo::Logo>(read), name, window.now);
    }
    // Why the reader refuses `name`, as its box says.
    std::string WhyNotRead(logo::LogoKind kind, const std::string& name) const {
        try {
            const logo::ReadResult read = logo::ReadLogoFile(kind, logos.Path(name));
            if (const auto* warning = std::get_if<logo::LogoWarning>(&read))
                return warning->text;
        } catch (const std::exception& error) {
            return error.what();
        }
        return "read";
    }
    std::string Detail(const std::vector<std::string>& lines) const {
        std::string detail = palm.InstallFolder("BenS");
        const std::string host = testing_support::LocalFiles().HostPath(detail);
        if (host != detail)
            detail += "\n" + host;
        for (const std::string& line : lines)
            detail += "\n" + line;
        return detail;
    }

    LogoFolder logos;
    PalmDesktop palm;
    ModelWindow window;
};

TEST(SelectionModelTest, AddQueuesEverySelectedLogoWithOneFlagWrite) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    Select(window, {"checker.bmp", "frame.ngg", "stripes.nol"}, "frame.ngg");
    const int writesBefore = palm.palm.settings.dwordWrites;

    palm.AddForBen();

    EXPECT_THAT(window.messages.shown, IsEmpty());
    EXPECT_EQ(window.view.beeps, 1);
    EXPECT_THAT(palm.palm.desktop.Names("BenS/Install"),
                ElementsAre("checker.pdb", "frame.pdb", "stripes.pdb"));
    const struct {
        logo::LogoKind kind;
        const char* file;
        const char* database;
    } kQueued[] = {{logo::LogoKind::kBitmap, "checker.bmp", "checker.pdb"},
                   {logo::LogoKind::kGroupGraphic, "frame.ngg", "frame.pdb"},
                   {logo::LogoKind::kOperatorLogo, "stripes.nol", "stripes.pdb"}};
    for (const auto& queued : kQueued) {
        SCOPED_TRACE(queued.file);
        EXPECT_EQ(palm.palm.desktop.Read("BenS/Install/" + std::string(queued.database)),
                  palm.DatabaseOf(queued.kind, queued.file));
    }
    EXPECT_EQ(palm.palm.Flag(3), 1u);
    EXPECT_EQ(palm.palm.settings.dwordWrites - writesBefore, 1);
    EXPECT_THAT(palm.palm.desktop.Names("AnnaS"), IsEmpty());
    EXPECT_EQ(window.view.outcome, std::string("3 logos queued for Ben") + kDot + "3 files wait");
    EXPECT_EQ(window.view.outcomeDetail, palm.Detail({"checker.pdb", "frame.pdb", "stripes.pdb"}));
    // The window stays as it was, for another user.
    EXPECT_TRUE(window.view.addEnabled);
    EXPECT_EQ(SelectedNames(window),
              (std::vector<std::string>{"checker.bmp", "frame.ngg", "stripes.nol"}));
}

// The focused logo goes as the window holds it; the others as their files are at the moment of
// Add to Palm.
TEST(SelectionModelTest, TheFocusedLogoGoesAsShownTheOthersAsTheyAreNow) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    Select(window, {"checker.bmp", "frame.ngg"}, "frame.ngg");
    const std::vector<std::uint8_t> frameAsShown =
        palm.DatabaseOf(logo::LogoKind::kGroupGraphic, "frame.ngg");
    palm.logos.folder.Write("frame.ngg", logo_files::GroupGraphic(Stripes));
    palm.logos.folder.Write("checker.bmp", logo_files::Bitmap(72, 14, Frame));

    palm.AddForBen();

    EXPECT_EQ(palm.palm.desktop.Read("BenS/Install/frame.pdb"), frameAsShown);
    EXPECT_EQ(palm.palm.desktop.Read("BenS/Install/checker.pdb"),
              palm.DatabaseOf(logo::LogoKind::kBitmap, "checker.bmp"));
    EXPECT_NE(palm.palm.desktop.Read("BenS/Install/frame.pdb"),
              palm.DatabaseOf(logo::LogoKind::kGroupGraphic, "frame.ngg"));
}

// An edited focused logo goes with its edit as it stands, unsaved; its file is not read.
TEST(SelectionModelTest, AnEditedFocusedLogoGoesAsEdited) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    Select(window, {"checker.bmp", "frame.ngg"}, "frame.ngg");
    window.model->ButtonEditClick();
    window.model->Edit(form::EditCommand::kInvert);
    ASSERT_NE(window.model->Loaded(), nullptr);
    const logo::Logo edited = *window.model->Loaded();
    ASSERT_TRUE(window.preview.Shows([](int x, int y) { return !Frame(x, y); }));

    palm.AddForBen();

    EXPECT_THAT(window.messages.shown, IsEmpty());
    EXPECT_EQ(palm.palm.desktop.Read("BenS/Install/frame.pdb"),
              logo::EncodeLogoDatabase(edited, "frame.ngg", window.now));
    EXPECT_EQ(palm.palm.desktop.Read("BenS/Install/checker.pdb"),
              palm.DatabaseOf(logo::LogoKind::kBitmap, "checker.bmp"));
}

// Moving the focus off an edited logo asks first, as a click does; the user who keeps the edit
// is taken back to its line alone.
TEST(SelectionModelTest, KeepingAnEditedLogoTakesTheListBackToItsLine) {
    LogoFolder logos;
    ModelWindow window(logos.Path());
    Select(window, {"frame.ngg"}, "frame.ngg");
    window.model->ButtonEditClick();
    window.model->Edit(form::EditCommand::kInvert);
    window.messages.answers.push_back(platform::Answer::kCancel);

    Select(window, {"frame.ngg", "small.bmp", "stripes.nol"}, "stripes.nol");

    ASSERT_EQ(window.messages.shown.size(), 1u);
    EXPECT_EQ(window.messages.shown[0].text, "Save the changes to frame.ngg?");
    EXPECT_EQ(SelectedNames(window), std::vector<std::string>{"frame.ngg"});
    EXPECT_EQ(window.view.selectedFile, LinesOf(window, {"frame.ngg"}).front());
    EXPECT_EQ(window.view.caption, "Brivelink - frame.ngg");
    EXPECT_TRUE(window.preview.Shows([](int x, int y) { return !Frame(x, y); }));
}

// Files that cannot be read do not hold the others back: the outcome line counts them and its
// tooltip says why; the refused focused file keeps Add to Palm on for the others.
TEST(SelectionModelTest, UnreadableFilesAreCountedAndTheOthersGo) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    palm.logos.folder.Write("broken.ngg", std::string_view("not a logo"));
    window.TypeAndEnter("*.*");
    Select(window, {"broken.ngg", "checker.bmp", "notes.txt", "small.bmp", "stripes.nol"},
           "small.bmp");
    ASSERT_EQ(window.messages.shown.size(), 1u);  // small.bmp's own refusal, as a click shows it
    EXPECT_TRUE(window.view.addEnabled);

    palm.AddForBen();

    EXPECT_EQ(window.messages.shown.size(), 1u);
    EXPECT_EQ(window.view.beeps, 1);
    EXPECT_THAT(palm.palm.desktop.Names("BenS/Install"), ElementsAre("checker.pdb", "stripes.pdb"));
    EXPECT_EQ(window.view.outcome, std::string("2 logos queued for Ben") + kDot + "2 files wait" +
                                       kDot + "2 files not queued");
    EXPECT_EQ(window.view.outcomeDetail,
              palm.Detail({"checker.pdb", "stripes.pdb",
                           "broken.ngg not queued: " +
                               palm.WhyNotRead(logo::LogoKind::kGroupGraphic, "broken.ngg"),
                           "small.bmp not queued: " +
                               palm.WhyNotRead(logo::LogoKind::kBitmap, "small.bmp")}));
}

// One logo queued among files that could not be read is named, as a logo alone is.
TEST(SelectionModelTest, OneQueuedAmongUnreadableIsNamed) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    Select(window, {"small.bmp", "stripes.nol"}, "stripes.nol");
    palm.AddForBen();
    EXPECT_EQ(window.view.outcome, std::string("stripes.pdb queued for Ben") + kDot +
                                       "1 file waits" + kDot + "1 file not queued");
}

TEST(SelectionModelTest, NothingReadableIsToldInAWarningBox) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    palm.logos.folder.Write("broken.ngg", std::string_view("not a logo"));
    window.TypeAndEnter("*.*");
    Select(window, {"broken.ngg", "small.bmp"}, "broken.ngg");
    const std::size_t boxesBefore = window.messages.shown.size();
    const int writesBefore = palm.palm.settings.dwordWrites;

    palm.AddForBen();

    ASSERT_EQ(window.messages.shown.size(), boxesBefore + 1);
    EXPECT_EQ(
        window.messages.shown.back(),
        (ShownBox{"broken.ngg: " + palm.WhyNotRead(logo::LogoKind::kGroupGraphic, "broken.ngg") +
                      "\nsmall.bmp: " + palm.WhyNotRead(logo::LogoKind::kBitmap, "small.bmp"),
                  "Brivelink", 0x30}));
    EXPECT_EQ(window.view.beeps, 0);
    EXPECT_EQ(window.view.outcome, "");
    EXPECT_THAT(palm.palm.desktop.Names("BenS/Install"), IsEmpty());
    EXPECT_EQ(palm.palm.settings.dwordWrites, writesBefore);
}

// Two logos that would make one database (in any case, as an install folder on Windows tells
// them apart) refuse the whole selection before anything is written.
TEST(SelectionModelTest, TwoLogosOfOneDatabaseRefuseTheSelection) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    palm.logos.folder.Write("Frame.nol", logo_files::OperatorLogo(Frame, 244, 5));
    window.TypeAndEnter("*.*");
    Select(window, {"checker.bmp", "frame.ngg", "Frame.nol", "stripes.nol"}, "checker.bmp");
    const int writesBefore = palm.palm.settings.dwordWrites;

    palm.AddForBen();

    // Whichever the list puts first is the earlier.
    const std::vector<std::string> selected = SelectedNames(window);
    const bool ngg = selected.at(1) == "frame.ngg";
    const std::string earlier = ngg ? "frame.ngg" : "Frame.nol";
    const std::string later = ngg ? "Frame.nol" : "frame.ngg";
    EXPECT_THAT(window.messages.shown,
                ElementsAre(ShownBox{later + ": " + logo::DatabaseFileName(later) +
                                         " is already the database of " + earlier +
                                         ", so nothing was queued.",
                                     "Brivelink", 0x30}));
    EXPECT_THAT(palm.palm.desktop.Names("BenS/Install"), IsEmpty());
    EXPECT_EQ(palm.palm.settings.dwordWrites, writesBefore);
    EXPECT_EQ(window.view.beeps, 0);
    EXPECT_EQ(window.view.outcome, "");
}

// A selection holding one logo file goes as one logo always went: the logo shown.
TEST(SelectionModelTest, OneLogoAmongTheSelectedIsAddedAlone) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    window.TypeAndEnter("*.*");
    Select(window, {"frame.ngg"}, "frame.ngg");
    Select(window, {"frame.ngg", "notes.txt"}, "notes.txt");
    EXPECT_EQ(FocusedName(window), "notes.txt");

    palm.AddForBen();

    EXPECT_THAT(palm.palm.desktop.Names("BenS/Install"), ElementsAre("frame.pdb"));
    EXPECT_EQ(window.view.outcome, std::string("frame.pdb queued for Ben") + kDot + "1 file waits");
    ASSERT_TRUE(window.model->LastAdd().has_value());
    EXPECT_EQ(window.model->LastAdd()->outcome.databaseName, "frame.pdb");
}

}  // namespace
