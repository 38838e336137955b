// Start-up: from process start to the main window shown (offscreen platform), for the program
// and for a minimal Qt program that shows one empty window of the same size; and the resident
// memory of each once its window has been idle for a moment. The ShownProbe plugin, loaded
// into both, reports the moment the window is shown through a pipe.
//
// The program starts in an empty folder, on a Palm Desktop of two users in a Wine prefix of its
// own.
//
// Usage: startup_bench --program PATH --floor PATH --probe-dir DIR [--setenv NAME=VALUE]...
//                      [benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FigureLine.h"
#include "MedianReporter.h"
#include "platform/TempFolder.h"
#include "support/TempWinePrefix.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kShowLimit = std::chrono::seconds(30);
constexpr auto kIdleTime = std::chrono::milliseconds(1500);
constexpr int kMemoryRounds = 3;

struct Options {
    std::string program;
    std::string floor;
    std::string probeDir;
    std::vector<std::string> extraEnvironment;
    fs::path workingFolder;  // empty, so that the program's file list has nothing to show
};
Options options;

// A started program whose window has been shown; killed when it goes out of scope.
class ShownProgram {
public:
    // Starts `path` with `argument` (when not empty) and waits until its window is shown;
    // `elapsed` is that time.
    ShownProgram(const std::string& path, const std::string& argument,
                 std::chrono::duration<double>& elapsed) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        // The write end goes to the child as a descriptor of its own, without close-on-exec.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        constexpr int kChildFd = 3;
        posix_spawn_file_actions_adddup2(&actions, fds[1], kChildFd);
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
        // Qt's notes on the console would come between the figure lines.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e)
            environment.emplace_back(*e);
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        environment.push_back("QT_PLUGIN_PATH=" + options.probeDir);
        environment.push_back("QT_QPA_GENERIC_PLUGINS=brivelinkshownprobe");
        environment.push_back("BRIVELINK_SHOWN_FD=" + std::to_string(kChildFd));
        environment.insert(environment.end(), options.extraEnvironment.begin(),
                           options.extraEnvironment.end());
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = path;
        std::string programArgument = argument;
        char* argv[] = {program.data(), argument.empty() ? nullptr : programArgument.data(),
                        nullptr};

        const auto start = Clock::now();
        const int spawned =
            ::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            ::close(fds[0]);
            throw std::runtime_error("cannot start " + path);
        }
        pollfd pfd{fds[0], POLLIN, 0};
        const int ready =
            ::poll(&pfd, 1, static_cast<int>(std::chrono::milliseconds(kShowLimit).count()));
        char byte = 0;
        const bool shown = ready == 1 && ::read(fds[0], &byte, 1) == 1;
        elapsed = Clock::now() - start;
        ::close(fds[0]);
        if (!shown) {
            Stop();
            throw std::runtime_error(path + " showed no window");
        }
    }
    ~ShownProgram() { Stop(); }

    // The resident set size in bytes.
    double ResidentBytes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0)
                return std::stod(line.substr(6)) * 1024;  // given in kB
        }
        return 0;
    }

private:
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }
    pid_t pid_ = 0;
};

// A program to start: its path and an argument.
struct Start {
    const std::string* path;
    std::string argument;
};

void TimeStart(benchmark::State& state, const Start& start) {
    for (auto _ : state) {
        std::chrono::duration<double> elapsed{};
        try {
            ShownProgram program(*start.path, start.argument, elapsed);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.SetIterationTime(elapsed.count());
    }
}

double IdleResidentBytes(const std::string& path, const char* argument = "") {
    std::vector<double> samples;
    for (int i = 0; i < kMemoryRounds; ++i) {
        std::chrono::duration<double> elapsed{};
        ShownProgram program(path, argument, elapsed);
        std::this_thread::sleep_for(kIdleTime);
        samples.push_back(program.ResidentBytes());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--program" && hasValue)
            options.program = argv[++i];
        else if (arg == "--floor" && hasValue)
            options.floor = argv[++i];
        else if (arg == "--probe-dir" && hasValue)
            options.probeDir = argv[++i];
        else if (arg == "--setenv" && hasValue)
            options.extraEnvironment.push_back(argv[++i]);
        else
            args.push_back(argv[i]);
    }
    if (options.program.empty() || options.floor.empty() || options.probeDir.empty()) {
        std::fprintf(stderr,
                     "usage: %s --program PATH --floor PATH --probe-dir DIR "
                     "[--setenv NAME=VALUE]... [benchmark flags]\n",
                     argv[0]);
        return 2;
    }
    // The programs start in a folder of their own, so their paths must not be relative.
    for (std::string* path : {&options.program, &options.floor, &options.probeDir})
        *path = fs::absolute(*path).string();
    // The program starts on a Palm Desktop with two users, as a user's would be, through
    // its Wine prefix; without one it would stop at the box that says Palm Desktop is missing.
    testing_support::TempPalmDesktop palm(
        testing_support::PalmDesktopSetup().WithLastUserName("Ben"));
    palm.WriteUsersDat(testing_support::UsersDat({{1, "Anna", "AnnaS"}, {3, "Ben", "BenS"}}));
    options.extraEnvironment.push_back("WINEPREFIX=" + palm.Path());

    const platform::TempFolder workingFolder;
    options.workingFolder = workingFolder.Path();

    for (auto* b :
         {benchmark::RegisterBenchmark("start_program", TimeStart, Start{&options.program, ""}),
          benchmark::RegisterBenchmark("start_floor", TimeStart, Start{&options.floor, ""}),
          benchmark::RegisterBenchmark("start_floor_text", TimeStart,
                                       Start{&options.floor, "--text"})})
        b->UseManualTime()->Iterations(1)->Repetitions(15);
    bench::MedianReporter reporter;
    bench::RunWithRepetitions(static_cast<int>(args.size()), args.data(), reporter);
    // The goals are set against a window with one label: the empty window sets up no fonts
    // before it shows, which every window with text must, and that is most of the difference
    // to it. The line against the empty window, without a goal, tells what text costs.
    bench::PrintFigure("start-up to window shown (fonts set up on both sides)",
                       {reporter.Seconds("start_program")}, "minimal Qt window with one label",
                       {reporter.Seconds("start_floor_text")}, 1.2);
    bench::PrintFigure("start-up to window shown, against the empty window",
                       {reporter.Seconds("start_program")}, "minimal Qt window without text",
                       {reporter.Seconds("start_floor")}, 0);

    try {
        bench::PrintFigure("resident memory of the idle window",
                           {IdleResidentBytes(options.program), true},
                           "minimal Qt window with one label",
                           {IdleResidentBytes(options.floor, "--text"), true}, 1.25);
    } catch (const std::exception& e) {
        bench::PrintFailure("resident memory of the idle window", e.what());
    }
    return bench::ExitCode();
}
