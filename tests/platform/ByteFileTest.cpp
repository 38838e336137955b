#include "platform/ByteFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "ScratchFolder.h"
#include "platform/DiskRoom.h"
#include "platform/RunError.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

using ByteFileTest = ScratchFolderTest;

TEST_F(ByteFileTest, InputFileReadsUpToTheEnd) {
    std::string path = Make("a.ngg", {1, 2, 3});
    InputFile file(path);
    std::vector<std::uint8_t> buffer(8, 0xEE);
    EXPECT_EQ(file.Read(buffer), 3u);
    EXPECT_THAT(buffer, ::testing::ElementsAre(1, 2, 3, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE));
}

TEST_F(ByteFileTest, InputFileRefusesMissingFilesAndDirectories) {
    std::string missing = PathOf("missing.ngg");
    EXPECT_THAT([&] { InputFile f(missing); },
                ThrowsMessage<FileOpenError>(StrEq("Impossible d'ouvrir le fichier " + missing)));
    fs::create_directory(dir_ / "dir.ngg");
    EXPECT_THROW(InputFile(PathOf("dir.ngg")), FileOpenError);
}

TEST_F(ByteFileTest, RecordFileReadsByPositionAndFailsPastTheEnd) {
    std::string path = Make("users.dat", {10, 11, 12, 13});
    RecordFile file(path);
    file.Seek(2);
    EXPECT_EQ(file.ReadByte(), 12);
    EXPECT_EQ(file.Position(), 3u);
    std::uint8_t two[2];
    EXPECT_THAT([&] { file.Read(two); },
                ThrowsMessage<InOutError>(StrEq("Lecture au-delà de la fin de fichier")));
}

// A file longer than the reader's block, so that reads cross blocks, go back to an earlier one
// and run off the end in the middle of a read.
TEST_F(ByteFileTest, RecordFileReadsAcrossItsBlocks) {
    std::vector<std::uint8_t> bytes(10000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 % 251);
    RecordFile file(Make("users.dat", bytes));

    file.Seek(4094);
    std::vector<std::uint8_t> six(6);
    file.Read(six);
    EXPECT_EQ(six, std::vector<std::uint8_t>(bytes.begin() + 4094, bytes.begin() + 4100));
    EXPECT_EQ(file.ReadByte(), bytes[4100]);

    file.Seek(3);
    EXPECT_EQ(file.ReadByte(), bytes[3]);
    std::vector<std::uint8_t> many(9000);
    file.Read(many);
    EXPECT_EQ(many, std::vector<std::uint8_t>(bytes.begin() + 4, bytes.begin() + 9004));

    file.Seek(9997);
    std::uint8_t five[5];
    EXPECT_THAT([&] { file.Read(five); },
                ThrowsMessage<InOutError>(StrEq("Lecture au-delà de la fin de fichier")));
    EXPECT_EQ(file.Position(), 10000u);
    EXPECT_EQ(five[2], bytes[9999]);
}

TEST_F(ByteFileTest, RecordFileReportsAMissingFile) {
    EXPECT_THAT([&] { RecordFile f(PathOf("users.dat")); },
                ThrowsMessage<InOutError>(StrEq("Fichier introuvable")));
}

TEST_F(ByteFileTest, WholeFileReplacesTheTargetAndLeavesNoTemporary) {
    std::string path = Make("logo.pdb", {9, 9, 9, 9, 9});
    const std::vector<std::uint8_t> bytes = {1, 2};
    WriteWholeFile(path, bytes);
    EXPECT_EQ(testing_support::ReadFileBytes(path), bytes);
    EXPECT_THAT(Names(), ::testing::ElementsAre("logo.pdb"));
}

// A disk with `left` bytes of room.
class LimitedRoom : public DiskRoom {
public:
    explicit LimitedRoom(std::size_t left) : left_(left) {}
    std::size_t Take(std::size_t size) override {
        const std::size_t taken = std::min(size, left_);
        left_ -= taken;
        return taken;
    }

private:
    std::size_t left_;
};

// A batch puts every file it can in place, replacing older ones, and leaves no temporary
// file: one whose folder is missing fails alone, one the disk has no room for leaves the older
// file of its name as it was, or no file at all where there was none. Each that failed says
// why.
TEST_F(ByteFileTest, WholeFilesPutEachThatCanBeWrittenInPlace) {
    const std::vector<std::uint8_t> three = {1, 2, 3};
    const std::vector<std::uint8_t> four = {4, 4, 4, 4};
    const std::vector<std::uint8_t> older = {9};
    Make("b.pdb", older);
    Make("d.pdb", older);
    const FileToWrite batch[] = {{PathOf("a.pdb"), three},
                                 {PathOf("missing/x.pdb"), three},
                                 {PathOf("b.pdb"), three},
                                 {PathOf("d.pdb"), four},
                                 {PathOf("e.pdb"), four}};
    std::vector<std::string> failures;
    {
        LimitedRoom full(6);  // a and b fit, d and the new e do not
        failures = WriteWholeFiles(batch, &full);
    }
    const std::string diskFull = InOutMessage(io_code::kDiskFull);
    EXPECT_THAT(failures,
                ::testing::ElementsAre("", FileCreateError(PathOf("missing/x.pdb")).what(), "",
                                       diskFull, diskFull));
    EXPECT_EQ(testing_support::ReadFileBytes(PathOf("a.pdb")), three);
    EXPECT_EQ(testing_support::ReadFileBytes(PathOf("b.pdb")), three);
    EXPECT_EQ(testing_support::ReadFileBytes(PathOf("d.pdb")), older);
    EXPECT_THAT(Names(), ::testing::UnorderedElementsAre("a.pdb", "b.pdb", "d.pdb"));
}

TEST_F(ByteFileTest, UncommittedWriterLeavesTheTargetUntouched) {
    std::string path = Make("logo.pdb", {7});
    {
        AtomicFileWriter writer(path);
        const std::uint8_t byte = 1;
        writer.Write(std::span(&byte, 1));
    }
    EXPECT_EQ(testing_support::ReadFileBytes(path), std::vector<std::uint8_t>{7});
    EXPECT_THAT(Names(), ::testing::ElementsAre("logo.pdb"));
}

// Both uses of the writer, with and without an older file of the target's name: a commit
// leaves exactly the new bytes under the target's name; a writer dropped before its commit
// leaves the folder as it found it.
TEST_F(ByteFileTest, WriterCommitsCompleteFilesAndDropsUncommittedOnes) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    const std::vector<std::uint8_t> older = {7};
    for (AtomicFileWriter::Use use :
         {AtomicFileWriter::Use::kKept, AtomicFileWriter::Use::kPassing}) {
        for (bool targetExists : {false, true}) {
            for (bool commit : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "passing " << (use == AtomicFileWriter::Use::kPassing)
                             << ", older file " << targetExists << ", commit " << commit);
                const std::string path = PathOf("logo.pdb");
                fs::remove(path);
                if (targetExists)
                    Make("logo.pdb", older);
                {
                    AtomicFileWriter writer(path, use);
                    writer.Write(bytes);
                    if (commit)
                        writer.Commit();
                }
                if (commit) {
                    EXPECT_EQ(testing_support::ReadFileBytes(path), bytes);
                    EXPECT_THAT(Names(), ::testing::ElementsAre("logo.pdb"));
                } else if (targetExists) {
                    EXPECT_EQ(testing_support::ReadFileBytes(path), older);
                    EXPECT_THAT(Names(), ::testing::ElementsAre("logo.pdb"));
                } else {
                    EXPECT_TRUE(Names().empty());
                }
            }
        }
    }
}

// A disk that fills up, on every OS: the write that no longer fits fails with "Disque plein",
// the writes before it having taken their room, and the writer dropped after it leaves the
// folder as it found it. Once the disk has room again, writing works as before.
TEST_F(ByteFileTest, AFullDiskFailsTheWriteThatDoesNotFitAndLeavesNoFile) {
    const std::vector<std::uint8_t> half = {1, 2};
    const std::vector<std::uint8_t> older = {7};
    for (AtomicFileWriter::Use use :
         {AtomicFileWriter::Use::kKept, AtomicFileWriter::Use::kPassing}) {
        for (bool targetExists : {false, true}) {
            for (std::size_t room : {0, 3}) {
                SCOPED_TRACE(::testing::Message()
                             << "passing " << (use == AtomicFileWriter::Use::kPassing)
                             << ", older file " << targetExists << ", room " << room);
                const std::string path = PathOf("logo.pdb");
                fs::remove(path);
                if (targetExists)
                    Make("logo.pdb", older);
                {
                    LimitedRoom full(room);
                    AtomicFileWriter writer(path, use, &full);
                    if (room >= half.size())
                        writer.Write(half);
                    EXPECT_THAT([&] { writer.Write(half); },
                                ThrowsMessage<InOutError>(StrEq("Disque plein")));
                }
                if (targetExists) {
                    EXPECT_EQ(testing_support::ReadFileBytes(path), older);
                    EXPECT_THAT(Names(), ::testing::ElementsAre("logo.pdb"));
                } else {
                    EXPECT_TRUE(Names().empty());
                }
            }
        }
    }
    WriteWholeFile(PathOf("logo.pdb"), half);
    EXPECT_EQ(testing_support::ReadFileBytes(PathOf("logo.pdb")), half);
}

// A target that is a folder cannot be replaced: the commit fails and the temporary goes.
TEST_F(ByteFileTest, FailedCommitLeavesOnlyWhatWasThere) {
    fs::create_directory(dir_ / "logo.pdb");
    {
        AtomicFileWriter writer(PathOf("logo.pdb"));
        const std::uint8_t byte = 1;
        writer.Write(std::span(&byte, 1));
        EXPECT_THAT([&] { writer.Commit(); },
                    ThrowsMessage<InOutError>(StrEq("Accès au fichier refusé")));
    }
    EXPECT_THAT(Names(), ::testing::ElementsAre("logo.pdb"));
    EXPECT_TRUE(fs::is_directory(dir_ / "logo.pdb"));
}

TEST_F(ByteFileTest, CreateFailureNamesTheTarget) {
    std::string path = (dir_ / "no-such-folder" / "logo.pdb").string();
    EXPECT_THAT([&] { AtomicFileWriter w(path); },
                ThrowsMessage<FileCreateError>(StrEq("Impossible de créer le fichier " + path)));
}

TEST_F(ByteFileTest, DeleteFileReportsAMissingFile) {
    std::string path = Make("x.pdb", {1});
    DeleteFile(path);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_THAT([&] { DeleteFile(path); }, ThrowsMessage<InOutError>(StrEq("Fichier introuvable")));
}

}  // namespace
}  // namespace platform
