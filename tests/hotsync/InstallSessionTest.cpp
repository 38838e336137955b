// The install session against the stand-in handheld: what it installs, what it leaves alone,
// and how it ends when the handheld drops the link, answers with a DLP error, cancels, falls
// silent, or when this computer stops it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "SessionRun.h"
#include "hotsync/SyncError.h"
#include "logo/LogoDatabase.h"
#include "platform/RunError.h"

namespace hotsync_test {

using fake_handheld::Database;
using fake_handheld::Drop;
using fake_handheld::Script;
using hotsync::InstallState;

SessionRun RunSession(Script script, const std::vector<hotsync::DatabaseImage>& databases,
                      hotsync::LinkLimits limits, const platform::CancelFlag* cancel,
                      std::function<void(fake_handheld::FakeHandheld&, std::uint16_t)> during) {
    hotsync::NetSyncListener listener(0);
    const std::uint16_t port = listener.Port();
    fake_handheld::FakeHandheld handheld(port, std::move(script));
    SessionRun run;
    std::unique_ptr<hotsync::NetSyncLink> link =
        listener.AcceptOne(fake_handheld::kGuard, cancel, limits);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // an empty run returned. Its report has no results, which is why callers assert the number of
    // results before they index them.
    if (!link) {
        ADD_FAILURE() << "the stand-in handheld did not connect";
        return run;
    }
    std::thread beside;
    // An empty std::function throws when called, so the thread is started only if a callback was
    // given. It captures by reference, which holds because it is joined before these locals go
    // away.
    if (during)
        beside = std::thread([&] { during(handheld, port); });
    run.report = hotsync::RunInstall(*link, databases, nullptr);
    if (beside.joinable())
        beside.join();
    run.handheld = handheld.Finish();
    return run;
}

// No file is opened: a logo is encoded in memory under the given name and parsed back. Only the
// name differs between images, without its extension ("telia.nol" becomes "telia"); the picture
// and the kind are the same whatever the extension says.
hotsync::DatabaseImage LogoImage(const std::string& fileName) {
    logo::Logo logo;
    logo.kind = logo::LogoKind::kGroupGraphic;
    logo.picture.SetPixel(0, 0, true);  // one black pixel, so the record is not all zero
    // The fixed time point keeps the encoded bytes the same on every run.
    const auto bytes =
        logo::EncodeLogoDatabase(logo, fileName, std::chrono::system_clock::time_point{});
    return hotsync::ReadDatabaseImage(bytes);
}

namespace {

constexpr std::uint8_t kReadSysInfo = 0x12, kReadUserInfo = 0x10, kOpenConduit = 0x2E,
                       kFindDB = 0x39, kDeleteDB = 0x1A, kCreateDB = 0x18, kWriteRecord = 0x21,
                       kCloseDB = 0x19, kAddSyncLogEntry = 0x2A, kEndOfSync = 0x2F,
                       kReadDBList = 0x16;

// The single record of three bytes cannot be mistaken for an installed logo, whose record has 192.
// A database that should have been replaced but was not therefore fails the byte comparison.
Database Held(const std::string& name, const std::string& type, const std::string& creator) {
    Database db;
    db.name = name;
    db.type = type;
    db.creator = creator;
    db.records.push_back({1, 0, 0, {1, 2, 3}});
    return db;
}

// The rows of the table fill this struct by position, so a new or moved field shifts the meaning
// of every row. `limits` stands last because it has a default that rows may leave out.
struct Case {
    // Only the pointer is kept, so the text must outlive the case: a literal, or a string with
    // static lifetime.
    const char* name;
    Script script;
    std::vector<std::string> files;    // sent in this order
    std::vector<InstallState> states;  // one per file
    std::string failure;               // the report's; empty: none
    std::vector<std::string> logos;    // the logo databases the handheld holds at the end
    // Empty when no end code reached the handheld, as after a dropped link; that is different from
    // 0, the code of a normal end.
    std::optional<std::uint16_t> endCode;
    std::vector<std::string> log;
    hotsync::LinkLimits limits = GuardLimits();
};

// Sets only where the fault happens. What happens there is up to the caller, who sets `silent`,
// `swallow` or `holdUntilReleased` on the result.
Script With(Script script, std::uint8_t function) {
    script.faultFunction = function;
    return script;
}

Script Holding(std::vector<Database> databases) {
    Script script;
    script.databases = std::move(databases);
    return script;
}

// The handheld holds an older telia logo by default, so the databases left at the end show how far
// the replacement got. After a drop at DeleteDB the old one is still there; after a drop at
// CreateDB there is none. `function` matters only for Drop::kAtRequest.
Script DropAt(Drop drop, std::uint8_t function = 0,
              Script script = Holding({Held("telia", "Icon", "Sorv")})) {
    script.drop = drop;
    script.faultFunction = function;
    return script;
}

// The handheld starts without databases, so there is nothing to delete before CreateDB, and
// whatever it holds at the end came from this session.
Script ErrorAt(std::uint8_t function, std::uint16_t code) {
    Script script;
    script.faultFunction = function;
    script.errorCode = code;
    return script;
}

Script OldHandheld() {
    Script script;
    script.dlpMinor = 1;  // DLP 1.1: no FindDB
    for (int i = 0; i < 25; ++i)
        script.databases.push_back(Held("db" + std::to_string(i), "DATA", "memo"));
    // Index 22 lies behind the first page of 20 entries, so a lookup that stops after one page
    // would miss the old logo.
    script.databases[22] = Held("telia", "Icon", "Sorv");
    return script;
}

const std::string kDropped = "the handheld ended the connection";
const std::vector<std::string> kTelia = {"telia.nol"};
// A file is waiting until its own first request, FindDB, is sent. From there until CloseDB is
// answered a broken session leaves it failed, and afterwards it counts as installed even if the
// session still ends badly.
const InstallState kIn = InstallState::kInstalled, kLeft = InstallState::kLeftAlone,
                   kFail = InstallState::kFailed, kWait = InstallState::kWaiting;

// The drop rows follow the order of the requests, so neighbouring rows show what one more answered
// request changes. At WriteRecord, for example, telia is held again because CreateDB was answered,
// and with the link gone nobody can delete the half-made database. At EndOfSync the log line is
// already there, while at AddSyncLogEntry it is not.
std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"OneLogo", {}, kTelia, {kIn}, "", {"telia"}, 0, {"Brivelink installed telia"}},
        {"SeveralLogos",
         {},
         {"telia.nol", "diagonal.ngg"},
         {kIn, kIn},
         "",
         {"telia", "diagonal"},
         0,
         {"Brivelink installed telia, diagonal"}},
        {"SameNameLogoReplaced",
         Holding({Held("telia", "Icon", "Sorv")}),
         kTelia,
         {kIn},
         "",
         {"telia"},
         0,
         {"Brivelink installed telia"}},
        {"OtherDatabaseOfTheNameLeftAlone",
         Holding({Held("telia", "DATA", "memo")}),
         {"telia.nol", "diagonal.ngg"},
         {kLeft, kIn},
         "",
         {"diagonal"},
         0,
         {"Brivelink installed diagonal"}},
        {"NothingInstalledNoLogLine",
         Holding({Held("telia", "DATA", "memo")}),
         kTelia,
         {kLeft},
         "",
         {},
         0,
         {}},
        {"HandheldWithoutFindDbListsItsDatabases",
         OldHandheld(),
         kTelia,
         {kIn},
         "",
         {"telia"},
         0,
         {"Brivelink installed telia"}},
        {"DropBeforeGreeting",
         DropAt(Drop::kBeforeGreeting),
         kTelia,
         {kWait},
         kDropped,
         {"telia"},
         {},
         {}},
        {"DropAfterGreeting",
         DropAt(Drop::kAfterGreeting),
         kTelia,
         {kWait},
         kDropped,
         {"telia"},
         {},
         {}},
        {"DropInRitual", DropAt(Drop::kAfterSecond), kTelia, {kWait}, kDropped, {"telia"}, {}, {}},
        {"DropAtReadSysInfo",
         DropAt(Drop::kAtRequest, kReadSysInfo),
         kTelia,
         {kWait},
         kDropped,
         {"telia"},
         {},
         {}},
        {"DropAtReadUserInfo",
         DropAt(Drop::kAtRequest, kReadUserInfo),
         kTelia,
         {kWait},
         kDropped,
         {"telia"},
         {},
         {}},
        {"DropAtOpenConduit",
         DropAt(Drop::kAtRequest, kOpenConduit),
         kTelia,
         {kWait},
         kDropped,
         {"telia"},
         {},
         {}},
        {"DropAtFindDb",
         DropAt(Drop::kAtRequest, kFindDB),
         kTelia,
         {kFail},
         kDropped,
         {"telia"},
         {},
         {}},
        {"DropAtDeleteDb",
         DropAt(Drop::kAtRequest, kDeleteDB),
         kTelia,
         {kFail},
         kDropped,
         {"telia"},
         {},
         {}},
        {"DropAtCreateDb",
         DropAt(Drop::kAtRequest, kCreateDB),
         kTelia,
         {kFail},
         kDropped,
         {},
         {},
         {}},
        {"DropAtWriteRecord",
         DropAt(Drop::kAtRequest, kWriteRecord),
         kTelia,
         {kFail},
         kDropped,
         {"telia"},
         {},
         {}},
        {"DropAtCloseDb",
         DropAt(Drop::kAtRequest, kCloseDB),
         kTelia,
         {kFail},
         kDropped,
         {"telia"},
         {},
         {}},
        {"DropAtSyncLog",
         DropAt(Drop::kAtRequest, kAddSyncLogEntry),
         kTelia,
         {kIn},
         kDropped,
         {"telia"},
         {},
         {}},
        {"DropAtEndOfSync",
         DropAt(Drop::kAtRequest, kEndOfSync),
         kTelia,
         {kIn},
         kDropped,
         {"telia"},
         {},
         {"Brivelink installed telia"}},
        // The handheld's user cancels: nothing more is sent, the link is closed.
        {"CancelledOnTheHandheld",
         ErrorAt(kWriteRecord, 0x12),
         kTelia,
         {kFail},
         "the sync was cancelled on the handheld",
         {"telia"},
         {},
         {}},
        {"SilentHandheld",
         [] {
             // The handheld stops answering at CreateDB. The row brings its own limits of 300 ms,
             // which keep the wait short and appear in the expected text as 0.3 s.
             Script s = With({}, kCreateDB);
             s.silent = true;
             return s;
         }(),
         kTelia,
         {kFail},
         "the handheld fell silent (no answer for 0.3 s)",
         {},
         {},
         {},
         {std::chrono::milliseconds(300), std::chrono::milliseconds(300)}},
        // A record refused: the half-made database is closed and deleted again, the sync ended
        // as out of memory.
        {"MemoryFullAtWriteRecord",
         ErrorAt(kWriteRecord, 3),
         {"telia.nol", "diagonal.ngg"},
         {kFail, kWait},
         "the handheld's memory is full",
         {},
         1,
         {}},
        {"ErrorAtReadSysInfo",
         ErrorAt(kReadSysInfo, 1),
         kTelia,
         {kWait},
         "the handheld reported a system error",
         {},
         3,
         {}},
        {"ErrorAtFindDb",
         ErrorAt(kFindDB, 4),
         kTelia,
         {kFail},
         "the handheld refused a parameter of the request",
         {},
         3,
         {}},
    };
    // Each DLP error the handheld may answer CreateDB with, in words; the sync ends with the
    // matching reason.
    const struct {
        const char* name;
        // 0x12 is not in this table because it is the user's cancel, which has its own row above
        // and ends without an end code. 0x2904 stands for codes without a text of their own, which
        // are reported as a hexadecimal number.
        std::uint16_t code;
        const char* words;
        // The two shortages of room, 3 and 0x10, end the sync with 1 (out of memory); the other
        // codes here end it with 3.
        std::uint16_t endCode;
    } errors[] = {
        {"System", 1, "the handheld reported a system error", 3},
        {"IllegalRequest", 2, "the handheld does not know that request", 3},
        {"Memory", 3, "the handheld's memory is full", 1},
        {"Parameter", 4, "the handheld refused a parameter of the request", 3},
        {"NotFound", 5, "the handheld has no such database or record", 3},
        {"NoneOpen", 6, "no database is open on the handheld", 3},
        {"DatabaseOpen", 7, "the database is open on the handheld", 3},
        {"TooManyOpen", 8, "too many databases are open on the handheld", 3},
        {"AlreadyExists", 9, "the handheld already has a database of that name", 3},
        {"CannotOpen", 0x0A, "the handheld cannot open the database", 3},
        {"RecordDeleted", 0x0B, "the record was deleted on the handheld", 3},
        {"RecordBusy", 0x0C, "the record is busy on the handheld", 3},
        {"NotSupported", 0x0D, "the handheld does not support that operation", 3},
        {"ReadOnly", 0x0F, "the database is read-only on the handheld", 3},
        {"NotEnoughSpace", 0x10, "the handheld has not enough space", 1},
        {"LimitExceeded", 0x11, "a limit of the handheld was exceeded", 3},
        {"BadWrapper", 0x13, "the handheld could not read the request", 3},
        {"ArgumentMissing", 0x14, "the handheld missed an argument of the request", 3},
        {"ArgumentSize", 0x15, "the handheld found an argument of the wrong size", 3},
        {"ExpansionError", 0x2904, "DLP error 0x2904", 3},
    };
    // The cases keep bare pointers into these strings, so the list is static and outlives the
    // call.
    static std::vector<std::string> names;
    // Growing the vector would move the strings, and a short string carries its characters inside
    // itself, so pointers taken earlier would dangle. One call adds 20 names; the reserved 64 must
    // stay above the number of names ever added.
    names.reserve(64);
    for (const auto& error : errors) {
        names.push_back(std::string("CreateDbError") + error.name);
        cases.push_back({names.back().c_str(),
                         ErrorAt(kCreateDB, error.code),
                         kTelia,
                         {kFail},
                         error.words,
                         {},
                         error.endCode,
                         {}});
    }
    return cases;
}

// GoogleTest finds this function through the argument's namespace and prints the name instead of a
// dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class InstallSessionTest : public ::testing::TestWithParam<Case> {};

// Each row is checked from both ends: the report tells what the program believes, the outcome what
// the handheld really holds. A logo reported as installed but missing on the handheld fails here,
// and so does one left behind against the row.
TEST_P(InstallSessionTest, EndsAsTheHandheldAllows) {
    const Case& c = GetParam();
    std::vector<hotsync::DatabaseImage> images;
    for (const std::string& file : c.files)
        images.push_back(LogoImage(file));
    const SessionRun run = RunSession(c.script, images, c.limits);

    EXPECT_EQ(run.report.failure, c.failure);
    EXPECT_EQ(run.handheld.broken, "");
    // An ASSERT, because the loops below index the results by the position of the file.
    ASSERT_EQ(run.report.results.size(), c.states.size());
    for (std::size_t i = 0; i < c.states.size(); ++i) {
        SCOPED_TRACE(c.files[i]);
        EXPECT_EQ(run.report.results[i].state, c.states[i]);
    }
    std::vector<std::string> logos;
    for (const Database& db : run.handheld.databases) {
        // Other databases are passed over, such as the 24 fillers of the old handheld or a telia
        // of type DATA, so a row lists logos only.
        if (db.type == "Icon" && db.creator == "Sorv")
            logos.push_back(db.name);
    }
    EXPECT_EQ(logos, c.logos);
    // What was installed is the database `add` queues: its one record, byte for byte.
    for (std::size_t i = 0; i < images.size(); ++i) {
        // For the other states the handheld may hold no database of the name, or one without its
        // record, so there is nothing to compare.
        if (run.report.results[i].state != kIn)
            continue;
        const Database* held = fake_handheld::Held(run.handheld, images[i].name);
        // Stops the test before the pointer is used; an EXPECT would go on and dereference null.
        ASSERT_NE(held, nullptr);
        EXPECT_FALSE(held->open);
        ASSERT_EQ(held->records.size(), 1u);
        EXPECT_EQ(held->records[0].data, images[i].records[0].data);
        EXPECT_EQ(held->records[0].data.size(), 192u);
    }
    EXPECT_EQ(run.handheld.endCode, c.endCode);
    EXPECT_EQ(run.handheld.log, c.log);
    // Whatever happened, the program's side closed the link.
    EXPECT_TRUE(run.handheld.desktopClosed || c.script.drop != Drop::kNever);
}

// The row's name becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InstallSessionTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstallSession, LeftAloneNamesWhatTheHandheldHolds) {
    const SessionRun run =
        RunSession(Holding({Held("telia", "DATA", "memo")}), {LogoImage("telia.nol")});
    ASSERT_EQ(run.report.results.size(), 1u);
    EXPECT_EQ(run.report.results[0].note,
              "the handheld already holds a database named telia (type DATA, creator memo); it "
              "was left as it is");
    // The list is complete, so it also proves what was not sent: no DeleteDB or CreateDB for the
    // foreign database, and no AddSyncLogEntry, since nothing was installed.
    EXPECT_EQ(run.handheld.functions,
              (std::vector<std::uint8_t>{kReadSysInfo, kReadUserInfo, kOpenConduit, kFindDB,
                                         kEndOfSync}));
    // Holding sets no user name, so this is the one a Script has by default.
    EXPECT_EQ(run.report.userName, "Ben Okafor");
}

TEST(InstallSession, ReplacingDeletesBeforeCreating) {
    const SessionRun run =
        RunSession(Holding({Held("telia", "Icon", "Sorv")}), {LogoImage("telia.nol")});
    // The old database has to go first, because a handheld answers CreateDB for a name already in
    // use with error 9. CloseDB comes before the log entry, so the log speaks only of finished
    // databases.
    EXPECT_EQ(run.handheld.functions,
              (std::vector<std::uint8_t>{kReadSysInfo, kReadUserInfo, kOpenConduit, kFindDB,
                                         kDeleteDB, kCreateDB, kWriteRecord, kCloseDB,
                                         kAddSyncLogEntry, kEndOfSync}));
}

TEST(InstallSession, OldHandheldListIsReadPageByPage) {
    const SessionRun run = RunSession(OldHandheld(), {LogoImage("telia.nol")});
    // 25 databases, 20 a page: the name is on the second page.
    std::size_t lists = 0;
    // The comparison adds 1 for a ReadDBList request and 0 for others.
    for (std::uint8_t f : run.handheld.functions)
        lists += f == kReadDBList;
    EXPECT_EQ(lists, 2u);
    EXPECT_EQ(run.report.failure, "");
}

TEST(InstallSession, UserNameInWindows1252BecomesUtf8) {
    Script script;
    // 0xE9 is é in Windows-1252 and U+00E9 in Unicode, which UTF-8 writes as the two bytes C3 A9.
    script.userName = "Ren\xE9";
    const SessionRun run = RunSession(script, {LogoImage("telia.nol")});
    EXPECT_EQ(run.report.userName, "Ren\xC3\xA9");
}

// Ctrl+C (or the Cancel button) while a record is on its way: the half-made database is
// closed and deleted, and the sync ends as cancelled by the user.
TEST(InstallSession, StopDuringTheSessionLeavesNothingHalfWritten) {
    Script script = With({}, kWriteRecord);
    script.swallow = true;
    platform::CancelFlag cancel{false};
    const SessionRun run = RunSession(script, {LogoImage("telia.nol")}, GuardLimits(), &cancel,
                                      [&](fake_handheld::FakeHandheld& handheld, std::uint16_t) {
                                          // Setting the flag before the fault is reached could end
                                          // the session before CreateDB, with nothing to clean up.
                                          // This is an EXPECT so that the flag is still set when
                                          // the wait fails and the session does not have to run
                                          // into its limit.
                                          EXPECT_TRUE(handheld.WaitForFault());
                                          cancel.store(true);
                                      });
    EXPECT_TRUE(run.report.stopped);
    EXPECT_EQ(run.report.failure, "the sync was stopped on this computer");
    EXPECT_EQ(fake_handheld::Held(run.handheld, "telia"), nullptr);
    // 2 tells the handheld that the user cancelled, unlike 1 for lack of memory and 3 for other
    // errors.
    EXPECT_EQ(run.handheld.endCode, 2);
    // Guards the iterator arithmetic below: with fewer than three requests, end() - 3 would point
    // before the start.
    ASSERT_GE(run.handheld.functions.size(), 3u);
    EXPECT_EQ(
        std::vector<std::uint8_t>(run.handheld.functions.end() - 3, run.handheld.functions.end()),
        (std::vector<std::uint8_t>{kCloseDB, kDeleteDB, kEndOfSync}));
}

// Nobody connects, so only the flag or the guard time can end the accept. The stop is told apart
// by its exception, as a timeout returns null instead.
TEST(InstallSession, StopWhileWaitingEndsTheWait) {
    hotsync::NetSyncListener listener(0);
    platform::CancelFlag cancel{false};
    std::thread stopper([&] {
        // Gives AcceptOne time to be waiting already, so the flag has to interrupt a wait in
        // progress.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel.store(true);
    });
    EXPECT_THROW(listener.AcceptOne(fake_handheld::kGuard, &cancel, GuardLimits()),
                 hotsync::StoppedError);
    // Reached whatever AcceptOne does, since EXPECT_THROW catches every exception. A thread still
    // joinable when destroyed would end the whole program.
    stopper.join();
}

TEST(InstallSession, WaitWithTimeoutEndsEmpty) {
    hotsync::NetSyncListener listener(0);
    EXPECT_EQ(listener.AcceptOne(std::chrono::milliseconds(50), nullptr, GuardLimits()), nullptr);
}

// A second handheld while a session runs is refused; the first one's session goes on.
TEST(InstallSession, SecondConnectionIsRefused) {
    Script script = With({}, kOpenConduit);
    // The handheld holds back at OpenConduit until Release is called, which keeps the first
    // session open while the second connection is tried.
    script.holdUntilReleased = true;
    bool refused = false;
    const SessionRun run =
        RunSession(script, {LogoImage("telia.nol")}, GuardLimits(), nullptr,
                   [&](fake_handheld::FakeHandheld& handheld, std::uint16_t port) {
                       // Once the fault is reached the first link has been accepted and has
                       // carried two requests, so the attempt below really is the second
                       // connection.
                       EXPECT_TRUE(handheld.WaitForFault());
                       try {
                           platform::ConnectToLoopback(port);
                       } catch (const platform::ConnectionRefusedError&) {
                           refused = true;
                       }
                       // Runs after either result of the attempt; without it the session would
                       // wait for the answer to OpenConduit until its limit.
                       handheld.Release();
                   });
    // A plain bool is enough although another thread writes it, because RunSession joins that
    // thread before it returns.
    EXPECT_TRUE(refused);
    EXPECT_EQ(run.report.failure, "");
    ASSERT_EQ(run.report.results.size(), 1u);
    EXPECT_EQ(run.report.results[0].state, kIn);
}

TEST(InstallSession, PortTakenIsToldApart) {
    hotsync::NetSyncListener first(0);
    try {
        // The first listener is still alive and holds this port, so the constructor has to throw.
        // Reaching the next line means both were given the same port.
        hotsync::NetSyncListener second(first.Port());
        ADD_FAILURE() << "a second listener took the port";
    } catch (const platform::PortInUseError& error) {
        EXPECT_EQ(error.port(), first.Port());
        EXPECT_EQ(std::string(error.what()), "port " + std::to_string(first.Port()) + " is in use");
    }
}

// Uncut, the line would have 20 characters of fixed text, 40 names of 21 and 39 separators of 2:
// 20 + 840 + 78 = 938, far above the bound.
TEST(InstallSession, LogLineOfManyNamesIsCut) {
    std::vector<std::string> names(40, "logo-with-a-long-name");
    const std::string line = hotsync::InstallLogLine(names);
    EXPECT_LE(line.size(), 205u);
    EXPECT_EQ(line.substr(line.size() - 5), ", ...");
    // A line that fits is left whole, without the dots.
    EXPECT_EQ(hotsync::InstallLogLine({"telia", "diagonal"}),
              "Brivelink installed telia, diagonal");
}

}  // namespace

}  // namespace hotsync_test
