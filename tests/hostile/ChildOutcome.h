// Runs one hostile case in a child process with a time limit, so that a case that hangs or
// crashes fails its own row instead of stopping the whole suite. The child reports its outcome
// as one line of text through a pipe.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <typeinfo>

namespace hostile {

// The user the child drops to when it runs as root, so that file modes apply to it.
inline constexpr uid_t kNobody = 65534;

struct ChildOptions {
    std::chrono::milliseconds limit{10000};
    bool dropRoot = false;  // run as kNobody when the suite runs as root
};

// "hung", "crashed (...)", or the child's line; an exception escaping `body` gives
// "error: " and its message.
inline std::string RunInChild(const std::function<std::string()>& body, ChildOptions options) {
    int fds[2];
    if (::pipe(fds) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child < 0)
        return "fork failed";
    if (child == 0) {
        ::close(fds[0]);
        std::string line;
        if (options.dropRoot && ::geteuid() == 0 &&
            (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            line = "could not drop root";
        } else {
            try {
                line = body();
            } catch (const std::exception& e) {
                line = std::string("error: ") + e.what();
            }
        }
        [[maybe_unused]] ssize_t written = ::write(fds[1], line.data(), line.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string line;
    bool hung = false;
    const auto deadline = std::chrono::steady_clock::now() + options.limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd pfd{fds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&pfd, 1, static_cast<int>(left.count())) == 0) {
            hung = true;
            break;
        }
        char buffer[512];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (hung)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (hung)
        return "hung";
    if (WIFSIGNALED(status))
        return "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    // The sanitizers end a process with status 1 after their report.
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "crashed (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    return line;
}

}  // namespace hostile
