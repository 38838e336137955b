// Byte file cases that need POSIX techniques: FIFOs, file permissions and a file size limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/ByteFile.h"
#include "platform/RunError.h"
#include "support/ScopedFileSizeLimit.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

using ByteFilePosixTest = ScratchFolderTest;

TEST_F(ByteFilePosixTest, InputFileRefusesFifos) {
    std::string fifo = PathOf("fifo.ngg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(InputFile{fifo}, FileOpenError);  // must not block waiting for a writer
}

TEST_F(ByteFilePosixTest, RecordFileRefusesAReadOnlyFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may open read-only files for writing";
    std::string path = Make("ro.dat", {1});
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_THAT([&] { RecordFile f(path); },
                ThrowsMessage<InOutError>(StrEq("Accès au fichier refusé")));
}

// A file size limit makes write() stop short, as a full disk does: the writer must report
// "Disque plein" and leave neither a partial target nor its temporary file, whether it writes
// through a temporary file or in place.
TEST_F(ByteFilePosixTest, FullDiskRaisesDiskFullAndLeavesNothing) {
    std::string path = PathOf("logo.pdb");
    std::vector<std::uint8_t> bytes(278, 0x55);
    for (AtomicFileWriter::Use use :
         {AtomicFileWriter::Use::kKept, AtomicFileWriter::Use::kPassing}) {
        SCOPED_TRACE(use == AtomicFileWriter::Use::kPassing ? "passing" : "kept");
        std::string message;
        try {
            const testing_support::ScopedFileSizeLimit limit(100);
            AtomicFileWriter writer(path, use);
            writer.Write(bytes);
            writer.Commit();
        } catch (const InOutError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "Disque plein");
        EXPECT_TRUE(Names().empty());
    }
}

// A link of the target's name is replaced by the file, never written through: the file it
// points to elsewhere keeps its bytes.
TEST_F(ByteFilePosixTest, WriterReplacesALinkRatherThanFollowingIt) {
    std::string elsewhere = Make("elsewhere.dat", {9, 9});
    std::string path = PathOf("logo.pdb");
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    for (AtomicFileWriter::Use use :
         {AtomicFileWriter::Use::kKept, AtomicFileWriter::Use::kPassing}) {
        SCOPED_TRACE(use == AtomicFileWriter::Use::kPassing ? "passing" : "kept");
        fs::remove(path);
        fs::create_symlink(elsewhere, path);
        AtomicFileWriter writer(path, use);
        writer.Write(bytes);
        writer.Commit();
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(testing_support::ReadFileBytes(path), bytes);
        EXPECT_EQ(testing_support::ReadFileBytes(elsewhere), (std::vector<std::uint8_t>{9, 9}));
    }
}

// A temporary name adds to the target's name; beside a name near the longest a file system
// takes, it is a short one of its own instead, so that such a file can still be replaced.
TEST_F(ByteFilePosixTest, WriterReplacesFilesWithTheLongestNames) {
    for (std::size_t length : {233u, 234u, 255u}) {
        for (AtomicFileWriter::Use use :
             {AtomicFileWriter::Use::kKept, AtomicFileWriter::Use::kPassing}) {
            SCOPED_TRACE(std::to_string(length) +
                         (use == AtomicFileWriter::Use::kPassing ? " passing" : " kept"));
            const std::string name(length, 'n');
            Make(name, {'o', 'l', 'd'});
            AtomicFileWriter writer(PathOf(name), use);
            writer.Write(std::vector<std::uint8_t>{'n', 'e', 'w'});
            EXPECT_EQ(Names().size(), 2u);  // the target and the temporary file
            writer.Commit();
            EXPECT_EQ(testing_support::ReadFileBytes(PathOf(name)),
                      std::vector<std::uint8_t>({'n', 'e', 'w'}));
            EXPECT_THAT(Names(), ::testing::ElementsAre(name));
            fs::remove(PathOf(name));
        }
    }
}

// A killed run leaves its temporary file; the next write into that folder removes it once it
// is a few minutes old and its owner is gone, and never a file of any other kind.
TEST_F(ByteFilePosixTest, WriterRemovesOnlyOurOwnOldLeftoversOfEndedRuns) {
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    const std::string dead = std::to_string(ended);
    const std::string alive = std::to_string(::getpid());
    struct Case {
        const char* name;
        std::string file;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {"ours, old, owner gone", ".user.reg." + dead + "-0123456789ab", true, true},
        {"ours beside another target", ".telia.pdb." + dead + "-0123456789ab", true, true},
        {"ours with the short stem", ".brivelink-" + dead + "-0123456789ab", true, true},
        {"ours, but fresh", ".user.reg." + dead + "-00000000000f", false, false},
        {"ours, owner still running", ".user.reg." + alive + "-0123456789ab", true, false},
        {"not our pattern", ".user.reg.0123456789ab", true, false},
        {"not our pattern either", "user.reg." + dead + "-0123456789ab", true, false},
        {"upper-case digits", ".user.reg." + dead + "-0123456789AB", true, false},
    };
    for (const Case& c : cases) {
        Make(c.file, {1});
        if (c.old) {
            fs::last_write_time(PathOf(c.file),
                                fs::file_time_type::clock::now() - std::chrono::minutes(10));
        }
    }

    WriteWholeFile(PathOf("user.reg"), std::vector<std::uint8_t>{'n', 'e', 'w'});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(PathOf(c.file)), !c.removed);
    }
    EXPECT_EQ(testing_support::ReadFileBytes(PathOf("user.reg")),
              std::vector<std::uint8_t>({'n', 'e', 'w'}));
}

}  // namespace
}  // namespace platform
