#include "platform/wine/HiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "support/TestFolder.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing_support::TestFolder;

// An open file of the test's own, closed when it goes; flock treats each open file apart, so
// a lock taken through it makes HiveFile::Lock wait as another process's would.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool Opened() const { return fd_ >= 0; }
    bool TryLock() const { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    void Unlock() const { ::flock(fd_, LOCK_UN); }

private:
    int fd_;
};

// All the text of a source, read; empty when it cannot be read.
std::string TextOf(const RegistrySource& source) {
    std::string text(static_cast<std::size_t>(source.Size()), '\0');
    if (!source.Read(0, text))
        return {};
    return text;
}

// Long enough after a write for the file's times to tell a later change (HiveFile's 100 ms).
constexpr auto kSettled = 250ms;

// A hive is read whole, every byte in its place, whatever its size: one written just before is
// held in memory (a large one read in two halves at once, a small one in one piece, and one an
// odd number of bytes long with a second half one byte longer than its first); one written long
// before is read from the file where asked.
TEST(HiveFileTest, ReadGivesTheWholeFile) {
    TestFolder folder;
    for (const bool settled : {false, true}) {
        for (const std::size_t size : {std::size_t{1000}, (std::size_t{40} << 20) + 1}) {
            SCOPED_TRACE(std::to_string(size) + (settled ? ", written long before" : ""));
            std::string text(size, '\0');
            for (std::size_t i = 0; i < size; ++i)
                text[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
            folder.Write("user.reg", text);
            if (settled) {
                std::this_thread::sleep_for(kSettled);
            } else {
                // Changed this moment, however long the write took.
                ASSERT_EQ(::utimensat(AT_FDCWD, folder.Path("user.reg").c_str(), nullptr, 0), 0);
            }
            const auto hive = HiveFile::Open(folder.Path("user.reg"));
            ASSERT_NE(hive, nullptr);
            const auto source = hive->Read();
            ASSERT_NE(source, nullptr);
            EXPECT_EQ(source->Held().has_value(), !settled);
            EXPECT_TRUE(TextOf(*source) == text);
        }
    }
}

// A hive read from the file where asked reads as it was read for as long as the file stays
// so: after it is replaced by another file (as Wine and this program replace it) still, but
// not after it is changed in place, whether grown, cut or rewritten with as many bytes.
TEST(HiveFileTest, AHiveReadWhereAskedReadsAsItWasOrNotAtAll) {
    TestFolder folder;
    const std::string text = "WINE REGISTRY Version 2\n[A] 1\n\"X\"=\"1\"\n";
    struct Case {
        const char* name;
        std::string written;  // into the file in place; empty: another file renamed over it
        bool readable;
    };
    const Case cases[] = {
        {"replaced", "", true},
        {"grown in place", text + "[B] 2\n", false},
        {"cut in place", text.substr(0, 10), false},
        {"same size in place", "WINE REGISTRY Version 2\n[A] 1\n\"X\"=\"2\"\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("user.reg", text);
        std::this_thread::sleep_for(kSettled);
        const auto hive = HiveFile::Open(folder.Path("user.reg"));
        ASSERT_NE(hive, nullptr);
        const auto source = hive->Read();
        ASSERT_NE(source, nullptr);
        ASSERT_FALSE(source->Held().has_value());
        if (c.written.empty()) {
            folder.Write("new.reg", "WINE REGISTRY Version 2\n");
            ASSERT_EQ(std::rename(folder.Path("new.reg").c_str(), folder.Path("user.reg").c_str()),
                      0);
        } else {
            folder.Write("user.reg", c.written);
        }
        EXPECT_EQ(TextOf(*source), c.readable ? text : "");
    }
}

// Another process replaced the hive (a new file renamed over its name) just as this one got
// its lock on the old file: the lock must be taken again on the file the name now leads to,
// or the change would be written into a file nobody reads and a concurrent one lost.
TEST(HiveFileTest, ALockTakenOnAReplacedHiveIsTakenAgainOnTheNewOne) {
    TestFolder folder;
    folder.Write("user.reg", "old text");
    folder.Write("new.reg", "new text");
    OpenFile oldHive(folder.Path("user.reg"));
    ASSERT_TRUE(oldHive.Opened());

    int attempts = 0;
    std::unique_ptr<HiveFile> hive = HiveFile::Lock(folder.Path("user.reg"), 1s, [&] {
        if (++attempts == 1) {
            ASSERT_EQ(std::rename(folder.Path("new.reg").c_str(), folder.Path("user.reg").c_str()),
                      0);
        }
    });

    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(attempts, 2);
    const std::shared_ptr<const RegistrySource> read = hive->Read();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(TextOf(*read), "new text");
    // The replaced file's lock went with the attempt that found it replaced.
    EXPECT_TRUE(oldHive.TryLock());
}

// While another holder keeps the hive locked, Lock waits for it: it gives up after its wait,
// and succeeds when the holder lets go within it.
TEST(HiveFileTest, LockWaitsForAnotherHolder) {
    TestFolder folder;
    folder.Write("user.reg", "text");
    OpenFile holder(folder.Path("user.reg"));
    ASSERT_TRUE(holder.TryLock());

    EXPECT_EQ(HiveFile::Lock(folder.Path("user.reg"), 50ms), nullptr);

    std::thread release([&] {
        std::this_thread::sleep_for(100ms);
        holder.Unlock();
    });
    std::unique_ptr<HiveFile> hive = HiveFile::Lock(folder.Path("user.reg"), 10s);
    release.join();
    ASSERT_NE(hive, nullptr);
    const std::shared_ptr<const RegistrySource> read = hive->Read();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(TextOf(*read), "text");
    // Now it holds the lock, and the other holder waits.
    EXPECT_FALSE(holder.TryLock());
}

}  // namespace
}  // namespace platform
