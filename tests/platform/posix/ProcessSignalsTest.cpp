// The programs' signal handling (RemovalOnSignal.h), each case in a forked child, since it
// changes the process's signal handling and may end it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/ByteFile.h"
#include "platform/RemovalOnSignal.h"
#include "platform/RunError.h"
#include "platform/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// How a child ended: "exit N" or "signal N".
std::string RunChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 2;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

std::string Signal(int number) {
    return "signal " + std::to_string(number);
}

class ProcessSignalsTest : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        tmp_ = dir_ / "tmp";
        fs::create_directories(tmp_);
        Make("user.reg", {'o', 'l', 'd'});
    }

    // In the child: the private temporary folder with a finished file in it, and a new
    // user.reg half written beside the old one; then `last`.
    int WithTemporaries(const std::function<int()>& last) {
        ::setenv("TMPDIR", tmp_.c_str(), 1);
        TempFolder folder;
        AtomicFileWriter database(folder.Path() + "/logo.pdb", AtomicFileWriter::Use::kPassing);
        database.Write(std::vector<std::uint8_t>(278, 0));
        database.Commit();
        AtomicFileWriter settings(PathOf("user.reg"));
        settings.Write(std::vector<std::uint8_t>(100, 'n'));
        if (!fs::exists(folder.Path() + "/logo.pdb") || Names().size() != 3)
            return 3;  // the temporaries are not all there: the case would prove nothing
        return last();
    }

    void ExpectNothingLeft() const {
        EXPECT_EQ(Names().size(), 2u);  // tmp and user.reg
        EXPECT_EQ(Slurp(PathOf("user.reg")), std::vector<std::uint8_t>({'o', 'l', 'd'}));
        EXPECT_TRUE(fs::is_empty(tmp_));
    }

    fs::path tmp_;
};

TEST_F(ProcessSignalsTest, EndingSignalsRemoveTheTemporariesAndEndTheProcess) {
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(number));
        std::string ended = RunChild([&] {
            SetUpProcessSignals();
            return WithTemporaries([&] {
                ::raise(number);
                return 0;
            });
        });
        EXPECT_EQ(ended, Signal(number));
        ExpectNothingLeft();
    }
}

// Without the start-up call the signals keep their usual effect: the temporaries stay (which
// shows that the case above is not cleaned up by anything else).
TEST_F(ProcessSignalsTest, WithoutTheStartUpCallTemporariesAreLeft) {
    std::string ended = RunChild([&] {
        return WithTemporaries([] {
            ::raise(SIGTERM);
            return 0;
        });
    });
    EXPECT_EQ(ended, Signal(SIGTERM));
    EXPECT_FALSE(fs::is_empty(tmp_));
    EXPECT_EQ(Names().size(), 3u);
}

// A signal ignored by whoever started the program (nohup) stays ignored; a child forked
// after the start-up call (before it runs another program) removes nothing of its parent's.
TEST_F(ProcessSignalsTest, IgnoredSignalsAndForkedChildrenLeaveTheTemporariesAlone) {
    std::string ended = RunChild([&] {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGHUP, &ignore, nullptr);
        SetUpProcessSignals();
        return WithTemporaries([&] {
            ::raise(SIGHUP);
            const pid_t grandchild = ::fork();
            if (grandchild == 0) {
                ::raise(SIGTERM);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(grandchild, &status, 0);
            if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM)
                return 4;
            return Names().size() == 3 && !fs::is_empty(tmp_) ? 0 : 5;
        });
    });
    EXPECT_EQ(ended, "exit 0");
    ExpectNothingLeft();  // removed the usual way when the child's objects went
}

// A write past the file size limit fails as on a full disk instead of ending the process.
TEST_F(ProcessSignalsTest, AFileSizeLimitGivesDiskFullRatherThanEndingTheProcess) {
    auto writeBeyondTheLimit = [&] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteWholeFile(PathOf("user.reg"), std::vector<std::uint8_t>(278, 'n'));
        } catch (const InOutError& error) {
            return error.code() == io_code::kDiskFull ? 0 : 6;
        }
        return 7;
    };
    EXPECT_EQ(RunChild([&] {
                  struct sigaction standard {};
                  standard.sa_handler = SIG_DFL;
                  ::sigaction(SIGXFSZ, &standard, nullptr);
                  SetUpProcessSignals();
                  return writeBeyondTheLimit();
              }),
              "exit 0");
    ExpectNothingLeft();
    // The same write without the start-up call: the signal ends the process.
    EXPECT_EQ(RunChild([&] {
                  struct sigaction standard {};
                  standard.sa_handler = SIG_DFL;
                  ::sigaction(SIGXFSZ, &standard, nullptr);
                  return writeBeyondTheLimit();
              }),
              Signal(SIGXFSZ));
}

}  // namespace
}  // namespace platform
