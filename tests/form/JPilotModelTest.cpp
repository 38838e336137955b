// The user box and "Add to Palm" with J-Pilot's queue (POSIX): J-Pilot listed after the Palm
// Desktop users, or alone without Palm Desktop and without its box; the database queued into
// J-Pilot's install list through the same Add to Palm step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ModelWindow.h"
#include "logo/LogoDatabase.h"
#include "logo/ReadLogo.h"
#include "palmdesktop/JPilotQueue.h"
#include "support/TempWinePrefix.h"
#include "support/TestFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::JPilotStandIn;
using testing_support::LogoFolder;
using testing_support::MemorySettings;
using testing_support::ModelWindow;
using testing_support::PalmDesktop;
using testing_support::ShownBox;
using testing_support::Stripes;

namespace fs = std::filesystem;

constexpr const char* kNotInstalled = "The PalmPilot Desktop software is not correctly installed.";

// A home with J-Pilot's folder, and the places the model is told of.
struct JPilotHome {
    // The queue folder is left unmade on purpose of the tests below: queueing has to create it,
    // and a failure case can put a plain file in its place.
    JPilotHome() { fs::create_directories(JPilotFolder()); }

    std::string JPilotFolder() const { return home.Path() + "/.jpilot"; }
    std::string QueueFolder() const { return home.Path() + "/queue"; }
    // Reads the list from the disk at the time of the call, so a test sees what the latest Add to
    // Palm left there.
    std::string List() const {
        return testing_support::ReadFileText(JPilotFolder() + "/jpilot.install");
    }
    palmdesktop::JPilotPlaces Places() const { return {JPilotFolder(), QueueFolder()}; }

    testing_support::TestFolder home;
};

// Which Palm Desktop the window finds.
enum class Palm { kNone, kAnnaAndBen, kUsersDatMissing };

// The model in a folder of logos, over the chosen Palm Desktop, with or without J-Pilot.
struct Window {
    // The window comes last because its construction already runs the two callbacks below, which
    // reach through `this` into settings, palm and jpilot. A PalmDesktop is built even for kNone;
    // the model doesn't find it then, since settings refers to the empty store.
    Window(Palm palmKind, bool withJPilot)
        : palm(PalmOptions(palmKind)),
          settings(palmKind == Palm::kNone ? bare : palm.settings),
          window(
              logos.Path(), {},
              [this](platform::MessageBoxService& boxes) {
                  // Counted before anything that can throw, so a failed attempt counts as well.
                  ++userDataMade;
                  return std::make_unique<palmdesktop::TUserData>(
                      palmdesktop::DesktopServices{settings, palm.files, boxes});
              },
              JPilotStandIn{[this, withJPilot]() -> std::unique_ptr<palmdesktop::InstallTargets> {
                                // J-Pilot's folder exists in either case, so this flag alone
                                // decides whether the model gets the target; null stands for no
                                // J-Pilot.
                                if (!withJPilot)
                                    return nullptr;
                                return std::make_unique<palmdesktop::JPilotQueue>(jpilot.Places());
                            },
                            [this] { return palmdesktop::TUserData::Installed(settings); }}) {}

    // Static, since it runs in the initializer list before palm exists. kNone keeps users.dat,
    // because there the choice of settings is what hides Palm Desktop.
    static PalmDesktop::Options PalmOptions(Palm kind) {
        PalmDesktop::Options options;
        options.usersDat = kind != Palm::kUsersDatMissing;
        return options;
    }

    // The index is the chosen line of the user box and the text is what the box shows; -1 stands
    // for a name typed without choosing a line.
    void Add(int index, const std::string& text) {
        window.model->ButtonAddClick(form::UserChoice{index, text});
    }

    // Members are built in this order, whatever the initializer list says: palm and bare must
    // precede settings, which refers into one of them, and window must stay last.
    LogoFolder logos;
    JPilotHome jpilot;
    PalmDesktop palm;
    MemorySettings bare;  // no Palm Desktop keys at all
    platform::SettingsStore& settings;
    // Has to stay above window: declared after it, this zero would wipe out a count made while the
    // window was being built.
    int userDataMade = 0;
    ModelWindow window;
};

// Drops captions and icons but keeps the order shown, so a table row can give its boxes as plain
// strings.
std::vector<std::string> Texts(const std::vector<ShownBox>& boxes) {
    std::vector<std::string> texts;
    for (const ShownBox& box : boxes)
        texts.push_back(box.text);
    return texts;
}

TEST(JPilotModelTest, UserBoxWithAndWithoutEachTarget) {
    struct Case {
        const char* name;
        Palm palm;
        bool jpilot;
        std::vector<std::string> users;  // what the box lists
        // Index into users, or -1 for none. With Anna, Ben and J-Pilot it is 1, thus Ben: adding
        // J-Pilot at the end shifts no Palm Desktop user and does not take over the selection.
        int selected;
        bool enabled;
        std::vector<std::string> boxes;  // texts shown at start
    };
    const Case cases[] = {
        {"Palm Desktop's users, then J-Pilot",
         Palm::kAnnaAndBen,
         true,
         {"Anna", "Ben", "J-Pilot"},
         1,
         true,
         {}},
        {"Palm Desktop alone", Palm::kAnnaAndBen, false, {"Anna", "Ben"}, 1, true, {}},
        {"J-Pilot alone: no box", Palm::kNone, true, {"J-Pilot"}, 0, true, {}},
        {"neither: Palm Desktop's box and the box off",
         Palm::kNone,
         false,
         {},
         -1,
         false,
         {kNotInstalled}},
        {"users.dat unreadable: the error, and J-Pilot still offered",
         Palm::kUsersDatMissing,
         true,
         {"J-Pilot"},
         0,
         true,
         {"Fichier introuvable."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w(c.palm, c.jpilot);
        const testing_support::RecordingView& view = w.window.view;
        EXPECT_EQ(view.users, c.users);
        EXPECT_EQ(view.user, c.selected);
        EXPECT_EQ(view.usersEnabled, c.enabled);
        EXPECT_EQ(Texts(w.window.messages.shown), c.boxes);
        // The model's own list must agree with what the view was given, since a chosen index is
        // counted in it.
        EXPECT_EQ(w.window.model->UserNames(), c.users);
        // Each entry's tooltip says where its files go.
        std::vector<std::string> tips;
        for (const std::string& user : c.users) {
            // A Palm Desktop user's folder here is the name plus "S", as in AnnaS and BenS;
            // J-Pilot's tip names its own folder, not the queue folder where the database is
            // written. With no users, no tips are expected either.
            tips.push_back(user == "J-Pilot" ? w.jpilot.JPilotFolder()
                                             : w.palm.InstallFolder(user + "S"));
        }
        EXPECT_EQ(view.tips, tips);
    }
}

TEST(JPilotModelTest, WithoutPalmDesktopTheUserDirectoryIsNotEvenMade) {
    Window w(Palm::kNone, true);
    // The null user data below would also result from a factory that ran and threw; the zero count
    // rules that out.
    EXPECT_EQ(w.userDataMade, 0);
    EXPECT_EQ(w.window.model->UserData(), nullptr);
}

TEST(JPilotModelTest, AddToPalmForJPilotQueuesTheDatabaseInItsInstallList) {
    Window w(Palm::kAnnaAndBen, true);
    ModelWindow& window = w.window;
    ASSERT_TRUE(window.ClickFile("stripes.nol"));

    w.Add(2, "J-Pilot");

    EXPECT_THAT(window.messages.shown, IsEmpty());
    EXPECT_EQ(window.view.beeps, 1);
    const std::string queued = w.jpilot.QueueFolder() + "/stripes.pdb";
    // The list holds one full path per line, with a newline after the last one too.
    EXPECT_EQ(w.jpilot.List(), queued + "\n");
    // The expected bytes are made from the same logo, name and clock as the window uses; a
    // different time could change the database. std::get throws if the logo could not be read.
    const logo::Logo logo = std::get<logo::Logo>(logo::ReadLogo(
        logo::LogoKind::kOperatorLogo, logo_files::OperatorLogo(Stripes, 244, 5), "stripes.nol"));
    const std::vector<std::uint8_t> expected =
        logo::EncodeLogoDatabase(logo, "stripes.nol", window.now);
    const std::string bytes = testing_support::ReadFileText(queued);
    // The file text is converted char by char to unsigned bytes, so values above 127 compare
    // correctly.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
    ASSERT_TRUE(window.model->LastAdd().has_value());
    EXPECT_EQ(window.model->LastAdd()->outcome,
              (palmdesktop::AddOutcome{.queued = true,
                                       .databaseName = "stripes.pdb",
                                       .installFolder = w.jpilot.QueueFolder(),
                                       .queuedName = "stripes.pdb",
                                       .hostFolder = {}}));
    EXPECT_EQ(window.model->LastAdd()->userName, "J-Pilot");
    // Palm Desktop's users were not touched.
    EXPECT_THAT(w.palm.desktop.Names("BenS"), IsEmpty());
    EXPECT_EQ(w.palm.Flag(3), std::nullopt);

    // Typed rather than chosen, and again before a sync: a second copy under a free name.
    w.Add(-1, "J-Pilot");
    // Beeps add up over the window's life: one from the first add, one from this.
    EXPECT_EQ(window.view.beeps, 2);
    // The first entry stays and the new one is appended; the number goes before the extension,
    // giving stripes-2.pdb.
    EXPECT_EQ(w.jpilot.List(), queued + "\n" + w.jpilot.QueueFolder() + "/stripes-2.pdb\n");
    EXPECT_EQ(window.model->LastAdd()->outcome.queuedName, "stripes-2.pdb");
}

// A queueing J-Pilot's list cannot take is the standard error box, naming J-Pilot's file or
// folder at fault; no beep, nothing queued.
TEST(JPilotModelTest, AFailedJPilotQueueingShowsItsErrorWithoutBeep) {
    struct Case {
        const char* name;
        // Called once the window is up and before the add, so startup meets an intact home and
        // just the queueing fails.
        std::function<std::string(const JPilotHome&)> spoil;  // gives the path at fault
    };
    const Case cases[] = {
        {"queue folder's place taken by a file",
         [](const JPilotHome& home) {
             testing_support::WriteFileBytes(home.QueueFolder(), "in the way");
             return home.QueueFolder();
         }},
        {"install list that is a folder",
         [](const JPilotHome& home) {
             const std::string list = home.JPilotFolder() + "/jpilot.install";
             // A folder by that name cannot be opened as a file to append to.
             fs::create_directories(list);
             return list;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w(Palm::kNone, true);
        ModelWindow& window = w.window;
        ASSERT_TRUE(window.ClickFile("stripes.nol"));
        const std::string atFault = c.spoil(w.jpilot);

        w.Add(0, "J-Pilot");

        EXPECT_EQ(window.view.beeps, 0);
        // Without Palm Desktop but with J-Pilot, startup shows no box, so the single one here
        // comes from the add. The assertion also guards the indexing below.
        ASSERT_EQ(window.messages.shown.size(), 1u);
        EXPECT_EQ(window.messages.shown[0].flags, platform::mb::kIconError);
        const std::string& text = window.messages.shown[0].text;
        EXPECT_THAT(text, ::testing::StartsWith(atFault + ": "));
        EXPECT_THAT(text, ::testing::EndsWith("."));
        // The 3 covers the ": " after the path and the final ".". For a path of 20 characters an
        // empty reason would give 23, so the text must be longer than that.
        EXPECT_GT(text.size(), atFault.size() + 3) << "the error itself is said too";
        // Tests for a regular file rather than mere existence, because in the second case a folder
        // of that name is there.
        EXPECT_FALSE(fs::is_regular_file(w.jpilot.JPilotFolder() + "/jpilot.install"));
        EXPECT_FALSE(window.model->LastAdd().has_value());
    }
}

}  // namespace
