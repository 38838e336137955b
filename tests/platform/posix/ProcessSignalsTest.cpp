// The programs' signal handling (RemovalOnSignal.h), each case in a forked child, since it
// changes the process's signal handling and may end it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/ByteFile.h"
#include "platform/RemovalOnSignal.h"
#include "platform/RunError.h"
#include "platform/TempFolder.h"
#include "platform/posix/EndingSignalsDeferred.h"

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
        EXPECT_EQ(testing_support::ReadFileBytes(PathOf("user.reg")),
                  std::vector<std::uint8_t>({'o', 'l', 'd'}));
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

// A signal that comes while a step puts ending signals off lets the step finish, then ends the
// process as any other does; one that comes outside such a step ends it at once.
TEST_F(ProcessSignalsTest, ASignalDuringADeferringStepEndsTheProcessOnceTheStepIsDone) {
    struct Row {
        const char* name;
        bool deferring;
    };
    const std::string marker = PathOf("step went on");
    for (const Row& row : {Row{"deferring", true}, Row{"not deferring", false}}) {
        SCOPED_TRACE(row.name);
        std::error_code ignored;
        fs::remove(marker, ignored);
        std::string ended = RunChild([&] {
            SetUpProcessSignals();
            return WithTemporaries([&] {
                {
                    std::optional<EndingSignalsDeferred> deferred;
                    if (row.deferring)
                        deferred.emplace();
                    ::raise(SIGTERM);
                    std::ofstream(marker) << "after the signal";
                }
                return 0;
            });
        });
        EXPECT_EQ(ended, Signal(SIGTERM));
        EXPECT_EQ(fs::exists(marker), row.deferring);
        fs::remove(marker, ignored);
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

// A signal that comes while a temporary file or folder is being created (the usual place is
// the return from the creating system call, before the program could register it) removes it
// all the same. Each round a timer sends SIGTERM at a random moment into a loop that creates
// and drops one kind of temporary. With the registration outside the held signals, a file is
// left behind in a third of the rounds or more; a folder, whose creation is a smaller part of
// its loop, in about one round of 200.
TEST_F(ProcessSignalsTest, ASignalDuringCreationLeavesNoTemporary) {
    struct Case {
        const char* name;
        int rounds;
        std::function<void()> createAndDrop;
    };
    const std::string fresh = PathOf("fresh.pdb");
    const std::string existing = PathOf("user.reg");  // replaced through a temporary beside it
    const Case cases[] = {
        {"new file", 40, [&] { AtomicFileWriter writer(fresh, AtomicFileWriter::Use::kPassing); }},
        {"temporary beside a file", 40, [&] { AtomicFileWriter writer(existing); }},
        {"private folder", 400, [] { TempFolder folder; }},
    };
    std::mt19937 random(20261214);
    std::uniform_int_distribution<long> delay(200'000, 3'000'000);  // nanoseconds
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < c.rounds; ++round) {
            const long nanoseconds = delay(random);
            std::string ended = RunChild([&] {
                ::setenv("TMPDIR", tmp_.c_str(), 1);
                SetUpProcessSignals();
                sigevent event{};
                event.sigev_notify = SIGEV_SIGNAL;
                event.sigev_signo = SIGTERM;
                timer_t timer{};
                itimerspec when{};
                when.it_value.tv_nsec = nanoseconds;
                if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 ||
                    ::timer_settime(timer, 0, &when, nullptr) != 0)
                    return 3;
                for (;;)
                    c.createAndDrop();
            });
            ASSERT_EQ(ended, Signal(SIGTERM)) << "round " << round;
            ASSERT_NO_FATAL_FAILURE(ExpectNothingLeft()) << "round " << round;
            if (HasFailure())
                return;
        }
    }
}

// Interrupted while a child does the program's work, the program waits for the child; a child
// that had already ended with status 0 had done its work, and the program says so on its way
// out. A child the signal ended did not, and nothing is said.
TEST_F(ProcessSignalsTest, AnInterruptedChildIsNotedOnlyWhenItHadDoneItsWork) {
    struct Case {
        const char* name;
        bool finishes;
        std::string said;
    };
    const std::string note = "the setting was written already\n";
    const Case cases[] = {
        {"child done", true, note},
        {"child still working", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string errors = PathOf("errors");
        std::string ended = RunChild([&] {
            SetUpProcessSignals();
            const pid_t child = ::fork();
            if (child == 0) {
                ::setpgid(0, 0);
                if (!c.finishes)
                    ::pause();
                ::_exit(0);
            }
            ::setpgid(child, child);
            const ChildOnSignal passOn(child, note);
            if (c.finishes) {
                // Ended, not yet waited for: as when the signal comes just after Wine's work.
                siginfo_t info{};
                if (::waitid(P_PID, child, &info, WEXITED | WNOWAIT) != 0)
                    return 3;
            }
            const int file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(file, STDERR_FILENO);
            ::raise(SIGTERM);
            return 0;
        });
        EXPECT_EQ(ended, Signal(SIGTERM));
        std::ifstream in(errors);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.said);
        std::filesystem::remove(errors);
    }
}

}  // namespace
}  // namespace platform
