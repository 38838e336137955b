#include "platform/wine/HiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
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

// A hive is read whole, every byte in its place, whatever its size: a large one is read in two
// halves at once, a small one in one piece, and one an odd number of bytes long has a second
// half one byte longer than its first.
TEST(HiveFileTest, ReadGivesTheWholeFile) {
    TestFolder folder;
    for (const std::size_t size : {std::size_t{1000}, (std::size_t{40} << 20) + 1}) {
        SCOPED_TRACE(size);
        std::string text(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
        folder.Write("user.reg", text);
        const auto hive = HiveFile::Open(folder.Path("user.reg"));
        ASSERT_NE(hive, nullptr);
        const auto bytes = hive->Read();
        ASSERT_NE(bytes, nullptr);
        EXPECT_TRUE(bytes->View() == text);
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
    const std::shared_ptr<const FileBytes> read = hive->Read();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->View(), "new text");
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
    const std::shared_ptr<const FileBytes> read = hive->Read();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->View(), "text");
    // Now it holds the lock, and the other holder waits.
    EXPECT_FALSE(holder.TryLock());
}

}  // namespace
}  // namespace platform
