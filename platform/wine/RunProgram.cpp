#include "platform/wine/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pthread.h>
#include <cerrno>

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
               std::string_view noteIfDoneOnSignal) {
    if (argv.empty())
        return -1;
    std::vector<std::string> arguments = argv;
    std::vector<std::string> entries = MergedEnvironment(environment);
    std::vector<char*> argPointers = Pointers(arguments);
    std::vector<char*> envPointers = Pointers(entries);

    FileActions actions;
    if (::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, kNullDevice, O_RDONLY, 0) !=
            0 ||
        ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, kNullDevice, O_WRONLY,
                                           0) != 0 ||
        ::posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO) != 0) {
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
    if (!WaitUntil(pid, status, deadline)) {
        ::kill(-pid, SIGKILL);
        WaitUntil(pid, status, std::nullopt);
        return -1;
    }
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform
