// The user box and "Add to Palm" against the form model: the users listed with the last one
// chosen, the database queued into the chosen user's install folder with the user's flag,
// nothing left behind; the user typed into the box; and the ways it stops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include "ModelWindow.h"
#include "logo/LogoDatabase.h"
#include "logo/ReadLogo.h"
#include "platform/RunError.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::LogoFolder;
using testing_support::ModelWindow;
using testing_support::PalmDesktop;
using testing_support::ShownBox;
using testing_support::Stripes;

// An install folder as the stand-in's host names it, where that is another path (on Linux, with
// "/" for "\\"), else "".
std::string HostFolder(const std::string& folder) {
    const std::string host = testing_support::LocalFiles().HostPath(folder);
    return host == folder ? std::string() : host;
}

// The outcome line's tooltip for an install folder: the folder as Palm Desktop names it, and on
// a second line the host's path where that differs.
std::string OutcomeDetail(const std::string& folder) {
    const std::string host = HostFolder(folder);
    return host.empty() ? folder : folder + "\n" + host;
}

constexpr const char* kChooseUser = "Choose a Palm user in the Palm name box.";
constexpr const char* kNoUser = "No Palm Desktop user could be read.";

// The system's temporary folder points into a folder of the test's own while it lives, so
// that what the model leaves there shows.
class ScopedTempFolder {
public:
    ScopedTempFolder() {
        if (const char* value = std::getenv(kVariable))
            saved_ = value;
        Set(folder.Path().c_str());
    }
    ~ScopedTempFolder() { Set(saved_ ? saved_->c_str() : nullptr); }

    testing_support::TestFolder folder;

private:
#ifdef _WIN32
    static constexpr const char* kVariable = "TMP";
    static void Set(const char* value) {
        _putenv_s(kVariable, value ? value : "");
    }
#else
    static constexpr const char* kVariable = "TMPDIR";
    static void Set(const char* value) {
        if (value)
            setenv(kVariable, value, 1);
        else
            unsetenv(kVariable);
    }
#endif
    std::optional<std::string> saved_;
};

// The model over a Palm Desktop of Anna and Ben, in a folder of logos.
struct PalmWindow {
    explicit PalmWindow(const PalmDesktop::Options& options = {})
        : palm(options), window(logos.Path(), {}, [this](platform::MessageBoxService& boxes) {
              return palm.MakeUsers(boxes);
          }) {}

    void Add(int index, const std::string& text) {
        window.model->ButtonAddClick(form::UserChoice{index, text});
    }
    // Ben, as the box shows him at start.
    void AddForShownUser() { Add(window.view.user, window.view.users.at(1)); }

    LogoFolder logos;
    PalmDesktop palm;
    ScopedTempFolder temp;
    ModelWindow window;
};

logo::Logo OperatorLogo(const std::vector<std::uint8_t>& file) {
    return std::get<logo::Logo>(logo::ReadLogo(logo::LogoKind::kOperatorLogo, file, "logo.nol"));
}

TEST(AddToPalmModelTest, UserBoxListsTheUsersWithTheLastOneChosen) {
    PalmWindow palm;
    EXPECT_EQ(palm.window.view.users, (std::vector<std::string>{"Anna", "Ben"}));
    EXPECT_EQ(palm.window.view.user, 1);
    EXPECT_TRUE(palm.window.view.usersEnabled);
    EXPECT_THAT(palm.window.messages.shown, IsEmpty());
}

TEST(AddToPalmModelTest, AddQueuesTheDatabaseForTheChosenUser) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    ASSERT_TRUE(window.ClickFile("stripes.nol"));

    palm.AddForShownUser();

    EXPECT_THAT(window.messages.shown, IsEmpty());
    EXPECT_EQ(window.view.beeps, 1);
    const std::vector<std::uint8_t> queued = palm.palm.desktop.Read("BenS/Install/stripes.pdb");
    EXPECT_EQ(queued,
              logo::EncodeLogoDatabase(OperatorLogo(logo_files::OperatorLogo(Stripes, 244, 5)),
                                       "stripes.nol", window.now));
    EXPECT_EQ(queued.size(), 278u);
    EXPECT_EQ(palm.palm.Flag(3), 1u);
    EXPECT_EQ(palm.palm.Flag(1), std::nullopt);
    EXPECT_THAT(palm.palm.desktop.Names("AnnaS"), IsEmpty());
    EXPECT_THAT(palm.temp.folder.Names(), IsEmpty());
    EXPECT_THAT(palm.palm.desktop.Names(), ElementsAre("AnnaS", "BenS", "users.dat"));
    ASSERT_TRUE(window.model->LastAdd().has_value());
    EXPECT_EQ(
        window.model->LastAdd()->outcome,
        (palmdesktop::AddOutcome{true, "stripes.pdb", palm.palm.InstallFolder("BenS"),
                                 "stripes.pdb", HostFolder(palm.palm.InstallFolder("BenS"))}));
    EXPECT_EQ(window.model->LastAdd()->userName, "Ben");
    // The window is as it was, so the same logo can go to another user.
    EXPECT_TRUE(window.view.addEnabled);
    EXPECT_EQ(window.view.caption, "Brivelink - stripes.nol");

    palm.Add(0, "Anna");
    EXPECT_EQ(window.view.beeps, 2);
    EXPECT_EQ(palm.palm.desktop.Read("AnnaS/Install/stripes.pdb"), queued);
    EXPECT_EQ(palm.palm.Flag(1), 1u);
    EXPECT_THAT(palm.temp.folder.Names(), IsEmpty());
}

// A logo database opens like the other kinds, its picture and operator record's network shown,
// and Add to Palm queues it byte for byte under its own name; one of another type is refused
// with what it is and cannot be added.
TEST(AddToPalmModelTest, ALogoDatabaseOpensAndIsQueuedAsItIs) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    // Not the writer's date nor a name the logo file's name would give.
    const std::vector<std::uint8_t> database = logo_files::ExpectedDatabase(
        "Telia 2009", logo_files::Draw(Stripes), true, 244, 91, 3'000'000'000u);
    palm.logos.folder.Write("telia.pdb", database);
    std::vector<std::uint8_t> memo = database;
    std::copy_n("DATAmemo", 8, memo.begin() + 60);
    palm.logos.folder.Write("memo.pdb", memo);
    window.TypeAndEnter("*.pdb");

    ASSERT_TRUE(window.ClickFile("telia.pdb"));
    EXPECT_THAT(window.messages.shown, IsEmpty());
    EXPECT_TRUE(window.view.preview.Shows(Stripes));
    EXPECT_EQ(window.view.network, "MCC 244 \xC2\xB7 MNC 91");
    EXPECT_EQ(window.model->LogoKind(), logo::LogoKind::kDatabase);
    EXPECT_TRUE(window.view.addEnabled);

    palm.AddForShownUser();
    EXPECT_THAT(window.messages.shown, IsEmpty());
    EXPECT_THAT(palm.palm.desktop.Names("BenS/Install"), ElementsAre("telia.pdb"));
    EXPECT_EQ(palm.palm.desktop.Read("BenS/Install/telia.pdb"), database);
    EXPECT_EQ(palm.palm.Flag(3), 1u);
    EXPECT_EQ(window.view.outcome, "telia.pdb queued for Ben \xC2\xB7 1 file waits");

    ASSERT_TRUE(window.ClickFile("memo.pdb"));
    EXPECT_THAT(window.messages.shown,
                ElementsAre(ShownBox{"Invalid file : memo.pdb, type DATA creator memo: not a logo "
                                     "database. Needed : type Icon creator Sorv",
                                     "Sorvane", 0x30}));
    EXPECT_FALSE(window.view.addEnabled);
    EXPECT_EQ(window.view.outcome, "");
}

// The outcome line tells the last Add to Palm that queued: the database, for whom, and the
// install folder as its detail (with the host's path beside it where that differs). It goes when
// another logo loads or an Add to Palm fails, and stays for a file that no reader takes.
TEST(AddToPalmModelTest, OutcomeLineTellsTheLastQueueing) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    window.TypeAndEnter("*.*");
    const std::string queuedForBen = "stripes.pdb queued for Ben \xC2\xB7 1 file waits";
    EXPECT_EQ(window.view.outcome, "");

    ASSERT_TRUE(window.ClickFile("stripes.nol"));
    palm.AddForShownUser();
    EXPECT_EQ(window.view.outcome, queuedForBen);
    EXPECT_EQ(window.view.outcomeDetail, OutcomeDetail(palm.palm.InstallFolder("BenS")));
    EXPECT_EQ(window.view.beeps, 1);  // the beep stays

    ASSERT_TRUE(window.ClickFile("notes.txt"));
    EXPECT_EQ(window.view.outcome, queuedForBen);
    ASSERT_TRUE(window.ClickFile("frame.ngg"));
    EXPECT_EQ(window.view.outcome, "");
    EXPECT_EQ(window.view.outcomeDetail, "");

    palm.Add(0, "Anna");
    EXPECT_EQ(window.view.outcome, "frame.pdb queued for Anna \xC2\xB7 1 file waits");
    EXPECT_EQ(window.view.outcomeDetail, OutcomeDetail(palm.palm.InstallFolder("AnnaS")));
    // The count is of the whole folder: Ben's earlier logo still waits, and the same logo
    // queued again replaces its copy.
    palm.Add(1, "Ben");
    EXPECT_EQ(window.view.outcome, "frame.pdb queued for Ben \xC2\xB7 2 files wait");
    palm.Add(1, "Ben");
    EXPECT_EQ(window.view.outcome, "frame.pdb queued for Ben \xC2\xB7 2 files wait");
    palm.Add(-1, "Nobody");
    EXPECT_EQ(window.messages.shown.back(), (ShownBox{kChooseUser, "Brivelink", 0x30}));
    EXPECT_EQ(window.view.outcome, "");
    EXPECT_EQ(window.view.outcomeDetail, "");
    EXPECT_EQ(window.view.beeps, 4);
}

// After a logo is loaded, a file of no kind selected (by a click through "All files", or by
// its typed name): nothing loads, and the database is the shown logo's, named after its file.
TEST(AddToPalmModelTest, AddNamesTheDatabaseAfterTheLoadedLogo) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "clicked");
        PalmWindow palm;
        ModelWindow& window = palm.window;
        ASSERT_TRUE(window.ClickFile("stripes.nol"));
        if (typed) {
            window.TypeAndEnter("notes.txt");
        } else {
            window.TypeAndEnter("*.*");
            ASSERT_TRUE(window.ClickFile("stripes.nol"));  // Add to Palm on again
            ASSERT_TRUE(window.ClickFile("notes.txt"));
        }
        ASSERT_EQ(window.view.SelectedName(), "notes.txt");
        EXPECT_EQ(window.view.caption, "Brivelink - stripes.nol");
        EXPECT_EQ(window.model->LoadedName(), "stripes.nol");

        palm.AddForShownUser();

        EXPECT_THAT(palm.palm.desktop.Names("BenS/Install"), ElementsAre("stripes.pdb"));
        EXPECT_EQ(palm.palm.desktop.Read("BenS/Install/stripes.pdb"),
                  logo::EncodeLogoDatabase(OperatorLogo(logo_files::OperatorLogo(Stripes, 244, 5)),
                                           "stripes.nol", window.now));
        EXPECT_EQ(window.view.outcome, "stripes.pdb queued for Ben \xC2\xB7 1 file waits");
    }
}

// HotSync Manager opens the files of its install folder by their names in the ANSI code page:
// a logo whose name holds a character it lacks is queued with "_" for it, and the line says so.
TEST(AddToPalmModelTest, TheQueuedNameIsOneHotSyncManagerCanOpen) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    const std::string logoName = "\u03A9mega caf\u00E9.nol";  // "Ωmega café.nol"
    palm.logos.folder.Write(logoName, logo_files::OperatorLogo(Stripes, 244, 5));
    window.TypeAndEnter("*.*");
    ASSERT_TRUE(window.ClickFile(logoName));

    palm.AddForShownUser();

    EXPECT_THAT(palm.palm.desktop.Names("BenS/Install"), ElementsAre("_mega caf\u00E9.pdb"));
    EXPECT_EQ(window.view.outcome, "_mega caf\u00E9.pdb queued for Ben \u00B7 1 file waits");
    EXPECT_EQ(window.view.beeps, 1);
}

struct UserCase {
    const char* name;
    int index;              // the box's selected entry
    const char* text;       // what its edit field shows
    const char* queuedFor;  // the user folder, or "" for the warning
    int selectedAfter;      // the entry the box shows afterwards
};

// A row shows as its name in test output and in ctest's list.
void PrintTo(const UserCase& row, std::ostream* out) {
    *out << row.name;
}

class TypedUserTest : public ::testing::TestWithParam<UserCase> {};

// The box's entry counts when its edit shows that entry's name; a typed text counts when it is
// exactly a user's name (whose entry is then selected); otherwise nothing is queued.
TEST_P(TypedUserTest, ChoosesTheUserOrAsksForOne) {
    const UserCase& c = GetParam();
    PalmWindow palm;
    ModelWindow& window = palm.window;
    ASSERT_TRUE(window.ClickFile("stripes.nol"));

    palm.Add(c.index, c.text);

    if (*c.queuedFor) {
        EXPECT_THAT(window.messages.shown, IsEmpty());
        EXPECT_EQ(window.view.beeps, 1);
        EXPECT_THAT(palm.palm.desktop.Names(std::string(c.queuedFor) + "/Install"),
                    ElementsAre("stripes.pdb"));
    } else {
        EXPECT_THAT(window.messages.shown, ElementsAre(ShownBox{kChooseUser, "Brivelink", 0x30}));
        EXPECT_EQ(window.view.beeps, 0);
        EXPECT_THAT(palm.palm.settings.DwordNames(), IsEmpty());
        EXPECT_FALSE(window.model->LastAdd().has_value());
    }
    EXPECT_EQ(window.view.user, c.selectedAfter);
    EXPECT_THAT(palm.temp.folder.Names(), IsEmpty());
}

const UserCase kUserCases[] = {
    {"EntryShownInTheEdit", 1, "Ben", "BenS", 1},
    {"ExactTypedNameChoosesThatUser", 1, "Anna", "AnnaS", 0},
    {"TypedNameWithNoEntrySelected", -1, "Ben", "BenS", 1},
    {"OtherCaseIsNoUser", 1, "anna", "", 1},
    {"EmptyIsNoUser", -1, "", "", 1},
};

INSTANTIATE_TEST_SUITE_P(Table, TypedUserTest, ::testing::ValuesIn(kUserCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed queueing is told in the command line's words: the logo file, the database, the user,
// the install folder and why; it does not beep, and leaves the queue and the flags as they were.
TEST(AddToPalmModelTest, FailedQueueingSaysWhyWithoutBeep) {
    struct Case {
        const char* name;
        PalmDesktop::Options options;
        std::optional<int> refusedFileWrite;
        std::optional<platform::SettingWriteError::Why> refusedFlagWrite;
        // Behind "stripes.nol: could not queue stripes.pdb for Ben in <folder>: ", with "%f" for
        // the install folder's host path.
        std::string why;
    };
    PalmDesktop::Options noFolders;
    noFolders.userFolders = false;
    PalmDesktop::Options noHotSyncKey;
    noHotSyncKey.hotSyncKey = false;
    const std::string takenBack = "; stripes.pdb was taken out of the install folder again";
    const Case cases[] = {
        {"user folder missing: the copy fails",
         noFolders,
         {},
         {},
         platform::FileCreateError("%f/stripes.pdb").what()},
        {"a full disk", {}, platform::io_code::kDiskFull, {}, "Disque plein"},
        {"a read-only install folder",
         {},
         platform::io_code::kAccessDenied,
         {},
         "Accès au fichier refusé"},
        {"HotSync Manager key missing: the copy is taken back",
         noHotSyncKey,
         {},
         {},
         "the install flag could not be raised (HotSync Manager's settings are missing)" +
             takenBack},
        {"a stuck wineserver: the copy is taken back",
         {},
         {},
         platform::SettingWriteError::Why::kServerSilent,
         "the install flag could not be raised (the Wine prefix's wineserver does not answer)" +
             takenBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PalmWindow palm(c.options);
        palm.palm.files.refusedWrite = c.refusedFileWrite;
        palm.palm.settings.refusedWrite = c.refusedFlagWrite;
        ModelWindow& window = palm.window;
        ASSERT_TRUE(window.ClickFile("stripes.nol"));
        const std::string folder = palm.palm.InstallFolder("BenS");
        std::string why = c.why;
        if (const std::size_t at = why.find("%f"); at != std::string::npos)
            why.replace(at, 2, testing_support::LocalFiles().HostPath(folder));

        palm.AddForShownUser();

        EXPECT_EQ(window.view.beeps, 0);
        EXPECT_THAT(window.messages.shown,
                    ElementsAre(ShownBox{"stripes.nol: could not queue stripes.pdb for Ben in " +
                                             folder + ": " + why + ".",
                                         "Brivelink", 0x30}));
        EXPECT_THAT(palm.palm.settings.DwordNames(), IsEmpty());
        if (c.options.userFolders) {
            EXPECT_THAT(palm.palm.desktop.Names("BenS"), ElementsAre("Install"));
            EXPECT_THAT(palm.palm.desktop.Names("BenS/Install"), IsEmpty());
        }
        EXPECT_THAT(palm.temp.folder.Names(), IsEmpty());
        EXPECT_FALSE(window.model->LastAdd().has_value());
        EXPECT_EQ(window.view.outcome, "");
    }
}

// Without a user directory, or without users, nothing is written and the user is told.
TEST(AddToPalmModelTest, NoPalmUserStopsAdding) {
    PalmDesktop::Options noUsersDat;
    noUsersDat.usersDat = false;
    PalmDesktop::Options noPath;
    noPath.path = false;
    for (const auto& [name, options, startBox] :
         {std::tuple{"users.dat missing: no user directory", noUsersDat, "Fichier introuvable."},
          std::tuple{"no Path value: no users", noPath, ""}}) {
        SCOPED_TRACE(name);
        PalmWindow palm(options);
        ModelWindow& window = palm.window;
        if (*startBox) {
            EXPECT_THAT(window.messages.shown, ElementsAre(ShownBox{startBox, "Brivelink", 0x10}));
        } else {
            EXPECT_THAT(window.messages.shown, IsEmpty());
            EXPECT_FALSE(window.view.usersEnabled);
        }
        ASSERT_TRUE(window.ClickFile("stripes.nol"));

        palm.Add(-1, "");

        EXPECT_EQ(window.messages.shown.back(), (ShownBox{kNoUser, "Brivelink", 0x30}));
        EXPECT_EQ(window.view.beeps, 0);
        EXPECT_THAT(palm.palm.settings.DwordNames(), IsEmpty());
        EXPECT_THAT(palm.temp.folder.Names(), IsEmpty());
        EXPECT_THAT(palm.logos.folder.Names(),
                    ElementsAre("checker.bmp", "frame.ngg", "more", "notes.txt", "small.bmp",
                                "stripes.nol"));
    }
}

// A database that cannot be written (an MNC above 255) stops at the error box, which says why;
// its temporary folder goes too.
TEST(AddToPalmModelTest, FailedWriteQueuesNothingAndLeavesNothing) {
    PalmWindow palm;
    ModelWindow& window = palm.window;
    palm.logos.folder.Write("wide.nol", logo_files::OperatorLogo(Stripes, 244, 300));
    window.model->FilterComboBox1Change(0);  // lists the new file
    ASSERT_TRUE(window.ClickFile("wide.nol"));

    palm.AddForShownUser();

    EXPECT_THAT(
        window.messages.shown,
        ElementsAre(ShownBox{"MNC 300 is above 255, the largest an operator logo can carry.",
                             "Brivelink", 0x10}));
    EXPECT_EQ(window.view.beeps, 0);
    EXPECT_THAT(palm.palm.desktop.Names("BenS/Install"), IsEmpty());
    EXPECT_THAT(palm.palm.settings.DwordNames(), IsEmpty());
    EXPECT_THAT(palm.temp.folder.Names(), IsEmpty());
}

// Nothing loaded: "Add to Palm" does nothing at all.
TEST(AddToPalmModelTest, NothingLoadedDoesNothing) {
    PalmWindow palm;
    palm.AddForShownUser();
    EXPECT_THAT(palm.window.messages.shown, IsEmpty());
    EXPECT_EQ(palm.window.view.beeps, 0);
    EXPECT_THAT(palm.palm.settings.DwordNames(), IsEmpty());
}

}  // namespace
