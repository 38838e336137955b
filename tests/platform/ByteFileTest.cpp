#include "platform/ByteFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ScratchFolder.h"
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

TEST_F(ByteFileTest, RecordFileReportsAMissingFile) {
    EXPECT_THAT([&] { RecordFile f(PathOf("users.dat")); },
                ThrowsMessage<InOutError>(StrEq("Fichier introuvable")));
}

TEST_F(ByteFileTest, WholeFileReplacesTheTargetAndLeavesNoTemporary) {
    std::string path = Make("logo.pdb", {9, 9, 9, 9, 9});
    const std::vector<std::uint8_t> bytes = {1, 2};
    WriteWholeFile(path, bytes);
    EXPECT_EQ(Slurp(path), bytes);
    EXPECT_THAT(Names(), ::testing::ElementsAre("logo.pdb"));
}

TEST_F(ByteFileTest, UncommittedWriterLeavesTheTargetUntouched) {
    std::string path = Make("logo.pdb", {7});
    {
        AtomicFileWriter writer(path);
        const std::uint8_t byte = 1;
        writer.Write(std::span(&byte, 1));
    }
    EXPECT_EQ(Slurp(path), std::vector<std::uint8_t>{7});
    EXPECT_THAT(Names(), ::testing::ElementsAre("logo.pdb"));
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
