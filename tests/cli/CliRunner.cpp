#include "CliRunner.h"

#include "support/FileBytes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

extern char** environ;

namespace cli_test {

namespace {

std::vector<std::string> ChildEnvironment(const std::vector<EnvChange>& changes) {
    std::map<std::string, std::string> vars;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        auto equals = text.find('=');
        if (equals != std::string::npos)
            vars[text.substr(0, equals)] = text.substr(equals + 1);
    }
    vars.erase("SOURCE_DATE_EPOCH");
    // The program shows text in the terminal's encoding: the cases expect UTF-8 unless they
    // choose a locale of their own, whatever the machine running them uses.
    vars["LC_ALL"] = "C.UTF-8";
    for (const auto& [name, value] : changes) {
        if (value) {
            vars[name] = *value;
        } else {
            vars.erase(name);
        }
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : vars)
        result.push_back(name + "=" + value);
    return result;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::filesystem::path OutPath(const std::filesystem::path& scratch) {
    return scratch / "stdout";
}
std::filesystem::path ErrPath(const std::filesystem::path& scratch) {
    return scratch / "stderr";
}

// In the forked child: only calls that are safe between fork and exec.
[[noreturn]] void ExecChild(const char* cwd, const char* out, const char* err, char** argv,
                            char** envp, const CliOptions& options) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber)
        ::sigaction(signalNumber, &standard, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    int in = ::open("/dev/null", O_RDONLY);
    int outFd = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int errFd = ::open(err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || outFd < 0 || errFd < 0 || ::dup2(in, STDIN_FILENO) < 0 ||
        ::dup2(outFd, STDOUT_FILENO) < 0 || ::dup2(errFd, STDERR_FILENO) < 0 || ::chdir(cwd) != 0)
        ::_exit(127);
    if (options.fileSizeLimit) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(*options.fileSizeLimit);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(127);
    }
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

// The program under test: the build's own, or the one BRIVELINK_CLI names (the packaged
// /usr/bin/brivelink-cli, which scripts/test-deb checks with these cases).
std::string CliProgram() {
    const char* given = std::getenv("BRIVELINK_CLI");
    return given != nullptr && *given != '\0' ? given : BRIVELINK_CLI_PATH;
}

}  // namespace

pid_t StartCli(const std::vector<std::string>& args, const std::filesystem::path& cwd,
               const std::filesystem::path& scratch, const std::vector<EnvChange>& env,
               const CliOptions& options) {
    std::filesystem::create_directories(scratch);
    const std::string outPath = OutPath(scratch).string();
    const std::string errPath = ErrPath(scratch).string();
    const std::string cwdText = cwd.string();

    std::vector<std::string> argTexts{CliProgram()};
    argTexts.insert(argTexts.end(), args.begin(), args.end());
    std::vector<char*> argv = Pointers(argTexts);
    std::vector<std::string> envTexts = ChildEnvironment(env);
    std::vector<char*> envp = Pointers(envTexts);

    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot start " + argTexts.front());
    if (pid == 0)
        ExecChild(cwdText.c_str(), outPath.c_str(), errPath.c_str(), argv.data(), envp.data(),
                  options);
    return pid;
}

CliResult WaitCli(pid_t pid, const std::filesystem::path& scratch) {
    int waitStatus = 0;
    while (::waitpid(pid, &waitStatus, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    }
    CliResult result;
    result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    result.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
    result.out = testing_support::ReadFileText(OutPath(scratch));
    result.err = testing_support::ReadFileText(ErrPath(scratch));
    return result;
}

CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                 const std::filesystem::path& scratch, const std::vector<EnvChange>& env,
                 const CliOptions& options) {
    return WaitCli(StartCli(args, cwd, scratch, env, options), scratch);
}

}  // namespace cli_test
