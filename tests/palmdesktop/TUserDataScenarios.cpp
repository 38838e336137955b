// The Palm Desktop user directory and its install queue, written once and run against each
// settings store the host has: the registry and the Windows file services on Windows, the
// registry and drives of a Wine prefix elsewhere (SettingsBackends below). What only one store
// can show (user.reg byte for byte, a running wineserver, Windows share modes) is tested
// beside it, in AutoInstTest.cpp and win32/AutoInstWinTest.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "palmdesktop/AutoInst.h"
#include "platform/RunError.h"
#include "support/FileBytes.h"
#include "support/PalmDesktopData.h"
#include "support/RecordingMessageBox.h"

#ifdef _WIN32
#include "win32/RegistryBackend.h"
#else
#include "WinePrefixBackend.h"
#endif

namespace palmdesktop {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using testing_support::BytesOf;
using testing_support::PalmDesktopSetup;
using testing_support::PalmUser;
using testing_support::ShownBox;
using testing_support::UsersDat;
using testing_support::UsersDatBuilder;

#ifdef _WIN32
using SettingsBackends = ::testing::Types<RegistryBackend>;
#else
using SettingsBackends = ::testing::Types<WinePrefixBackend>;
#endif

// The two root keys Palm Desktop's settings may sit under. The first is tried first, and the
// second serves when the first does not open.
constexpr const char* kUsRobotics = "Software\\U.S. Robotics";
constexpr const char* kPalmComputing = "Software\\Palm Computing";
// Shown while the user directory is loaded and neither root opens. The queue has a box of its own
// below with another wording, so a test can tell which step complained.
const ShownBox kNotInstalledBox{"The PalmPilot Desktop software is not correctly installed.",
                                "Pictomill", 0x10};
const ShownBox kInstallNotInstalledBox{"The Pilot DeskTop Software is not Correctly Installed",
                                       "Pictomill", 0x10};
// Both messages are compared with StrEq, byte for byte, so the encoding of the accented letters in
// this source has to match the one the errors carry.
constexpr const char* kReadPastEnd = "Lecture au-delà de la fin de fichier";
constexpr const char* kRangeCheck = "Erreur de vérification d'étendue";

const std::vector<PalmUser> kAnnaAndBen = {{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}};

// Reads in binary so that Windows does not translate line ends. A file that cannot be opened gives
// an empty string, not an error, so comparing with "" would not prove that a file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Lists files and folders alike, hidden ones included, so a leftover temporary file shows up in a
// comparison. The order is whatever the file system gives: callers expecting several names sort
// them or compare without order. A missing folder throws.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Written as a template so that one set of cases runs against the backend chosen above. GoogleTest
// builds a new fixture, and with it a new palm_, for each case, so settings do not pass from one
// case to the next.
template <typename Backend>
class TUserDataScenarios : public ::testing::Test {
protected:
    // Skipping here keeps the case's body from running, and with it the calls that would write
    // settings over the existing ones.
    void SetUp() override {
        if (!Backend::Usable())
            GTEST_SKIP() << "Palm Desktop settings exist here; these tests would replace them";
    }

    // Palm Desktop in the backend's desktop folder.
    PalmDesktopSetup Setup() const { return PalmDesktopSetup().WithPath(palm_.DesktopPath()); }

    // Anna (ID 1, folder AnnaS) and Ben (ID 3, folder BenS), Ben last, under `root`.
    void InstallAnnaAndBen(const std::string& root = kUsRobotics) {
        // Ben is at index 1, so a last user that was not found, which gives index 0, cannot pass
        // for the right answer.
        palm_.Install(Setup().WithRootKey(root).WithLastUserName("Ben"));
        palm_.WriteUsersDat(UsersDat(kAnnaAndBen));
        // Queuing creates the Install folder but not the user's folder above it, so the user
        // folders have to exist beforehand.
        palm_.MakeUserFolder("AnnaS");
        palm_.MakeUserFolder("BenS");
    }

    // Only builds the path; nothing is created. Queuing makes the folder, so a case that never
    // queues for a user can check that it is absent.
    fs::path InstallFolder(const std::string& directory) const {
        return palm_.DesktopFolder() / directory / "Install";
    }

    // Holds the settings store, the desktop folder and the recorded message boxes. Load() builds a
    // TUserData from what the store holds at that moment, so settings and users.dat are put in
    // place before it.
    Backend palm_;
};

// Each case is named after its backend: TUserDataScenarios/WinePrefix.ReadsTheUsers...
struct BackendName {
    // GoogleTest calls this with the type's position in the list. The name returned takes the
    // place of that bare number in the test's name.
    template <typename Backend>
    static std::string GetName(int) {
        return Backend::kName;
    }
};

// Has to stand after the fixture and before the first TYPED_TEST, which relies on the type list
// registered here.
TYPED_TEST_SUITE(TUserDataScenarios, SettingsBackends, BackendName);

// ---- Settings and users.dat --------------------------------------------------------------

TYPED_TEST(TUserDataScenarios, ReadsTheUsersAndQueuesIntoTheChosenUsersInstallFolder) {
    // The fixture is a template base that depends on the type parameter, so its members are found
    // only through "this->"; without it the compiler does not look there.
    this->InstallAnnaAndBen();
    TUserData users = this->palm_.Load();
    EXPECT_EQ(users.GetPath(), this->palm_.DesktopPath());
    ASSERT_EQ(users.GetUserCount(), 2);
    EXPECT_EQ(users.GetLastUserIndex(), 1);
    EXPECT_EQ(users.GetUserID(0), 1);
    EXPECT_EQ(users.GetUserName(0), "Anna");
    EXPECT_EQ(users.GetUserDirectory(0), "AnnaS");
    EXPECT_EQ(users.GetUserID(1), 3);
    EXPECT_EQ(users.GetUserName(1), "Ben");
    EXPECT_EQ(users.GetUserDirectory(1), "BenS");

    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 2 letters, the zero, 0x01, a space and 8 letters make 13. The copy has to carry bytes behind
    // the zero too.
    const std::string contents("DB\0\x01 contents", 13);
    EXPECT_TRUE(users.InstallFile(1, "logo.pdb", BytesOf(contents)));
    EXPECT_EQ(ReadFile(this->InstallFolder("BenS") / "logo.pdb"), contents);
    EXPECT_THAT(Names(this->InstallFolder("BenS")), ElementsAre("logo.pdb"));
    // The flag is named after the user's ID, not the index: Ben is index 1 with ID 3, so Install3
    // is raised. Install1, which belongs to Anna, has to stay absent, which nullopt tells apart
    // from a flag of 0.
    EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install3"), 1u);
    EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install1"), std::nullopt);
    EXPECT_FALSE(fs::exists(this->InstallFolder("AnnaS")));
    EXPECT_THAT(this->palm_.boxes.shown, IsEmpty());
}

TYPED_TEST(TUserDataScenarios, TheQueuedFileKeepsItsOwnName) {
    this->InstallAnnaAndBen();
    TUserData users = this->palm_.Load();
    // A space and capitals in both stem and extension show that the name is neither folded to one
    // case nor shortened.
    EXPECT_TRUE(users.InstallFile(1, "My Logo.PDB", BytesOf("x")));
    EXPECT_EQ(ReadFile(this->InstallFolder("BenS") / "My Logo.PDB"), "x");
}

TYPED_TEST(TUserDataScenarios, QueuingTwiceReplacesTheCopyAndRaisesTheFlagAgain) {
    this->InstallAnnaAndBen();
    TUserData users = this->palm_.Load();
    // The first contents are 13 bytes and the second 6, so a copy written over the old one without
    // cutting it would leave a tail behind.
    ASSERT_TRUE(users.InstallFile(0, "logo.pdb", BytesOf("first, longer")));
    // With the flag gone, the check at the end can succeed only if the second call writes it
    // again, not because the first call's value is still there.
    this->palm_.RemoveFlag(kUsRobotics, "Install1");  // HotSync has installed it meanwhile
    ASSERT_EQ(this->palm_.Flag(kUsRobotics, "Install1"), std::nullopt);

    EXPECT_TRUE(users.InstallFile(0, "logo.pdb", BytesOf("second")));
    EXPECT_EQ(ReadFile(this->InstallFolder("AnnaS") / "logo.pdb"), "second");
    EXPECT_THAT(Names(this->InstallFolder("AnnaS")), ElementsAre("logo.pdb"));
    EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install1"), 1u);
}

// The temporary files a killed add leaves in an install folder, in the form this host's build
// gives them ("brvXXXX.tmp" on Windows, ".NAME.PID-RANDOM" and ".brivelink-PID-RANDOM"
// elsewhere), are ours: never listed as waiting, never removed by name, and no reason to keep
// the flag raised. A file of the user's that only looks like one (another case, another length)
// waits as any other.
TYPED_TEST(TUserDataScenarios, OurTemporaryFilesNeitherWaitNorKeepTheFlagRaised) {
#ifdef _WIN32
    // 0000 and FFFF are the two ends of the four-digit form. The names taken as the user's break
    // it once by lower-case hex letters and once by a fifth digit.
    const std::vector<std::string> ours = {"brv0000.tmp", "brv0A1F.tmp", "brvFFFF.tmp"};
    const std::vector<std::string> theUsers = {"brv0b2c.tmp", "brv12345.tmp"};
#else
    const std::vector<std::string> ours = {".logo.pdb.4194303-0123456789ab",
                                           ".brivelink-77-fedcba987654"};
    // A leading dot alone does not make a file ours: this name lacks the number and the random
    // part at the end.
    const std::vector<std::string> theUsers = {".hidden.pdb"};
#endif
    this->InstallAnnaAndBen();
    TUserData users = this->palm_.Load();
    // Queuing first creates the Install folder; the streams below would not make it and would fail
    // without a sign.
    ASSERT_TRUE(users.InstallFile(1, "logo.pdb", BytesOf("queued")));
    const fs::path folder = this->InstallFolder("BenS");
    for (const std::string& name : ours)
        std::ofstream(folder / name, std::ios::binary) << "left by a killed add";
    for (const std::string& name : theUsers)
        std::ofstream(folder / name, std::ios::binary) << "the user's";

    // WaitingFiles returns the names in sorted order, so the expected list is sorted as well:
    // ".hidden.pdb" comes before "logo.pdb".
    std::vector<std::string> waiting = theUsers;
    waiting.push_back("logo.pdb");
    std::sort(waiting.begin(), waiting.end());
    EXPECT_EQ(users.WaitingFiles(1), waiting);
    for (const std::string& name : ours) {
        // kNotWaiting alone would not show that the file was spared, so the next check looks for
        // it on the disk.
        EXPECT_EQ(users.RemoveWaitingFile(1, name), TUserData::Removal::kNotWaiting) << name;
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    }

    EXPECT_EQ(users.RemoveWaitingFile(1, "logo.pdb"), TUserData::Removal::kRemoved);
    // The flag is lowered when the last waiting file goes, not at each removal.
    EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install3"), 1u);  // the user's files still wait
    for (const std::string& name : theUsers)
        EXPECT_EQ(users.RemoveWaitingFile(1, name), TUserData::Removal::kRemoved) << name;
    EXPECT_THAT(users.WaitingFiles(1), IsEmpty());
    // Our own files are still in the folder here and do not count. The flag is set to 0 rather
    // than deleted, hence 0u and not nullopt.
    EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install3"), 0u);
}

// Without the HotSync Manager key the flag cannot be raised: the file written before it is
// taken back, so the install folder is as it was, and the caller learns why and what was done.
TYPED_TEST(TUserDataScenarios, AFlagThatCannotBeRaisedLeavesTheFolderAsItWas) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> before;  // the folder's files
        std::string takenBack;
    };
    // The pairs in "before" are listed in name order because the folder's contents are sorted
    // before they are compared with them.
    const Case cases[] = {
        {"a new file is removed",
         {{"other.pdb", "other"}},
         "logo.pdb was taken out of the install folder again"},
        {"a replaced file is put back",
         {{"logo.pdb", "the earlier one"}, {"other.pdb", "other"}},
         "the logo.pdb that waited there before was put back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The root key and the Path are there, so the users load and the file is copied; just the
        // step that raises the flag finds its key missing.
        this->palm_.Install(this->Setup().WithLastUserName("Ben").WithoutHotSyncKey());
        this->palm_.WriteUsersDat(UsersDat(kAnnaAndBen));
        this->palm_.MakeUserFolder("BenS");
        const fs::path folder = this->InstallFolder("BenS");
        // Both cases use the same folder, so what the first one leaves is cleared before the
        // second one's files are laid out.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [name, contents] : c.before)
            std::ofstream(folder / name, std::ios::binary) << contents;
        TUserData users = this->palm_.Load();

        // The reason comes back through the optional last argument: first the cause, then, behind
        // a semicolon, what became of the file.
        std::string why;
        const std::string bytes = "new database";
        EXPECT_FALSE(users.InstallFile(1, "logo.pdb", BytesOf(bytes), &why));

        EXPECT_EQ(why,
                  "the install flag could not be raised (HotSync Manager's settings are "
                  "missing); " +
                      c.takenBack);
        // Names and contents are both compared, so a leftover temporary or backup copy would fail
        // the case just as a changed logo.pdb would.
        std::vector<std::pair<std::string, std::string>> after;
        for (const std::string& name : Names(folder))
            after.emplace_back(name, ReadFile(folder / name));
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, c.before);
        EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install3"), std::nullopt);
    }
}

TYPED_TEST(TUserDataScenarios, ThePalmComputingRootServesWhenTheFirstIsMissing) {
    this->InstallAnnaAndBen(kPalmComputing);
    TUserData users = this->palm_.Load();
    EXPECT_THAT(this->palm_.boxes.shown, IsEmpty());
    EXPECT_EQ(users.GetPath(), this->palm_.DesktopPath());
    EXPECT_EQ(users.GetUserCount(), 2);
    EXPECT_EQ(users.GetLastUserIndex(), 1);
    // The flag goes below the same root.
    EXPECT_TRUE(users.InstallFile(1, "logo.pdb", BytesOf("x")));
    // A flag written below the first root would be lost on a HotSync that reads the second, so its
    // absence there is checked too.
    EXPECT_EQ(this->palm_.Flag(kPalmComputing, "Install3"), 1u);
    EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install3"), std::nullopt);
}

// The first root that opens serves every read: an empty "U.S. Robotics" key hides a complete
// installation under "Palm Computing".
TYPED_TEST(TUserDataScenarios, TheFirstRootThatOpensServesEveryRead) {
    this->InstallAnnaAndBen(kPalmComputing);
    // Creating a subkey brings its parent into being, so the first root opens but holds no Path.
    // Nothing falls back to the second root value by value: the path stays empty, users.dat is not
    // read, and no box appears because a root was found.
    this->palm_.CreateKey(std::string(kUsRobotics) + "\\Other");
    TUserData users = this->palm_.Load();
    EXPECT_THAT(this->palm_.boxes.shown, IsEmpty());
    EXPECT_EQ(users.GetPath(), "");
    EXPECT_EQ(users.GetUserCount(), 0);
    EXPECT_FALSE(users.InstallFile(0, "logo.pdb", BytesOf("x")));
}

TYPED_TEST(TUserDataScenarios, NoPalmDesktopKeysShowTheNotInstalledBox) {
    TUserData users = this->palm_.Load();
    // Exactly one box is expected for the whole load, however many settings are looked up.
    EXPECT_THAT(this->palm_.boxes.shown, ElementsAre(kNotInstalledBox));
    EXPECT_EQ(users.GetUserCount(), 0);
    // 0 is also the answer when there are no users, so it is an index into the table only when the
    // count is above 0.
    EXPECT_EQ(users.GetLastUserIndex(), 0);
    EXPECT_EQ(users.GetPath(), "");
    // No users: the queue refuses at once, without a box.
    EXPECT_FALSE(users.InstallFile(0, "logo.pdb", BytesOf("x")));
    EXPECT_EQ(this->palm_.boxes.shown.size(), 1u);
}

TYPED_TEST(TUserDataScenarios, MissingOrUnfitValues) {
    // The last index is 0 both for the first user and for no match, so the cases that have to
    // prove a match place the wanted user at index 1.
    struct Case {
        const char* name;
        PalmDesktopSetup setup;
        std::vector<PalmUser> users;
        int count;
        int lastIndex;
        bool pathRead;
        bool tooLongBox = false;  // the box saying that the path is too long
    };
    // Each case changes a copy of this setup, so a name or path set for one case does not reach
    // the next.
    const PalmDesktopSetup setup = this->Setup();
    const std::string longPath = "C:\\" + std::string(253, 'p');  // 256 bytes with the terminator
    const Case cases[] = {
        {"no last user name", setup, kAnnaAndBen, 2, 0, true},
        {"no last user name picks the user without a name",
         setup,
         {{1, "Anna", "AnnaS"}, {2, "", "Nobody"}},
         2,
         1,
         true},
        {"last user not in the file", PalmDesktopSetup(setup).WithLastUserName("Carl"), kAnnaAndBen,
         2, 0, true},
        {"names compare exactly", PalmDesktopSetup(setup).WithLastUserName("ben"), kAnnaAndBen, 2,
         0, true},
        {"last user name of 32 bytes does not fit and reads as empty",
         PalmDesktopSetup(setup).WithLastUserName(std::string(32, 'L')),
         {{1, "Anna", "AnnaS"}, {2, "", "Nobody"}},
         2,
         1,
         true},
        {"no path: no users read",
         PalmDesktopSetup(setup).WithLastUserName("Ben").WithPath(std::nullopt), kAnnaAndBen, 0, 0,
         false},
        {"path of 256 bytes does not fit, and the user is told so",
         PalmDesktopSetup(setup).WithPath(longPath), kAnnaAndBen, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Install is run again for each case and has to replace the earlier settings: the case
        // without a path follows cases that had one.
        this->palm_.Install(c.setup);
        this->palm_.WriteUsersDat(UsersDat(c.users));
        TUserData users = this->palm_.Load();
        // The expected box is checked by its opening words and then cleared. The record spans the
        // whole loop, so the check below would otherwise fail for this case and for those behind
        // it.
        if (c.tooLongBox) {
            ASSERT_EQ(this->palm_.boxes.shown.size(), 1u);
            EXPECT_THAT(
                this->palm_.boxes.shown.front().text,
                ::testing::StartsWith("Palm Desktop's folder (its Path setting) is longer"));
            this->palm_.boxes.shown.clear();
        }
        EXPECT_THAT(this->palm_.boxes.shown, IsEmpty());
        EXPECT_EQ(users.GetUserCount(), c.count);
        EXPECT_EQ(users.GetLastUserIndex(), c.lastIndex);
        EXPECT_EQ(users.GetPath(), c.pathRead ? this->palm_.DesktopPath() : "");
    }
}

// Behind the first entry 0x01 0x01 0x80 is no marker (the second 0x01 was read as the second
// of a pair); the marker follows. Behind the second come 0x01 0x05 and then the marker.
TYPED_TEST(TUserDataScenarios, EntriesFollowTheMarkerAfterOtherBytes) {
    // The last user is the third entry, so its index is right only if the reader finds its place
    // again after both runs of stray bytes.
    this->palm_.Install(this->Setup().WithLastUserName("Cleo"));
    this->palm_.WriteUsersDat(UsersDatBuilder(3)
                                  .Entry(0x0201, "Anna", "AnnaS", 0x01)
                                  .Bytes({0x01, 0x01, 0x80, 0x01, 0x80})
                                  .Entry(0x8003, "Ben", "BenS", 0x80)
                                  .Bytes({0x01, 0x05, 0x01, 0x80})
                                  .Entry(0xFFFF, "Cleo", "CleoS")
                                  .Build());
    TUserData users = this->palm_.Load();
    ASSERT_EQ(users.GetUserCount(), 3);
    // The two bytes of 0x0201 differ, so swapped bytes would show as 0x0102. 0x8003 and 0xFFFF
    // have the top bit set and have to come back as positive numbers, 0xFFFF as 65535 and not -1.
    EXPECT_EQ(users.GetUserID(0), 0x0201);
    EXPECT_EQ(users.GetUserID(1), 0x8003);
    EXPECT_EQ(users.GetUserName(1), "Ben");
    EXPECT_EQ(users.GetUserDirectory(1), "BenS");
    EXPECT_EQ(users.GetUserID(2), 0xFFFF);
    EXPECT_EQ(users.GetUserName(2), "Cleo");
    EXPECT_EQ(users.GetUserDirectory(2), "CleoS");
    EXPECT_EQ(users.GetLastUserIndex(), 2);
}

TYPED_TEST(TUserDataScenarios, ALaterEqualNameOverridesAnEarlierOne) {
    this->palm_.Install(this->Setup().WithLastUserName("Ben"));
    this->palm_.WriteUsersDat(
        UsersDat({{1, "Anna", "AnnaS"}, {2, "Ben", "B2"}, {3, "Ben", "B3"}, {4, "Carl", "CarlS"}}));
    // Ben stands at index 1 and again at index 2. The search does not stop at the first match, so
    // 2 is the answer.
    EXPECT_EQ(this->palm_.Load().GetLastUserIndex(), 2);
}

TYPED_TEST(TUserDataScenarios, AsManyUsersAsAByteCounts) {
    // The count is a single byte, so 255 is the largest table. IDs and names run from 0 to 254,
    // which makes "U200" index 200 and "U254" the last entry.
    std::vector<PalmUser> many;
    for (int i = 0; i < 255; ++i)
        many.push_back({std::uint16_t(i), std::string("U").append(std::to_string(i)), "D"});
    this->palm_.Install(this->Setup().WithLastUserName("U200"));
    this->palm_.WriteUsersDat(UsersDat(many));
    TUserData users = this->palm_.Load();
    EXPECT_EQ(users.GetUserCount(), 255);
    EXPECT_EQ(users.GetLastUserIndex(), 200);
    EXPECT_EQ(users.GetUserName(254), "U254");
}

TYPED_TEST(TUserDataScenarios, AFirstByteOfZeroMeansNoUsers) {
    this->palm_.Install(this->Setup().WithLastUserName(""));
    // A complete entry follows the zero count. The getters below give empty values instead of
    // "AnnaS", which shows that the count decides and the bytes behind it are ignored.
    this->palm_.WriteUsersDat(UsersDatBuilder(0).Entry(1, "", "AnnaS").Build());
    TUserData users = this->palm_.Load();
    EXPECT_EQ(users.GetUserCount(), 0);
    EXPECT_EQ(users.GetLastUserIndex(), 0);
    EXPECT_EQ(users.GetUserName(0), "");
    EXPECT_EQ(users.GetUserID(0), 0);
    EXPECT_EQ(users.GetUserDirectory(0), "");
    EXPECT_EQ(users.GetPath(), this->palm_.DesktopPath());
}

TYPED_TEST(TUserDataScenarios, GettersOutsideTheTable) {
    this->InstallAnnaAndBen();
    TUserData users = this->palm_.Load();
    // With two users, 2 is the first index past the end. The extremes catch a bounds check that
    // does arithmetic on the index and overflows.
    for (int index : {-1, 2, 3, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(users.GetUserID(index), 0);
        EXPECT_EQ(users.GetUserName(index), "");
        EXPECT_EQ(users.GetUserDirectory(index), "");
    }
}

TYPED_TEST(TUserDataScenarios, FieldsOf31BytesAreRead) {
    // 31 bytes is the longest name or directory accepted; a length of 32 raises the range error,
    // as the broken files below show.
    const std::string name(31, 'N');
    const std::string directory(31, 'D');
    this->palm_.Install(this->Setup().WithLastUserName(name));
    this->palm_.WriteUsersDat(UsersDat({{1, "Anna", "AnnaS"}, {7, name, directory}}));
    TUserData users = this->palm_.Load();
    EXPECT_EQ(users.GetUserName(1), name);
    EXPECT_EQ(users.GetUserDirectory(1), directory);
    EXPECT_EQ(users.GetLastUserIndex(), 1);
}

TYPED_TEST(TUserDataScenarios, BrokenUserFilesRaiseTheRunTimesErrors) {
    const std::string n32(32, 'N');
    const auto entries = UsersDat(kAnnaAndBen);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // A length above 31 is a range error as soon as it is read, even with no text behind it, as
    // with 0xFF. The rest run out of bytes: in "name cut" the length says 4 and two letters
    // follow. The search for the marker also ends that way, since 0x01 0x05 0x80 never holds 0x01
    // directly before 0x80.
    const Case cases[] = {
        {"name length 32", UsersDat({{1, "Anna", "AnnaS"}, {2, n32, "D"}}), kRangeCheck},
        {"directory length 32", UsersDat({{1, "Anna", n32}}), kRangeCheck},
        {"name length 255", UsersDatBuilder(1).Bytes({1, 0, 0, 0, 0xFF}).Build(), kRangeCheck},
        {"only the count", {2}, kReadPastEnd},
        {"ID cut", UsersDatBuilder(1).Bytes({1}).Build(), kReadPastEnd},
        {"name cut", UsersDatBuilder(1).Bytes({1, 0, 0, 0, 4, 'A', 'n'}).Build(), kReadPastEnd},
        {"last entry without its last byte",
         std::vector<std::uint8_t>(entries.begin(), entries.end() - 1), kReadPastEnd},
        {"no marker behind an entry",
         UsersDatBuilder(2).Entry(1, "Anna", "AnnaS").Bytes({0x01, 0x05, 0x80}).Build(),
         kReadPastEnd},
        {"marker split at the end",
         UsersDatBuilder(2).Entry(1, "Anna", "AnnaS").Bytes({0x01}).Build(), kReadPastEnd},
        {"nothing behind the marker", UsersDatBuilder(2).Entry(1, "Anna", "AnnaS").Marker().Build(),
         kReadPastEnd},
    };
    // Once is enough here: the settings stay the same and each case replaces users.dat alone.
    this->palm_.Install(this->Setup());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->palm_.WriteUsersDat(c.bytes);
        // Compared as strings, because == on two char pointers would compare addresses. The error
        // type goes with the message: RangeError for a bad length, InOutError for a file that ends
        // early.
        if (c.message == std::string(kRangeCheck)) {
            // The matcher has to make the call itself to catch what it throws, so the load is
            // wrapped in a lambda.
            EXPECT_THAT([&] { this->palm_.Load(); },
                        ThrowsMessage<platform::RangeError>(StrEq(c.message)));
        } else {
            EXPECT_THAT([&] { this->palm_.Load(); },
                        ThrowsMessage<platform::InOutError>(StrEq(c.message)));
        }
    }
}

TYPED_TEST(TUserDataScenarios, AMissingUserFileRaisesFileNotFound) {
    // The Path is set but no users.dat is written. This raises an error, unlike a missing Path,
    // where the load simply ends with no users.
    this->palm_.Install(this->Setup());
    EXPECT_THAT([&] { this->palm_.Load(); },
                ThrowsMessage<platform::InOutError>(StrEq("Fichier introuvable")));
}

// ---- InstallFile ---------------------------------------------------------------------------

TYPED_TEST(TUserDataScenarios, AMissingUserFolderGivesFalseAndNoFlag) {
    this->InstallAnnaAndBen();
    fs::remove_all(this->palm_.DesktopFolder() / "BenS");
    TUserData users = this->palm_.Load();
    EXPECT_FALSE(users.InstallFile(1, "logo.pdb", BytesOf("x")));
    // The user's folder is not created on the way: a directory entry without its folder is a
    // refusal, not something to repair.
    EXPECT_FALSE(fs::exists(this->palm_.DesktopFolder() / "BenS"));
    EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install3"), std::nullopt);
}

// A folder name from users.dat that leads out of the user's folder is refused, and so is the
// empty name (which would queue into the desktop folder's own Install folder) and an index
// outside the table (-1, no entry chosen), whose name is empty: nothing is written anywhere.
TYPED_TEST(TUserDataScenarios, FolderNamesLeavingTheUsersFolderAndIndexMinusOneAreRefused) {
    for (std::string directory :
         {"..", ".", " ", ". .", "... ", "..\\..\\Windows", "a\\b", "a/b", "C:x", "C:", ""}) {
        SCOPED_TRACE(directory);
        this->palm_.Install(this->Setup().WithLastUserName("Ben"));
        this->palm_.WriteUsersDat(UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", directory}}));
        // Gives "a\b" and "a/b" a real folder to start from, so that a file or folder made below
        // it would be seen by the check that "a" stays empty.
        this->palm_.MakeUserFolder("a");
        TUserData users = this->palm_.Load();
        // The name is loaded and returned unchanged; the refusal comes when a file is queued, not
        // when users.dat is read.
        EXPECT_EQ(users.GetUserDirectory(1), directory);
        EXPECT_FALSE(users.InstallFile(1, "logo.pdb", BytesOf("x")));
        EXPECT_FALSE(users.InstallFile(-1, "logo.pdb", BytesOf("x")));
        // An Install folder here would mean that the empty directory name had been joined to the
        // desktop folder and used.
        EXPECT_THAT(Names(this->palm_.DesktopFolder()),
                    ::testing::UnorderedElementsAre("a", "users.dat"));
        EXPECT_THAT(Names(this->palm_.DesktopFolder() / "a"), IsEmpty());
        EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install3"), std::nullopt);
        // An index outside the table gives ID 0, so a flag raised for index -1 would be called
        // Install0.
        EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install0"), std::nullopt);
        EXPECT_THAT(this->palm_.boxes.shown, IsEmpty());
    }
}

// The folder names just beside the refused ones are folders of their own: one character other
// than a dot or a space, and the characters next to each separator's.
TYPED_TEST(TUserDataScenarios, FolderNamesBesideTheRefusedOnesAreQueued) {
    struct Case {
        const char* name;
        std::string directory;
    };
    // In ASCII "0" (0x30) follows the slash (0x2F), "[" and "]" (0x5B, 0x5D) enclose the backslash
    // (0x5C), and "9" and ";" (0x39, 0x3B) enclose the colon (0x3A). The slash has no case below
    // it, because that neighbour is the dot, which is refused when it stands alone.
    const Case cases[] = {
        {"one letter", "a"},
        {"a dot before a letter", ".a"},
        {"a space before a letter", " a"},
        {"dots and a space before a letter", ". .a"},
        {"beside the slash", "0"},
        {"beside the backslash, below", "["},
        {"beside the backslash, above", "]"},
        {"beside the colon, below", "9"},
        {"beside the colon, above", ";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->palm_.Install(this->Setup().WithLastUserName("Ben"));
        this->palm_.WriteUsersDat(UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", c.directory}}));
        this->palm_.MakeUserFolder(c.directory);
        TUserData users = this->palm_.Load();
        EXPECT_TRUE(users.InstallFile(1, "logo.pdb", BytesOf("x")));
        EXPECT_EQ(ReadFile(this->InstallFolder(c.directory) / "logo.pdb"), "x");
        EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install3"), 1u);
        // The folder and the flag both go, so the next case cannot pass on a flag that this one
        // raised.
        fs::remove_all(this->palm_.DesktopFolder() / c.directory);
        this->palm_.RemoveFlag(kUsRobotics, "Install3");
    }
}

// The file name given is one component of a host path: no folder, ".." nor "."; a name made
// of dots otherwise is a name, queued as Windows can open it.
TYPED_TEST(TUserDataScenarios, FileNamesOfOneComponentAreQueuedAndOthersRefused) {
    struct Case {
        const char* name;
        std::string file;
        std::optional<std::string> queuedAs;  // nothing: refused
    };
    // Windows drops dots at the end of a name, so "..." could not be opened there under that name
    // and is queued as "___". Dots at the start or in the middle do no harm and stay.
    const Case cases[] = {
        {"empty", "", std::nullopt},
        {"the folder itself", ".", std::nullopt},
        {"the folder above", "..", std::nullopt},
        {"a path below", "a/logo.pdb", std::nullopt},
        {"three dots", "...", "___"},
        {"a dot before a letter", ".a", ".a"},
        {"two dots inside", "a..pdb", "a..pdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->InstallAnnaAndBen();
        TUserData users = this->palm_.Load();
        EXPECT_EQ(users.InstallFile(1, c.file, BytesOf("x")), c.queuedAs.has_value());
        const std::vector<std::string> expected =
            c.queuedAs ? std::vector<std::string>{*c.queuedAs} : std::vector<std::string>{};
        const fs::path folder = this->InstallFolder("BenS");
        // A refused name may leave no Install folder at all, and Names throws on a missing one, so
        // that is treated as an empty list.
        EXPECT_EQ(fs::exists(folder) ? Names(folder) : std::vector<std::string>{}, expected);
        EXPECT_THAT(Names(this->palm_.DesktopFolder()),
                    ::testing::UnorderedElementsAre("AnnaS", "BenS", "users.dat"));
        // Removing the folder keeps one case's file out of the next one's list; queuing creates
        // the folder again.
        fs::remove_all(folder);
    }
}

// Palm Desktop removed after the directory was read: the copy is made, then the install queue
// shows its own box, takes the copy back and gives false.
TYPED_TEST(TUserDataScenarios, KeysRemovedBeforeQueuingShowTheQueuesBox) {
    this->InstallAnnaAndBen();
    TUserData users = this->palm_.Load();
    // The users are already in memory, so the call gets past the checks on the index and folder
    // and meets the missing keys when it comes to the flag.
    this->palm_.Uninstall();
    EXPECT_FALSE(users.InstallFile(1, "logo.pdb", BytesOf("x")));
    EXPECT_THAT(this->palm_.boxes.shown, ElementsAre(kInstallNotInstalledBox));
    // Names would throw on a missing folder, so this also shows that the Install folder made for
    // the copy stays behind, empty.
    EXPECT_THAT(Names(this->InstallFolder("BenS")), IsEmpty());
    EXPECT_EQ(this->palm_.Flag(kUsRobotics, "Install3"), std::nullopt);
}

}  // namespace
}  // namespace palmdesktop
