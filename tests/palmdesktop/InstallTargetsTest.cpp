// The install targets of the user box: Palm Desktop's users through TUserData, and the list
// that puts several kinds one behind the other.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "palmdesktop/AutoInst.h"
#include "palmdesktop/InstallTargetList.h"
#include "palmdesktop/PalmDesktopUsers.h"
#include "platform/RunError.h"
#include "platform/wine/WineFiles.h"
#include "platform/wine/WineRegistry.h"
#include "support/FakeWine.h"
#include "support/RecordingMessageBox.h"
#include "support/TempWinePrefix.h"
#include "support/TestFolder.h"

namespace palmdesktop {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::PalmDesktopSetup;
using testing_support::ReadFileText;
using testing_support::WriteFileBytes;

// A kind of target with named targets that records what it was asked to queue.
class FakeKind : public InstallTargets {
public:
    // The default index is stored unchecked, so a kind with a count of 0 can still report one; the
    // tests use that to see whether the list takes a default from an empty kind.
    FakeKind(std::string prefix, int count, int defaultIndex)
        : prefix_(std::move(prefix)), count_(count), default_(defaultIndex) {}

    int Count() const override { return count_; }
    // The name carries the index the kind itself was given: prefix "palm" and index 1 give
    // "palm1". Nothing checks the range, so an index routed without subtracting the earlier kinds'
    // targets would show as a wrong number in the recorded text.
    std::string Name(int index) const override { return prefix_ + std::to_string(index); }
    std::string Where(int index) const override { return "/" + Name(index); }
    int DefaultIndex() const override { return default_; }
    QueueResult Queue(int index, const std::string& fileName,
                      std::span<const std::uint8_t> database) override {
        // Target, file name and contents go into one string, so a single comparison checks the
        // routed index and that the bytes arrived unchanged.
        queued.push_back(Name(index) + " " + fileName + " " +
                         std::string(database.begin(), database.end()));
        return {.queued = true, .folder = Where(index), .fileName = fileName, .hostFolder = {}};
    }
    // Reports one waiting file named after the target, so the answer tells which kind and which
    // index were asked.
    QueueContents Waiting(int index) override {
        return {{{Name(index) + ".pdb", Where(index) + ".pdb", true}}, true};
    }
    void Remove(int index, const std::string& file) override {
        removed.push_back(Name(index) + " " + file);
    }

    std::vector<std::string> queued;
    std::vector<std::string> removed;

private:
    std::string prefix_;
    int count_;
    int default_;
};

// Returns a new vector. As a temporary argument it lives until the end of the full call, long
// enough for the span that Queue takes.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<std::string> Names(const InstallTargets& targets) {
    std::vector<std::string> names;
    for (int i = 0; i < targets.Count(); ++i)
        names.push_back(targets.Name(i));
    return names;
}

TEST(InstallTargetListTest, ListsTheKindsInOrderAndRoutesEachIndexToItsKind) {
    FakeKind palm("palm", 2, 1);
    // A kind without targets takes up no index. Between the two others it shows that the list
    // passes over it: index 2 is beyond palm's two targets, the empty kind takes nothing off, and
    // 2 - 2 = 0 is jpilot's first.
    FakeKind empty("empty", 0, 0);
    FakeKind jpilot("jpilot", 1, 0);
    InstallTargetList list;
    list.Add(palm);
    list.Add(empty);
    list.Add(jpilot);

    EXPECT_EQ(list.Count(), 3);
    EXPECT_THAT(Names(list), ElementsAre("palm0", "palm1", "jpilot0"));
    EXPECT_EQ(list.Where(2), "/jpilot0");
    // Palm comes first and has targets, so its own default of 1 is the list's default too, with no
    // offset added.
    EXPECT_EQ(list.DefaultIndex(), 1);

    QueueResult result = list.Queue(2, "logo.pdb", Bytes("one"));
    EXPECT_TRUE(result.queued);
    EXPECT_EQ(result.folder, "/jpilot0");
    list.Queue(0, "a.pdb", Bytes("two"));
    EXPECT_THAT(palm.queued, ElementsAre("palm0 a.pdb two"));
    EXPECT_THAT(jpilot.queued, ElementsAre("jpilot0 logo.pdb one"));

    EXPECT_EQ(list.Waiting(2).files.front().name, "jpilot0.pdb");
    // Index 1 is the last of palm's targets and 2 the first of jpilot's, so these two calls check
    // both sides of the border between the kinds.
    list.Remove(1, "b.pdb");
    list.Remove(2, "c.pdb");
    EXPECT_THAT(palm.removed, ElementsAre("palm1 b.pdb"));
    EXPECT_THAT(jpilot.removed, ElementsAre("jpilot0 c.pdb"));
}

TEST(InstallTargetListTest, IndicesOutsideTheListQueueNothing) {
    FakeKind palm("palm", 2, 0);
    FakeKind jpilot("jpilot", 1, 0);
    InstallTargetList list;
    list.Add(palm);
    list.Add(jpilot);
    // One below the first index, the first past the end (2 + 1 targets make 0 to 2 valid), and one
    // far beyond.
    for (int index : {-1, 3, 100}) {
        SCOPED_TRACE(index);
        QueueResult result = list.Queue(index, "a.pdb", Bytes("x"));
        EXPECT_FALSE(result.queued);
        EXPECT_EQ(result.folder, "");
        EXPECT_EQ(list.Name(index), "");
        EXPECT_EQ(list.Where(index), "");
        EXPECT_THAT(list.Waiting(index).files, IsEmpty());
        // Remove returns nothing that could tell of a bad index, so it throws, while the calls
        // above answer with an empty or unqueued result.
        EXPECT_THROW(list.Remove(index, "a.pdb"), QueueError);
    }
    EXPECT_THAT(palm.queued, IsEmpty());
    EXPECT_THAT(jpilot.queued, IsEmpty());
    EXPECT_THAT(palm.removed, IsEmpty());
    EXPECT_THAT(jpilot.removed, IsEmpty());
}

TEST(InstallTargetListTest, TheDefaultIsTheFirstKindWithTargets) {
    struct Case {
        const char* name;
        int palmCount;
        int palmDefault;
        int expected;
    };
    // In the first row palm has three targets and its default 2 is taken. In the second palm has
    // none, so jpilot's default 0 applies, at list index 0 because no targets come before it.
    const Case cases[] = {
        {"Palm Desktop's last user", 3, 2, 2},
        {"no Palm Desktop users: J-Pilot", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeKind palm("palm", c.palmCount, c.palmDefault);
        FakeKind jpilot("jpilot", 1, 0);
        InstallTargetList list;
        list.Add(palm);
        list.Add(jpilot);
        EXPECT_EQ(list.DefaultIndex(), c.expected);
        // The index alone would not tell the kinds apart when it is 0; the name shows whose target
        // it is.
        EXPECT_EQ(list.Name(list.DefaultIndex()), c.palmCount ? "palm2" : "jpilot0");
    }
    // With no kinds the default is still 0, although there is no target 0. A caller has to look at
    // Count before using the default.
    InstallTargetList nothing;
    EXPECT_EQ(nothing.Count(), 0);
    EXPECT_EQ(nothing.DefaultIndex(), 0);
}

// ---- Palm Desktop's users ----------------------------------------------------------------

struct Desktop {
    explicit Desktop(const PalmDesktopSetup& setup) : palm(setup) {}

    // Declared first because settings and files are initialised from its path; being destroyed in
    // reverse order, they are gone before the prefix is.
    testing_support::TempPalmDesktop palm;
    platform::WineRegistry settings{palm.Path()};
    platform::WineFiles files{palm.Path()};
    testing_support::RecordingMessageBox boxes;
};

TEST(PalmDesktopUsersTest, OneTargetPerUserQueuedIntoItsInstallFolder) {
    Desktop desktop(PalmDesktopSetup().WithLastUserName("Ben"));
    // "Jos\xE9" is José in Windows-1252, as Palm Desktop stores it.
    desktop.palm.WriteUsersDat(
        testing_support::UsersDat({{1, "Jos\xE9", "JoseS"}, {3, "Ben", "BenS"}}));
    // Palm Desktop's folder for the user must exist before anything is queued; the Install folder
    // below it is made by the queueing.
    desktop.palm.MakeUserFolder("BenS");
    TUserData users(DesktopServices{desktop.settings, desktop.files, desktop.boxes});
    PalmDesktopUsers targets(users);

    EXPECT_THAT(Names(targets), ElementsAre("Jos\xC3\xA9", "Ben"));
    // The default is a position in the list, not a user id: Ben has id 3 but stands at index 1.
    EXPECT_EQ(targets.DefaultIndex(), 1);
    EXPECT_EQ(targets.Where(1), "C:\\Program Files\\Palm\\BenS\\Install");

    QueueResult result = targets.Queue(1, "logo.pdb", Bytes("database"));

    EXPECT_TRUE(result.queued);
    EXPECT_EQ(result.folder, "C:\\Program Files\\Palm\\BenS\\Install");
    EXPECT_EQ(result.fileName, "logo.pdb");
    EXPECT_EQ(ReadFileText(desktop.palm.DesktopFolder() + "/BenS/Install/logo.pdb"), "database");
    // The flag's name carries the user id from users.dat, 3, and not the target index 1.
    EXPECT_THAT(desktop.palm.ReadUserReg(), ::testing::HasSubstr("\"Install3\"=dword:00000001"));
}

TEST(PalmDesktopUsersTest, AFailedQueueingIsReportedWithTheFolder) {
    Desktop desktop{PalmDesktopSetup()};
    desktop.palm.WriteUsersDat(testing_support::UsersDat({{1, "Anna", "AnnaS"}}));
    // No folder AnnaS: the install folder cannot be made, and the user is not queued.
    TUserData users(DesktopServices{desktop.settings, desktop.files, desktop.boxes});
    PalmDesktopUsers targets(users);

    const std::string folder = "C:\\Program Files\\Palm\\AnnaS\\Install";
    // The folder appears as the Windows path, while the cause names the host path, which differs
    // with each temporary prefix. The expected text is therefore put together from HostPath.
    EXPECT_THAT(
        [&] { targets.Queue(0, "logo.pdb", Bytes("database")); },
        ::testing::ThrowsMessage<QueueError>(::testing::StrEq(
            "could not queue logo.pdb for Anna in " + folder + ": " +
            platform::FileCreateError(desktop.files.HostPath(folder) + "/logo.pdb").what())));
}

// A batch for Ben (folder BenS) while a wineserver holds the prefix, so that every write of the
// flag is one call of the recorded wine.
struct BatchDesktop {
    // The members are built in the order of their declaration, so the prefix and the wineserver
    // exist before wine is, and all of them before this body writes the users and Ben's folder. A
    // status other than 0 makes each write of the flag fail.
    explicit BatchDesktop(int wineStatus) : wine(wineStatus) {
        palm.WriteUsersDat(testing_support::UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}}));
        palm.MakeUserFolder("BenS");
    }
    std::string Install() const { return palm.DesktopFolder() + "/BenS/Install"; }
    std::vector<std::string> InstallFolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Install()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no fixed order, so they are sorted to compare with
        // a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    long FlagWrites() const {
        const std::vector<std::string> calls = wine.Calls();
        // The recorded calls are a flat list of arguments, and each "wine reg add" puts one "reg"
        // in it.
        return std::count(calls.begin(), calls.end(), "reg");
    }

    testing_support::TempPalmDesktop palm{PalmDesktopSetup().WithLastUserName("Ben")};
    testing_support::FakeWineServer server{palm.Path(),
                                           testing_support::FakeWineServer::Layout::kUpstream};
    // Declared ahead of settings, which takes the path of this program in its initialiser.
    testing_support::FakeWineProgram wine;
    platform::WineRegistry settings{palm.Path(), wine.Path()};
    platform::WineFiles files{palm.Path()};
    testing_support::RecordingMessageBox boxes;
};

// What a database of a batch raised instead of being queued: its text, "" for none.
std::string FailureText(const BatchQueueResult& result) {
    if (!result.failure)
        return "";
    try {
        // An exception_ptr gives no access to its text, so the exception is thrown again here and
        // caught by type.
        std::rethrow_exception(result.failure);
    } catch (const QueueError& error) {
        return error.what();
    } catch (...) {
        // Another type of exception becomes a text that matches no expectation, so the comparison
        // fails visibly instead of the exception leaving the test.
        return "(not a QueueError)";
    }
}

TEST(PalmDesktopUsersTest, ABatchWritesEveryFileThenRaisesTheFlagOnce) {
    BatchDesktop desktop(0);
    TUserData users(DesktopServices{desktop.settings, desktop.files, desktop.boxes});
    PalmDesktopUsers targets(users);
    // The bytes are kept in named variables so that they outlive the batch, even where it refers
    // to them rather than holding a copy.
    const auto a = Bytes("first");
    const auto c = Bytes("third");
    const auto bad = Bytes("refused");
    // The refused name stands in the middle, so the third result shows that one failure does not
    // stop the files after it.
    const NamedDatabase batch[] = {{"a.pdb", a}, {"no/name.pdb", bad}, {"c.pdb", c}};

    const std::vector<BatchQueueResult> results = targets.QueueAll(1, batch);

    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].result.queued);
    EXPECT_FALSE(results[1].result.queued) << "a name with a folder is no file of the folder";
    EXPECT_EQ(FailureText(results[1]),
              "could not queue no/name.pdb for Ben in C:\\Program Files\\Palm\\BenS\\Install: "
              "\"no/name.pdb\" cannot be the name of a file");
    EXPECT_EQ(FailureText(results[0]), "");
    EXPECT_TRUE(results[2].result.queued);
    EXPECT_EQ(results[2].result.fileName, "c.pdb");
    EXPECT_EQ(results[2].result.folder, "C:\\Program Files\\Palm\\BenS\\Install");
    EXPECT_THAT(desktop.InstallFolderNames(), ElementsAre("a.pdb", "c.pdb"));
    EXPECT_EQ(ReadFileText(desktop.Install() + "/c.pdb"), "third");
    // Two files were queued and one was refused, yet the flag is written once for the batch, not
    // once per file.
    EXPECT_EQ(desktop.FlagWrites(), 1);
    EXPECT_THAT(desktop.wine.Calls(), ::testing::Contains("Install3"));
}

TEST(PalmDesktopUsersTest, ABatchWhoseFlagFailsQueuesNoneAndTakesBackWhatItMade) {
    BatchDesktop desktop(1);  // wine fails to write the flag
    std::filesystem::create_directories(desktop.Install());
    // A file that waits already makes the batch cover both ways of undoing: a.pdb is new and has
    // to go, waiting.pdb is replaced and has to come back.
    testing_support::WriteFileBytes(desktop.Install() + "/waiting.pdb", "earlier");
    TUserData users(DesktopServices{desktop.settings, desktop.files, desktop.boxes});
    PalmDesktopUsers targets(users);
    const auto a = Bytes("new");
    const auto w = Bytes("replacing");
    const NamedDatabase batch[] = {{"a.pdb", a}, {"waiting.pdb", w}};

    const std::vector<BatchQueueResult> results = targets.QueueAll(1, batch);

    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].result.queued);
    EXPECT_FALSE(results[1].result.queued);
    // The part both messages share; they differ in the file name before it and in how the file was
    // undone after it.
    const std::string notQueued =
        " for Ben in C:\\Program Files\\Palm\\BenS\\Install: the install flag could not be "
        "raised (wine reg add ended with status 1); ";
    EXPECT_EQ(FailureText(results[0]), "could not queue a.pdb" + notQueued +
                                           "a.pdb was taken out of the install folder again");
    EXPECT_EQ(FailureText(results[1]), "could not queue waiting.pdb" + notQueued +
                                           "the waiting.pdb that waited there before was put back");
    // The failed write is tried once for the whole batch, and its one failure is reported for both
    // files.
    EXPECT_EQ(desktop.FlagWrites(), 1);
    EXPECT_THAT(desktop.InstallFolderNames(), ElementsAre("waiting.pdb"));
}

TEST(PalmDesktopUsersTest, InstalledAsksForPalmDesktopsSettingsWithoutAnyBox) {
    Desktop desktop{PalmDesktopSetup()};
    EXPECT_TRUE(TUserData::Installed(desktop.settings));
    desktop.palm.WriteUserReg(std::string(testing_support::kUserRegHead) +
                              std::string(testing_support::kUserRegTail));
    // A new registry object on the same prefix, so that the answer comes from the rewritten
    // user.reg and cannot depend on what the first object may have kept.
    platform::WineRegistry bare(desktop.palm.Path());
    EXPECT_FALSE(TUserData::Installed(bare));
    EXPECT_THAT(desktop.boxes.shown, IsEmpty());
}

}  // namespace
}  // namespace palmdesktop
