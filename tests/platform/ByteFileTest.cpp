#include "platform/ByteFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/RunError.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

class ByteFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("bytefile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Make(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    std::vector<std::uint8_t> Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename());
        return names;
    }

    fs::path dir_;
};

TEST_F(ByteFileTest, InputFileReadsUpToTheEnd) {
    std::string path = Make("a.ngg", {1, 2, 3});
    InputFile file(path);
    std::vector<std::uint8_t> buffer(8, 0xEE);
    EXPECT_EQ(file.Read(buffer), 3u);
    EXPECT_THAT(buffer, ::testing::ElementsAre(1, 2, 3, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE));
}

TEST_F(ByteFileTest, InputFileRefusesMissingFilesDirectoriesAndFifos) {
    std::string missing = (dir_ / "missing.ngg").string();
    EXPECT_THAT([&] { InputFile f(missing); },
                ThrowsMessage<FileOpenError>(StrEq("Impossible d'ouvrir le fichier " + missing)));
    fs::create_directory(dir_ / "dir.ngg");
    EXPECT_THROW(InputFile((dir_ / "dir.ngg").string()), FileOpenError);
    std::string fifo = (dir_ / "fifo.ngg").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(InputFile{fifo}, FileOpenError);  // must not block waiting for a writer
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

TEST_F(ByteFileTest, RecordFileOpenErrorsCarryTheirCodes) {
    EXPECT_THAT([&] { RecordFile f((dir_ / "users.dat").string()); },
                ThrowsMessage<InOutError>(StrEq("Fichier introuvable")));
    if (::geteuid() != 0) {  // root may open read-only files for writing
        std::string path = Make("ro.dat", {1});
        fs::permissions(path, fs::perms::owner_read);
        EXPECT_THAT([&] { RecordFile f(path); },
                    ThrowsMessage<InOutError>(StrEq("Accès au fichier refusé")));
    }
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

TEST_F(ByteFileTest, CreateFailureNamesTheTarget) {
    std::string path = (dir_ / "no-such-folder" / "logo.pdb").string();
    EXPECT_THAT([&] { AtomicFileWriter w(path); },
                ThrowsMessage<FileCreateError>(StrEq("Impossible de créer le fichier " + path)));
}

// A file size limit makes write() stop short, as a full disk does: the writer must report
// "Disque plein" and leave neither a partial target nor its temporary file.
TEST_F(ByteFileTest, FullDiskRaisesDiskFullAndLeavesNothing) {
    std::string path = (dir_ / "logo.pdb").string();
    std::vector<std::uint8_t> bytes(278, 0x55);
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    std::string message;
    try {
        WriteWholeFile(path, bytes);
    } catch (const InOutError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_EQ(message, "Disque plein");
    EXPECT_TRUE(Names().empty());
}

TEST_F(ByteFileTest, DeleteFileReportsAMissingFile) {
    std::string path = Make("x.pdb", {1});
    DeleteFile(path);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_THAT([&] { DeleteFile(path); }, ThrowsMessage<InOutError>(StrEq("Fichier introuvable")));
}

}  // namespace
}  // namespace platform
