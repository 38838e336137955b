// Byte file cases of the Windows build: share modes, devices and pipes, the read-only
// attribute and the mapping of system error codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/ByteFile.h"
#include "platform/RunError.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinPath.h"

namespace platform {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

constexpr DWORD kHelperTimeoutMs = 20000;

// An open Windows handle, closed at the end of its scope.
class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
    ~ScopedHandle() {
        if (valid())
            ::CloseHandle(handle_);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

HANDLE OpenWithShare(const std::string& path, DWORD access, DWORD share) {
    return ::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
}

// The folder of this test program, where the build puts hold_file.exe too.
std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return FolderOfPath(std::string(path, length));
}

// Another process that holds a file open without sharing while it lives.
class FileHolder {
public:
    explicit FileHolder(const std::string& path) {
        std::string tag =
            std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount());
        std::string readyName = "brivelink-ready-" + tag;
        std::string releaseName = "brivelink-release-" + tag;
        ready_ = ::CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
        release_ = ::CreateEventA(nullptr, TRUE, FALSE, releaseName.c_str());
        std::string command = "\"" + ProgramFolder() + "\\hold_file.exe\" \"" + path + "\" " +
                              readyName + " " + releaseName;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &info)) {
            return;
        }
        process_ = info.hProcess;
        ::CloseHandle(info.hThread);
        HANDLE waitFor[] = {ready_, process_};
        holding_ = ::WaitForMultipleObjects(2, waitFor, FALSE, kHelperTimeoutMs) == WAIT_OBJECT_0;
    }
    ~FileHolder() {
        if (release_ != nullptr)
            ::SetEvent(release_);
        if (process_ != nullptr) {
            if (::WaitForSingleObject(process_, kHelperTimeoutMs) != WAIT_OBJECT_0) {
                ::TerminateProcess(process_, 1);
            }
            ::CloseHandle(process_);
        }
        if (ready_ != nullptr)
            ::CloseHandle(ready_);
        if (release_ != nullptr)
            ::CloseHandle(release_);
    }
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    bool holding() const { return holding_; }

private:
    HANDLE ready_ = nullptr;
    HANDLE release_ = nullptr;
    HANDLE process_ = nullptr;
    bool holding_ = false;
};

using ByteFileWinTest = ScratchFolderTest;

TEST_F(ByteFileWinTest, InputFileFailsWhileAnotherProcessHoldsTheFile) {
    std::string path = Make("held.nol", std::vector<std::uint8_t>(1028, '1'));
    {
        FileHolder holder(path);
        ASSERT_TRUE(holder.holding());
        EXPECT_THAT([&] { InputFile f(path); },
                    ThrowsMessage<FileOpenError>(StrEq("Impossible d'ouvrir le fichier " + path)));
    }
    // Once the other process has let go, the file reads.
    InputFile file(path);
    std::vector<std::uint8_t> buffer(1028);
    EXPECT_EQ(file.Read(buffer), 1028u);
}

// Shared for reading only: a second reader of the logo (another add of it at the same time)
// opens it alongside; a program writing it, or one that shares nothing, keeps it closed; and
// nobody opens it for writing while it is read.
TEST_F(ByteFileWinTest, InputFileSharesReadingOnly) {
    std::string path = Make("logo.ngg", {1, 2, 3});
    {
        InputFile first(path);
        InputFile second(path);
        std::vector<std::uint8_t> buffer(3);
        EXPECT_EQ(second.Read(buffer), 3u);
        EXPECT_EQ(first.Read(buffer), 3u);
        ScopedHandle writer(OpenWithShare(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE));
        EXPECT_FALSE(writer.valid());
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    struct Holder {
        const char* name;
        DWORD access;
        DWORD share;
    };
    for (const Holder& holder :
         {Holder{"a writer", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
          Holder{"a reader sharing nothing", GENERIC_READ, 0}}) {
        SCOPED_TRACE(holder.name);
        ScopedHandle held(OpenWithShare(path, holder.access, holder.share));
        ASSERT_TRUE(held.valid());
        EXPECT_THROW(InputFile{path}, FileOpenError);
    }
}

TEST_F(ByteFileWinTest, InputFileRefusesDevicesAndPipes) {
    EXPECT_THROW(InputFile{"NUL"}, FileOpenError);
    std::string pipeName = "\\\\.\\pipe\\brivelink-" + std::to_string(::GetCurrentProcessId());
    ScopedHandle pipe(::CreateNamedPipeA(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1,
                                         0, 0, 0, nullptr));
    ASSERT_TRUE(pipe.valid());
    EXPECT_THROW(InputFile{pipeName}, FileOpenError);  // must not wait for data
}

TEST_F(ByteFileWinTest, RecordFileSharesReadingAndWriting) {
    std::string path = Make("users.dat", {1, 2, 3});
    ScopedHandle palmDesktop(
        OpenWithShare(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE));
    ASSERT_TRUE(palmDesktop.valid());
    RecordFile file(path);
    file.Seek(1);
    EXPECT_EQ(file.ReadByte(), 2);
}

// Write access is asked for, so a file that another program holds without sharing writes is
// refused, as access denied.
TEST_F(ByteFileWinTest, RecordFileIsDeniedWhereItCannotWrite) {
    std::string held = Make("held.dat", {1});
    {
        ScopedHandle holder(OpenWithShare(held, GENERIC_READ, FILE_SHARE_READ));
        ASSERT_TRUE(holder.valid());
        EXPECT_THAT([&] { RecordFile f(held); },
                    ThrowsMessage<InOutError>(StrEq("Accès au fichier refusé")));
    }
    {
        FileHolder holder(held);
        ASSERT_TRUE(holder.holding());
        EXPECT_THAT([&] { RecordFile f(held); },
                    ThrowsMessage<InOutError>(StrEq("Accès au fichier refusé")));
    }
}

TEST_F(ByteFileWinTest, RecordFileIsDeniedAReadOnlyFile) {
    std::string readOnly = Make("ro.dat", {1});
    ASSERT_TRUE(::SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    bool systemDenies = !ScopedHandle(OpenWithShare(readOnly, GENERIC_WRITE, 0)).valid();
    if (systemDenies) {
        EXPECT_THAT([&] { RecordFile f(readOnly); },
                    ThrowsMessage<InOutError>(StrEq("Accès au fichier refusé")));
    }
    ::SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Wine run by root lets write access through to read-only files, as root may.
    if (!systemDenies)
        GTEST_SKIP() << "this system grants write access to read-only files";
}

TEST_F(ByteFileWinTest, WindowsPathsWithEitherSeparatorWork) {
    std::string backslashed = dir_.string() + "\\logo.pdb";
    std::string slashed = dir_.string() + "/logo.pdb";
    const std::vector<std::uint8_t> first = {1}, second = {2, 2};
    WriteWholeFile(backslashed, first);
    WriteWholeFile(slashed, second);
    EXPECT_EQ(testing_support::ReadFileBytes(backslashed), second);
    EXPECT_THAT(Names(), ::testing::ElementsAre("logo.pdb"));
    DeleteFile(slashed);
    EXPECT_TRUE(Names().empty());
}

TEST(WinErrorTest, SystemCodesBecomeRunTimeCodes) {
    struct Case {
        DWORD winError;
        int code;
    };
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, io_code::kFileNotFound},
        {ERROR_PATH_NOT_FOUND, io_code::kPathNotFound},
        {ERROR_TOO_MANY_OPEN_FILES, io_code::kTooManyOpenFiles},
        {ERROR_ACCESS_DENIED, io_code::kAccessDenied},
        {ERROR_HANDLE_EOF, io_code::kReadPastEnd},
        {ERROR_DISK_FULL, io_code::kDiskFull},
        {ERROR_HANDLE_DISK_FULL, io_code::kDiskFull},
        {ERROR_SHARING_VIOLATION, 32},
        {ERROR_INVALID_NAME, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winError);
        EXPECT_EQ(InOutCodeFromWinError(c.winError), c.code);
    }
}

TEST(WinPathTest, FolderOfAPath) {
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"C:\\Palm\\logo.pdb", "C:\\Palm"},
        {"C:\\Palm\\BenS\\Install\\logo.pdb", "C:\\Palm\\BenS\\Install"},
        {"C:\\logo.pdb", "C:\\"},
        {"\\logo.pdb", "\\"},  // an empty desktop path: the root of the current drive
        {"C:logo.pdb", "C:"},
        {"logo.pdb", "."},
        {"C:/Palm/logo.pdb", "C:/Palm"},
        {"\\\\server\\share\\logo.pdb", "\\\\server\\share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOfPath(c.path), c.folder);
    }
}

}  // namespace
}  // namespace platform
