/*
 * Runs another program to its end, without a shell, and reports how it went. Arguments and
 * environment are copied into strings, Pointers turns these into the null-terminated arrays
 * posix_spawnp takes, and the child gets the null device for its standard streams. RunProgram
 * blocks until the child ends.
 */
#include "platform/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {

namespace {

constexpr const char* kNullDevice = "/dev/null";

// The current environment with the given entries replaced or added.
std::vector<std::string> MergedEnvironment(
    const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string text = *entry;
        bool replaced = false;
        for (const auto& [name, value] : overrides) {
            // The "=" belongs to the comparison, so that an override of PATH does not also drop
            // PATH_INFO.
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

// The pointers refer into `strings`, which must outlive them and stay unchanged while they are in
// use.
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

}  // namespace

int RunProgram(const std::vector<std::string>& argv,
               const std::vector<std::pair<std::string, std::string>>& environment) {
    if (argv.empty())
        return -1;
    std::vector<std::string> arguments = argv;
    std::vector<std::string> entries = MergedEnvironment(environment);
    std::vector<char*> argPointers = Pointers(arguments);
    std::vector<char*> envPointers = Pointers(entries);

    FileActions actions;
    // The child performs these in the order added: standard output is opened first, so that the
    // dup2 sends standard error to the same place.
    if (::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, kNullDevice, O_RDONLY, 0) !=
            0 ||
        ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, kNullDevice, O_WRONLY,
                                           0) != 0 ||
        ::posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO) != 0) {
        return -1;
    }
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argPointers[0], actions.get(), nullptr, argPointers.data(),
                       envPointers.data()) != 0) {
        return -1;
    }
    int status = 0;
    // A signal handler can interrupt the wait; giving up then would leave the child unwaited for.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // An exit status is 0 to 255, so -1 cannot be mistaken for one; a child ended by a signal
    // gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform
