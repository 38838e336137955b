// J-Pilot's install queue on real folders: a temporary J-Pilot folder and queue folder per
// test, the install list checked byte for byte.
#include "palmdesktop/JPilotQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/RunError.h"
#include "platform/jpilot/QueueFiles.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/TempWinePrefix.h"
#include "support/TestFolder.h"

namespace palmdesktop {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using testing_support::ReadFileText;
using testing_support::WriteFileBytes;

constexpr const char* kDiskFull = "Disque plein";
// A database as the queue receives it: the bytes only matter for being copied intact.
const std::string kDatabase = std::string("logo\0\0\0", 7) + std::string(250, '\x5a');

struct Database {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

QueueResult Add(InstallTargets& queue, const Database& database) {
    return queue.Queue(0, database.name, database.bytes);
}

// A home with J-Pilot's folder, an empty queue folder place and a source folder.
struct Home {
    Home() { fs::create_directories(JPilotFolder()); }

    std::string JPilotFolder() const { return home.Path() + "/.jpilot"; }
    std::string QueueFolder() const { return home.Path() + "/.local/share/brivelink/queue"; }
    std::string ListPath() const { return JPilotFolder() + "/jpilot.install"; }
    std::string Queued(const std::string& name) const { return QueueFolder() + "/" + name; }

    JPilotQueue Queue() const { return JPilotQueue({JPilotFolder(), QueueFolder()}); }

    // A database to queue: its file name and bytes.
    static Database Make(const std::string& name = "logo.pdb",
                         const std::string& contents = kDatabase) {
        return {name, std::vector<std::uint8_t>(contents.begin(), contents.end())};
    }

    std::string List() const { return ReadFileText(ListPath()); }
    void WriteList(const std::string& text) const { WriteFileBytes(ListPath(), text); }

    // A file left in the queue folder by an earlier queueing.
    std::string PutQueued(const std::string& name, const std::string& contents = "old") const {
        fs::create_directories(QueueFolder());
        WriteFileBytes(Queued(name), contents);
        return Queued(name);
    }

    std::vector<std::string> QueueFolderNames() const {
        std::vector<std::string> names;
        if (fs::exists(QueueFolder())) {
            for (const auto& entry : fs::directory_iterator(QueueFolder()))
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    testing_support::TestFolder home;
};

TEST(JPilotQueueTest, OneTargetNamedJPilotWithItsFolderAsTooltip) {
    Home home;
    JPilotQueue queue = home.Queue();
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.Name(0), "J-Pilot");
    EXPECT_EQ(queue.Where(0), home.JPilotFolder());
    EXPECT_EQ(queue.DefaultIndex(), 0);
    EXPECT_EQ(queue.InstallListPath(), home.ListPath());
}

// The install list before and after one queueing of logo.pdb: J-Pilot's lines stay byte for
// byte and the copy's line comes last, whole.
TEST(JPilotQueueTest, AppendsOneLineAndKeepsTheListAsItWas) {
    struct Case {
        const char* name;
        std::optional<std::string> before;  // nullopt: no list yet
        std::string after;                  // "@" stands for the copy's path
    };
    const Case cases[] = {
        {"no list: created", std::nullopt, "@\n"},
        {"empty list", "", "@\n"},
        {"lines kept, new one last", "/p/a.prc\n/p/b.pdb\n", "/p/a.prc\n/p/b.pdb\n@\n"},
        {"last line without newline stays whole", "/p/a.prc\n/p/b.pdb", "/p/a.prc\n/p/b.pdb\n@\n"},
        {"a path listed twice is kept twice", "/p/a.prc\n/p/a.prc\n", "/p/a.prc\n/p/a.prc\n@\n"},
        {"blank lines and spaces kept", "\n /p/a b.prc \n\n", "\n /p/a b.prc \n\n@\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        if (c.before)
            home.WriteList(*c.before);
        JPilotQueue queue = home.Queue();

        QueueResult result = Add(queue, Home::Make());

        std::string expected = c.after;
        expected.replace(expected.find('@'), 1, home.Queued("logo.pdb"));
        EXPECT_EQ(home.List(), expected);
        EXPECT_TRUE(result.queued);
        EXPECT_EQ(result.folder, home.QueueFolder());
        EXPECT_EQ(result.fileName, "logo.pdb");
        EXPECT_EQ(ReadFileText(home.Queued("logo.pdb")), kDatabase);
    }
}

TEST(JPilotQueueTest, AnotherLogoOfTheSameNameGetsAFreeName) {
    Home home;
    JPilotQueue queue = home.Queue();
    Add(queue, Home::Make("logo.pdb", "first"));
    Add(queue, Home::Make("logo.pdb", "second"));
    QueueResult third = Add(queue, Home::Make("logo.pdb", "third"));

    // Not yet synced: every copy stays under its own name and is listed once.
    EXPECT_EQ(third.fileName, "logo-3.pdb");
    EXPECT_EQ(home.List(), home.Queued("logo.pdb") + "\n" + home.Queued("logo-2.pdb") + "\n" +
                               home.Queued("logo-3.pdb") + "\n");
    EXPECT_EQ(ReadFileText(home.Queued("logo.pdb")), "first");
    EXPECT_EQ(ReadFileText(home.Queued("logo-2.pdb")), "second");
    EXPECT_EQ(ReadFileText(home.Queued("logo-3.pdb")), "third");
}

TEST(JPilotQueueTest, NamesWithoutOrWithSeveralDotsGetTheNumberBeforeTheExtension) {
    Home home;
    JPilotQueue queue = home.Queue();
    for (const char* name : {"logo", "my.logo.pdb", ".pdb"}) {
        SCOPED_TRACE(name);
        Add(queue, Home::Make(name));
    }
    EXPECT_EQ(Add(queue, Home::Make("logo")).fileName, "logo-2");
    EXPECT_EQ(Add(queue, Home::Make("my.logo.pdb")).fileName, "my.logo-2.pdb");
    EXPECT_EQ(Add(queue, Home::Make(".pdb")).fileName, ".pdb-2");
}

// J-Pilot drops the lines of the files it installed; the next queueing removes those files
// and keeps the ones still listed, whatever else the list holds.
TEST(JPilotQueueTest, FilesNoLineListsAnyMoreAreRemovedAtTheNextQueueing) {
    Home home;
    std::string installed = home.PutQueued("installed.pdb");
    std::string waiting = home.PutQueued("waiting.pdb", "waiting");
    std::string logo = home.PutQueued("logo.pdb");  // installed too: its name is free again
    home.WriteList("/elsewhere/other.prc\n" + waiting + "\n");

    JPilotQueue queue = home.Queue();
    QueueResult result = Add(queue, Home::Make());

    EXPECT_EQ(result.fileName, "logo.pdb");
    EXPECT_THAT(home.QueueFolderNames(), UnorderedElementsAre("waiting.pdb", "logo.pdb"));
    EXPECT_EQ(ReadFileText(waiting), "waiting");
    EXPECT_EQ(ReadFileText(logo), kDatabase);
    EXPECT_EQ(home.List(), "/elsewhere/other.prc\n" + waiting + "\n" + logo + "\n");
}

// A line J-Pilot wrote back because its file was gone finds the new copy: no second line.
TEST(JPilotQueueTest, APathListedAlreadyIsNotAddedTwice) {
    Home home;
    std::string before = home.Queued("logo.pdb") + "\n/p/a.prc\n";
    home.WriteList(before);

    JPilotQueue queue = home.Queue();
    QueueResult result = Add(queue, Home::Make());

    EXPECT_TRUE(result.queued);
    EXPECT_EQ(result.fileName, "logo.pdb");
    EXPECT_EQ(home.List(), before);
    EXPECT_EQ(ReadFileText(home.Queued("logo.pdb")), kDatabase);
}

// Paths J-Pilot would not read back as one line are refused before anything is written.
TEST(JPilotQueueTest, RefusesPathsThatDoNotFitOneLine) {
    struct Case {
        const char* name;
        std::string queueFolderBelowHome;
        std::string databaseName;
        std::string message;  // what() holds it
    };
    const std::string part(200, 'q');
    const std::string longFolder = part + "/" + part + "/" + part + "/" + part + "/" + part;
    const Case cases[] = {
        {"line break in the name", "queue", "lo\ngo.pdb", "holds a line break"},
        {"path over 900 bytes", longFolder, "logo.pdb", "longer than J-Pilot's install list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        const std::string before = "/p/a.prc\n";
        home.WriteList(before);
        const std::string queueFolder = home.home.Path() + "/" + c.queueFolderBelowHome;
        JPilotQueue queue({home.JPilotFolder(), queueFolder});

        try {
            Add(queue, Home::Make(c.databaseName));
            ADD_FAILURE() << "queued";
        } catch (const QueueError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
        }
        EXPECT_EQ(home.List(), before);
        EXPECT_FALSE(fs::exists(queueFolder));
    }
}

TEST(JPilotQueueTest, APathJustUnderTheLimitIsQueued) {
    Home home;
    // The copy's path, folder + "/logo.pdb", 900 bytes long; no part of it over 200.
    std::string queueFolder = home.home.Path();
    while (queueFolder.size() + 1 + 200 + 9 < 900)
        queueFolder += "/" + std::string(200, 'q');
    queueFolder += "/" + std::string(900 - 9 - queueFolder.size() - 1, 'q');
    JPilotQueue queue({home.JPilotFolder(), queueFolder});

    Add(queue, Home::Make());

    std::string path = queueFolder + "/logo.pdb";
    ASSERT_EQ(path.size(), 900u);
    EXPECT_EQ(home.List(), path + "\n");
}

// A full disk at the copy or at the list: the list is as it was and no copy is left.
TEST(JPilotQueueTest, AFullDiskLeavesTheQueueAsItWas) {
    struct Case {
        const char* name;
        std::size_t listSize;  // bytes of J-Pilot's lines already in the list
        rlim_t limit;          // the file size limit while queueing
    };
    const Case cases[] = {
        {"the copy does not fit", 10, 100},
        {"the line does not fit (part of it would)", 4000, 4010},
        {"not one byte of the line fits", 4000, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        std::string before;
        while (before.size() < c.listSize)
            before += "/p/" + std::to_string(before.size()) + ".prc\n";
        before.resize(c.listSize - 1);
        before += '\n';
        home.WriteList(before);
        Database database = Home::Make();
        JPilotQueue queue = home.Queue();

        try {
            testing_support::ScopedFileSizeLimit limit(c.limit);
            Add(queue, database);
            ADD_FAILURE() << "queued";
        } catch (const platform::InOutError& error) {
            EXPECT_STREQ(error.what(), kDiskFull);
        }
        EXPECT_EQ(home.List(), before);
        EXPECT_THAT(home.QueueFolderNames(), IsEmpty());
    }
}

// The clean-up compares files, not spellings: a pending file stays whatever way its line
// reaches it, and a line is read without the CR of a CRLF list.
TEST(JPilotQueueTest, ThePendingFileStaysHoweverItsLineIsWritten) {
    struct Case {
        const char* name;
        // The install list's line for the pending file, given the queue folder's real path
        // and the linked spelling of it.
        std::function<std::string(const std::string& real, const std::string& linked)> line;
        bool queueThroughLink;  // this add reaches the queue folder through the link
    };
    const Case cases[] = {
        {"listed through a linked data folder, queued through the real one",
         [](const std::string&, const std::string& linked) { return linked + "/waiting.pdb\n"; },
         false},
        {"listed through the real folder, queued through a linked one",
         [](const std::string& real, const std::string&) { return real + "/waiting.pdb\n"; }, true},
        {"a CRLF list",
         [](const std::string& real, const std::string&) { return real + "/waiting.pdb\r\n"; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        const std::string waiting = home.PutQueued("waiting.pdb", "waiting");
        home.PutQueued("installed.pdb");
        const std::string linkedData = home.home.Path() + "/linked-data";
        fs::create_directory_symlink(home.home.Path() + "/.local/share", linkedData);
        const std::string linkedQueue = linkedData + "/brivelink/queue";
        const std::string before = c.line(home.QueueFolder(), linkedQueue);
        home.WriteList(before);
        JPilotQueue queue(
            {home.JPilotFolder(), c.queueThroughLink ? linkedQueue : home.QueueFolder()});

        QueueResult result = Add(queue, Home::Make());

        EXPECT_EQ(result.fileName, "logo.pdb");
        EXPECT_THAT(home.QueueFolderNames(), UnorderedElementsAre("waiting.pdb", "logo.pdb"));
        EXPECT_EQ(ReadFileText(waiting), "waiting");
        EXPECT_EQ(home.List(), before + result.folder + "/logo.pdb\n");
    }
}

// An install list larger than J-Pilot ever writes is refused unread; nothing is queued.
TEST(JPilotQueueTest, AnInstallListBeyondAnyRealOneIsRefused) {
    Home home;
    const std::string huge(4 * 1024 * 1024 + 1, '\n');
    home.WriteList(huge);
    JPilotQueue queue = home.Queue();
    try {
        Add(queue, Home::Make());
        ADD_FAILURE() << "queued";
    } catch (const QueueError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(home.ListPath() + " is larger than any"));
    }
    EXPECT_EQ(home.List().size(), huge.size());
    EXPECT_THAT(home.QueueFolderNames(), IsEmpty());
}

// A failing file or folder of the queue is named in the error, with the run time's message.
TEST(JPilotQueueTest, AFailingFileOrFolderIsTheOneNamed) {
    struct Case {
        const char* name;
        std::function<std::string(const Home&)> setUp;  // gives the path to be named
        const char* message;
    };
    const Case cases[] = {
        {"install list is a folder",
         [](const Home& h) {
             fs::create_directory(h.ListPath());
             return h.ListPath();
         },
         "Accès au fichier refusé"},
        {"queue folder is a file",
         [](const Home& h) {
             fs::create_directories(fs::path(h.QueueFolder()).parent_path());
             WriteFileBytes(h.QueueFolder(), "x");
             return h.QueueFolder();
         },
         "Nom de fichier incorrect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        const std::string named = c.setUp(home);
        JPilotQueue queue = home.Queue();
        try {
            Add(queue, Home::Make());
            ADD_FAILURE() << "queued";
        } catch (const QueueFileError& error) {
            EXPECT_EQ(error.Path(), named);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// ---- where J-Pilot lives -----------------------------------------------------------------

// Taking a file back: only the line goes, and with it Brivelink's copy when the line leads to
// it; a file of the user's own stays, also when it has the name of a copy in the queue folder.
// Lines are matched whole or by their last component, read without their newline and a
// carriage return before it.
TEST(JPilotQueueTest, RemoveTakesTheLineAndOnlyBrivelinksOwnCopy) {
    struct Case {
        const char* name;
        // The list, with {own} for the user's own logo.pdb, {copy} for the queue folder's
        // logo.pdb and {link} for the queue folder reached through a link.
        std::string list;
        std::string file;  // what is removed, placeholders as in the list
        std::string listAfter;
        bool copyStays;
    };
    const Case cases[] = {
        {"the user's file of the copy's name, by path", "{own}\n/p/a.prc\n", "{own}", "/p/a.prc\n",
         true},
        {"the user's file of the copy's name, by name", "/p/a.prc\n{own}\n", "logo.pdb",
         "/p/a.prc\n", true},
        {"the copy, by path", "{copy}\n/p/a.prc\n", "{copy}", "/p/a.prc\n", false},
        {"the copy, by name, on the last line without newline", "/p/a.prc\n{copy}", "logo.pdb",
         "/p/a.prc\n", false},
        {"the copy, by name, on a line ending in CR LF", "{copy}\r\n/p/a.prc\r\n", "logo.pdb",
         "/p/a.prc\r\n", false},
        {"the copy through a link to the queue folder", "{link}\n", "{link}", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        const std::string copy = home.PutQueued("logo.pdb", "copy");
        const std::string own = home.home.Path() + "/own/logo.pdb";
        fs::create_directories(home.home.Path() + "/own");
        WriteFileBytes(own, "own");
        const std::string link = home.home.Path() + "/link";
        fs::create_directory_symlink(home.QueueFolder(), link);
        auto placed = [&](std::string text) {
            for (const auto& [mark, path] : {std::pair<std::string, std::string>{"{own}", own},
                                             {"{copy}", copy},
                                             {"{link}", link + "/logo.pdb"}}) {
                for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
                    text.replace(at, mark.size(), path);
            }
            return text;
        };
        home.WriteList(placed(c.list));

        JPilotQueue queue = home.Queue();
        queue.Remove(0, placed(c.file));

        EXPECT_EQ(home.List(), placed(c.listAfter));
        EXPECT_EQ(fs::exists(copy), c.copyStays);
        EXPECT_EQ(ReadFileText(own), "own");
    }
}

// A list that is a link (as a dotfiles folder keeps it) is written through, as an add appends
// through it: the link stays and the file it leads to loses the line; the list keeps its mode
// either way.
TEST(JPilotQueueTest, RemoveWritesThroughALinkedListAndKeepsItsMode) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked list" : "plain list");
        Home home;
        std::string real = home.ListPath();
        if (linked) {
            real = home.home.Path() + "/dotfiles/jpilot.install";
            fs::create_directories(home.home.Path() + "/dotfiles");
            WriteFileBytes(real, "");
            fs::create_symlink(real, home.ListPath());
        }
        JPilotQueue queue = home.Queue();
        ASSERT_TRUE(Add(queue, Home::Make()).queued);
        WriteFileBytes(real, ReadFileText(real) + "/p/a.prc\n");
        fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);

        queue.Remove(0, "logo.pdb");

        EXPECT_EQ(fs::is_symlink(home.ListPath()), linked);
        EXPECT_EQ(ReadFileText(real), "/p/a.prc\n");
        EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
}

// A name that leads to several files, or to none, removes nothing.
TEST(JPilotQueueTest, RemoveRefusesANameOfSeveralFilesOrOfNone) {
    Home home;
    const std::string copy = home.PutQueued("logo.pdb", "copy");
    const std::string list = "/p/logo.pdb\n" + copy + "\n";
    home.WriteList(list);
    JPilotQueue queue = home.Queue();
    EXPECT_THROW(queue.Remove(0, "logo.pdb"), QueueError);
    EXPECT_THROW(queue.Remove(0, "logo.pd"), QueueError);
    EXPECT_THROW(queue.Remove(0, "/p/logo.pdb/"), QueueError);
    EXPECT_EQ(home.List(), list);
    EXPECT_EQ(ReadFileText(copy), "copy");
}

// Whether a thread of this process waits for the lock of `lockFile` (Linux: /proc/locks lists
// a waiter with "->" before its lock).
bool SomeoneWaitsFor(const std::string& lockFile) {
    struct stat st {};
    if (::stat(lockFile.c_str(), &st) != 0)
        return false;
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos)
            return true;
    }
    return false;
}

// While another holds queue.lock, Queue and Remove wait for it and touch nothing; once it is
// let go they finish. Seen through the kernel's list of waiting locks, not through timing.
TEST(JPilotQueueTest, QueueAndRemoveWaitForTheQueuesLock) {
    if (!fs::exists("/proc/locks"))
        GTEST_SKIP() << "no /proc/locks to see a waiting lock in";
    const std::vector<std::pair<const char*, std::function<void(JPilotQueue&)>>> steps = {
        {"Queue", [](JPilotQueue& queue) { Add(queue, Home::Make()); }},
        {"Remove", [](JPilotQueue& queue) { queue.Remove(0, "/p/a.prc"); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        Home home;
        home.WriteList("/p/a.prc\n");
        fs::create_directories(home.QueueFolder());
        const std::string lockFile = home.QueueFolder() + ".lock";
        std::optional<platform::FolderLock> held(std::in_place, lockFile);

        JPilotQueue queue = home.Queue();
        std::exception_ptr failure;
        std::thread other([&, &step = step] {
            try {
                step(queue);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        // A hang guard only: the step waits within milliseconds on an idle machine.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!SomeoneWaitsFor(lockFile) && std::chrono::steady_clock::now() < guard)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const bool waited = SomeoneWaitsFor(lockFile);
        EXPECT_TRUE(waited) << "the step did not wait for the lock";
        EXPECT_EQ(home.List(), "/p/a.prc\n");
        EXPECT_THAT(home.QueueFolderNames(), IsEmpty());

        held.reset();
        other.join();
        EXPECT_FALSE(failure);
        EXPECT_NE(home.List(), "/p/a.prc\n");
    }
}

TEST(FindJPilotTest, FollowsJPilotHomeHomeAndXdgDataHome) {
    testing_support::TestFolder root;
    const std::string r = root.Path();
    fs::create_directories(r + "/home/.jpilot");
    fs::create_directories(r + "/jp/.jpilot");
    fs::create_directories(r + "/bare");

    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        std::optional<JPilotPlaces> expected;
    };
    const std::string homeQueue = r + "/home/.local/share/brivelink/queue";
    const Case cases[] = {
        {"home", {{"HOME", r + "/home"}}, JPilotPlaces{r + "/home/.jpilot", homeQueue}},
        {"home with a final slash",
         {{"HOME", r + "/home/"}},
         JPilotPlaces{r + "/home/.jpilot", homeQueue}},
        {"JPILOT_HOME stands in for HOME",
         {{"HOME", r + "/home"}, {"JPILOT_HOME", r + "/jp"}},
         JPilotPlaces{r + "/jp/.jpilot", homeQueue}},
        {"JPILOT_HOME without .jpilot: none, even with one in HOME",
         {{"HOME", r + "/home"}, {"JPILOT_HOME", r + "/bare"}},
         std::nullopt},
        {"XDG_DATA_HOME holds the queue",
         {{"HOME", r + "/home"}, {"XDG_DATA_HOME", r + "/data"}},
         JPilotPlaces{r + "/home/.jpilot", r + "/data/brivelink/queue"}},
        {"relative XDG_DATA_HOME is passed over",
         {{"HOME", r + "/home"}, {"XDG_DATA_HOME", "data"}},
         JPilotPlaces{r + "/home/.jpilot", homeQueue}},
        {"no HOME: JPILOT_HOME and XDG_DATA_HOME suffice",
         {{"JPILOT_HOME", r + "/jp"}, {"XDG_DATA_HOME", r + "/data"}},
         JPilotPlaces{r + "/jp/.jpilot", r + "/data/brivelink/queue"}},
        {"no HOME and no XDG_DATA_HOME: no absolute queue folder",
         {{"JPILOT_HOME", r + "/jp"}},
         std::nullopt},
        {"no .jpilot folder", {{"HOME", r + "/bare"}}, std::nullopt},
        {"nothing set", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lookup = [&](const std::string& name) -> std::optional<std::string> {
            auto found = c.variables.find(name);
            if (found == c.variables.end())
                return std::nullopt;
            return found->second;
        };
        std::optional<JPilotPlaces> places = FindJPilot(lookup);
        ASSERT_EQ(places.has_value(), c.expected.has_value());
        if (places) {
            EXPECT_EQ(places->jpilotFolder, c.expected->jpilotFolder);
            EXPECT_EQ(places->queueFolder, c.expected->queueFolder);
        }
    }
}

TEST(FindJPilotTest, AFileNamedDotJPilotIsNoFolder) {
    testing_support::TestFolder home;
    WriteFileBytes(home.Path() + "/.jpilot", "");
    EXPECT_FALSE(FindJPilot([&](const std::string& name) -> std::optional<std::string> {
        if (name == "HOME")
            return home.Path();
        return std::nullopt;
    }));
}

}  // namespace
}  // namespace palmdesktop
