#include "platform/wine/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pthread.h>
#include <cerrno>

#include <algorithm>
#include <csignal>
#include <thread>

#include "platform/RemovalOnSignal.h"
#include "platform/posix/EndingSignalsHeld.h"

extern char** environ;

namespace platform {

namespace {

constexpr const char* kNullDevice = "/dev/null";
// How often a program with a time limit is looked at while it runs.
constexpr std::chrono::milliseconds kPollInterval{10};

// The current environment with the given entries replaced or added.
std::vector<std::string> MergedEnvironment(
    const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string text = *entry;
        bool replaced = false;
        for (const auto& [name, value] : overrides) {
            if (text.starts_with(name + "="))
                replaced = true;
        }
        if (!replaced)
            entries.push_back(std::move(text));
    }
    for (const auto& [name, value] : overrides)
        entries.push_back(name + "=" + value);
    return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// posix_spawn_file_actions_t, destroyed on every path.
class FileActions {
public:
    FileActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// posix_spawnattr_t, destroyed on every path.
class SpawnAttributes {
public:
    SpawnAttributes() { ::posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// A pipe's two ends, closed on every path.
class Pipe {
public:
    Pipe() {
        if (::pipe2(ends_, O_CLOEXEC) != 0)
            ends_[0] = ends_[1] = -1;
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool Open() const { return ends_[0] >= 0; }
    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseRead() {
        if (ends_[0] >= 0)
            ::close(ends_[0]);
        ends_[0] = -1;
    }
    void CloseWrite() {
        if (ends_[1] >= 0)
            ::close(ends_[1]);
        ends_[1] = -1;
    }

private:
    int ends_[2];
};

// Reads what the child writes to the pipe while it runs, until it has ended (and what it left
// in the pipe is read) or the deadline passes; true when it ended, with its status. A process
// it left behind that keeps the pipe open does not hold the reading up. What goes beyond
// kMaxOutput is read and dropped, so that the child never blocks on a full pipe.
bool CollectUntilEnd(pid_t pid, int from, std::string& output, int& status,
                     std::optional<std::chrono::steady_clock::time_point> deadline) {
    char buffer[4096];
    auto readReady = [&](int waitMs) {
        for (;;) {
            struct pollfd ready {
                from, POLLIN, 0
            };
            const int polled = ::poll(&ready, 1, waitMs);
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled <= 0 || (ready.revents & (POLLIN | POLLHUP)) == 0)
                return;
            const ssize_t n = ::read(from, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            const std::size_t room = kMaxOutput - std::min(kMaxOutput, output.size());
            output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
            waitMs = 0;  // more may be there already
        }
    };
    for (;;) {
        readReady(static_cast<int>(kPollInterval.count()));
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            if (done < 0)
                status = -1;
            readReady(0);
            return true;
        }
        if (deadline && std::chrono::steady_clock::now() >= *deadline)
            return false;
    }
}

// Waits for the child; false when `deadline` passes first.
bool WaitUntil(pid_t pid, int& status,
               std::optional<std::chrono::steady_clock::time_point> deadline) {
    for (;;) {
        pid_t done = ::waitpid(pid, &status, deadline ? WNOHANG : 0);
        if (done == pid)
            return true;
        if (done < 0 && errno != EINTR) {
            status = -1;
            return true;
        }
        if (done == 0) {
            if (std::chrono::steady_clock::now() >= *deadline)
                return false;
            std::this_thread::sleep_for(kPollInterval);
        }
    }
}

}  // namespace

int RunProgram(const std::vector<std::string>& argv,
               const std::vector<std::pair<std::string, std::string>>& environment,
               std::optional<std::chrono::milliseconds> timeLimit,
               std::string_view noteIfDoneOnSignal, std::string* output) {
    if (argv.empty())
        return -1;
    Pipe pipe;
    if (output && !pipe.Open())
        return -1;
    std::vector<std::string> arguments = argv;
    std::vector<std::string> entries = MergedEnvironment(environment);
    std::vector<char*> argPointers = Pointers(arguments);
    std::vector<char*> envPointers = Pointers(entries);

    FileActions actions;
    if (::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, kNullDevice, O_RDONLY, 0) !=
            0 ||
        ::posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, kNullDevice, O_WRONLY,
                                           0) != 0 ||
        (output ? ::posix_spawn_file_actions_adddup2(actions.get(), pipe.Write(), STDOUT_FILENO)
                : ::posix_spawn_file_actions_adddup2(actions.get(), STDERR_FILENO,
                                                     STDOUT_FILENO)) != 0) {
        return -1;
    }
    // A process group of its own (group ID = its process ID), so that it can be stopped with
    // everything it started.
    // The ending signals are held back from the spawn until the child is registered for them
    // (ChildOnSignal), so that none comes between and leaves the child running on its own; the
    // child itself starts with the mask as it was.
    EndingSignalsHeld held;
    SpawnAttributes attributes;
    if (::posix_spawnattr_setflags(attributes.get(),
                                   POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK) != 0 ||
        ::posix_spawnattr_setpgroup(attributes.get(), 0) != 0 ||
        ::posix_spawnattr_setsigmask(attributes.get(), held.Before()) != 0) {
        return -1;
    }
    std::optional<std::chrono::steady_clock::time_point> deadline;
    if (timeLimit)
        deadline = std::chrono::steady_clock::now() + *timeLimit;
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argPointers[0], actions.get(), attributes.get(), argPointers.data(),
                       envPointers.data()) != 0) {
        return -1;
    }
    const ChildOnSignal passOn(pid, noteIfDoneOnSignal);
    held.Release();
    int status = 0;
    bool ended = false;
    if (output) {
        pipe.CloseWrite();  // the child holds its own copy
        ended = CollectUntilEnd(pid, pipe.Read(), *output, status, deadline);
    }
    if (!ended && !WaitUntil(pid, status, deadline)) {
        ::kill(-pid, SIGKILL);
        WaitUntil(pid, status, std::nullopt);
        return -1;
    }
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform
