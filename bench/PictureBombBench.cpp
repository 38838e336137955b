// Picture bombs: `brivelink-cli show` on files built to cost a decoder far more than their size
// (tests/support/PictureBombs.h), up to the 64 MiB a picture file may have, each shown or
// refused as it must be. Its figures are absolute, against the goals for any picture: the
// slowest decoding or refusal within 2 s, the largest peak memory (the child's maximum resident
// set) under 128 MiB. Each file is shown three times; its time is the median.
//
// Usage: picture_bomb_bench --cli PATH [--unreadable-input] [benchmark flags, ignored]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "FigureLine.h"
#include "platform/TempFolder.h"
#include "support/PictureBombs.h"

namespace {

namespace fs = std::filesystem;
namespace bombs = picture_bombs;

constexpr int kRuns = 3;
constexpr double kTimeGoal = 2.0;                    // seconds
constexpr double kMemoryGoal = 128.0 * 1024 * 1024;  // bytes
constexpr std::size_t kLargestFile = 64 * 1024 * 1024;
constexpr int kShown = 0;    // show's exit status for a logo it printed
constexpr int kRefused = 1;  // and for a file it refused with its reason

struct Bomb {
    std::string name;
    std::function<bombs::Bytes()> build;
    int exitStatus;  // what show must give
};

// How many chunks of `extras` fit into the largest file, besides the picture's own.
int ChunksUpToTheLimit(const bombs::PngExtras& one) {
    const std::size_t base = bombs::Png({}).size();
    return static_cast<int>((kLargestFile - base) / (bombs::Png(one).size() - base));
}

// The JPEG scan repeated until the file has nearly the largest size.
bombs::Bytes JpegUpToTheLimit() {
    const std::size_t one = bombs::ProgressiveJpeg(1024, 512, 1).size();
    const std::size_t scan = bombs::ProgressiveJpeg(1024, 512, 2).size() - one;
    return bombs::ProgressiveJpeg(1024, 512, static_cast<int>((kLargestFile - one) / scan));
}

const std::vector<Bomb>& Bombs() {
    static const std::vector<Bomb> all = {
        {"compressed-text-100.png",
         [] { return bombs::Png({.textChunks = 100, .inflated = 7'000'000}); }, kRefused},
        {"compressed-text-64MiB.png",
         [] {
             const int n = ChunksUpToTheLimit({.textChunks = 1, .inflated = 7'000'000});
             return bombs::Png({.textChunks = n, .inflated = 7'000'000});
         },
         kRefused},
        {"plain-text-64MiB.png",
         [] { return bombs::Png({.plainChunks = ChunksUpToTheLimit({.plainChunks = 1})}); },
         kShown},
        {"scans-100000-4MP.jpg", [] { return bombs::ProgressiveJpeg(2048, 1920, 100'000, 12); },
         kRefused},
        {"scans-64MiB.jpg", JpegUpToTheLimit, kRefused},
        {"scans-at-limit-4MP.jpg", [] { return bombs::ProgressiveJpeg(2048, 1920, 299, 12); },
         kShown},
        {"extensions-and-frames.gif", [] { return bombs::Gif(1'000'000, 10'000); }, kShown},
        {"runs-4MP.bmp", [] { return bombs::RleBmp(2000, 2000); }, kShown},
    };
    return all;
}

struct Run {
    double seconds = 0;
    long peakKilobytes = 0;
    int exitStatus = -1;  // -1: did not end by itself
};

// `show FILE` in a forked child (posix_spawn would count this process's memory as the
// child's), its output thrown away.
Run Show(const std::string& cli, const fs::path& file) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        return {};
    if (child == 0) {
        std::FILE* null = std::fopen("/dev/null", "w");
        if (null) {
            ::dup2(::fileno(null), 1);
            ::dup2(::fileno(null), 2);
        }
        ::execl(cli.c_str(), cli.c_str(), "show", file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    if (WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    return run;
}

// "<label>: <measured> (<file>) (target <= <goal>: met|MISSED)"
void PrintGoal(const std::string& label, const bench::Quantity& measured, const std::string& file,
               const bench::Quantity& goal, bool below) {
    const bool met = below ? measured.value < goal.value : measured.value <= goal.value;
    std::printf("%s: %s (%s) (target %s %s: %s)\n", label.c_str(),
                bench::FormatQuantity(measured).c_str(), file.c_str(),
                below ? "<" : "<=", bench::FormatQuantity(goal).c_str(), met ? "met" : "MISSED");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchOptions options(argc, argv);
    const bool unreadableInput = options.TakeFlag(bench::kUnreadableInputFlag);
    const auto cli = options.TakeValue("--cli");
    // Google Benchmark's flags, which bench/run gives every benchmark, do not apply here.
    if (!cli) {
        std::fprintf(stderr, "usage: %s --cli PATH-OF-brivelink-cli [--unreadable-input]\n",
                     argv[0]);
        return 2;
    }
    platform::TempFolder folder;
    const fs::path root = folder.Path();
    const std::vector<Bomb>& files = Bombs();
    for (const Bomb& bomb : files) {
        const bombs::Bytes bytes = bomb.build();
        if (bytes.size() > kLargestFile) {
            bench::PrintFailure("picture bombs", bomb.name + " is over the largest picture file");
            return bench::ExitCode();
        }
        std::ofstream(root / bomb.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A folder where a picture to show should be: show fails on it, and so must this
    // benchmark.
    if (unreadableInput) {
        const auto shown = std::find_if(files.begin(), files.end(),
                                        [](const Bomb& bomb) { return bomb.exitStatus == kShown; });
        fs::remove(root / shown->name);
        fs::create_directory(root / shown->name);
    }

    double slowest = 0;
    std::string slowestFile;
    double peak = 0;
    std::string peakFile;
    std::string error;
    for (const Bomb& bomb : files) {
        std::vector<double> times;
        for (int i = 0; i < kRuns && error.empty(); ++i) {
            const Run run = Show(*cli, root / bomb.name);
            if (run.exitStatus != bomb.exitStatus) {
                error = "show " + bomb.name + " gave exit status " +
                        std::to_string(run.exitStatus) + ", not " + std::to_string(bomb.exitStatus);
                break;
            }
            times.push_back(run.seconds);
            if (run.peakKilobytes * 1024.0 > peak) {
                peak = run.peakKilobytes * 1024.0;
                peakFile = bomb.name;
            }
        }
        if (!error.empty())
            break;
        std::sort(times.begin(), times.end());
        if (times[times.size() / 2] > slowest) {
            slowest = times[times.size() / 2];
            slowestFile = bomb.name;
        }
    }
    const std::string label = "picture bombs: ";
    if (!error.empty()) {
        bench::PrintFailure(label + "slowest decoding or refusal", error);
        bench::PrintFailure(label + "peak memory", error);
        return bench::ExitCode();
    }
    PrintGoal(label + "slowest decoding or refusal", {slowest}, slowestFile, {kTimeGoal}, false);
    PrintGoal(label + "peak memory", {peak, true}, peakFile, {kMemoryGoal, true}, true);
    return bench::ExitCode();
}
