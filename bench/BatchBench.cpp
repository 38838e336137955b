// Batch conversion: `brivelink-cli convert` of 10,000 generated logos in one process, against
// `cp` of the same files into a fresh folder. Both run as child processes from here, each into
// an empty output folder of its own.
//
// Usage: batch_bench --cli PATH [benchmark flags]
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliOption.h"
#include "FigureLine.h"
#include "MedianReporter.h"
#include "platform/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kLogoCount = 10000;

// A folder of kLogoCount logos, a third of each kind, made once and removed at exit.
class LogoFolder {
public:
    LogoFolder() : root_(folder_.Path()) {
        fs::create_directory(root_ / "logos");
        for (int i = 0; i < kLogoCount; ++i) {
            static const char* const kExtensions[] = {".ngg", ".nol", ".bmp"};
            char name[32];
            std::snprintf(name, sizeof name, "logo%05d%s", i, kExtensions[i % 3]);
            const fs::path file = root_ / "logos" / name;
            Write(file, Logo(i % 3, i));
            files_.push_back(file.string());
        }
    }
    const std::vector<std::string>& Files() const { return files_; }
    fs::path Output() const { return root_ / "out"; }

private:
    // A group graphic, an operator logo or a 72 x 14 x 1 bitmap whose pixels depend on `seed`.
    static std::vector<std::uint8_t> Logo(int kind, int seed) {
        if (kind == 2) {
            std::vector<std::uint8_t> b(230, 0);
            b[0] = 'B';
            b[1] = 'M';
            b[18] = 72;
            b[22] = 14;
            b[28] = 1;
            for (std::size_t i = 62; i < b.size(); ++i)
                b[i] = static_cast<std::uint8_t>(i * 31 + seed);
            return b;
        }
        const std::size_t pixels = kind == 0 ? 16 : 20;
        std::vector<std::uint8_t> b(kind == 0 ? 1024 : 1028, 0);
        if (kind == 1) {
            b[6] = 244;  // MCC 244, MNC 5
            b[8] = 5;
        }
        for (std::size_t i = pixels; i < b.size(); ++i)
            b[i] = ((i * 7 + seed) % 3 == 0) ? '1' : '0';
        return b;
    }

    static void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    platform::TempFolder folder_;
    fs::path root_;
    std::vector<std::string> files_;
};

LogoFolder* folder = nullptr;
std::string cliPath;

// Runs the program with its arguments and waits; false when it could not start or failed.
bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Times `head` FILES... `tail` into a fresh, empty output folder.
void RunIntoFreshFolder(benchmark::State& state, std::vector<std::string> head,
                        std::vector<std::string> tail) {
    std::vector<std::string> args = std::move(head);
    args.insert(args.end(), folder->Files().begin(), folder->Files().end());
    args.insert(args.end(), tail.begin(), tail.end());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder->Output());
        fs::create_directory(folder->Output());
        ::sync();  // the previous round's writes are not this round's cost
        state.ResumeTiming();
        if (!Run(args)) {
            state.SkipWithError(("failed: " + args.front()).c_str());
            break;
        }
    }
}

void CliConvert(benchmark::State& state) {
    RunIntoFreshFolder(state, {cliPath, "convert"}, {"-o", folder->Output().string()});
}

void Copy(benchmark::State& state) {
    RunIntoFreshFolder(state, {"cp"}, {folder->Output().string()});
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    if (auto cli = bench::TakeCliOption(argc, argv, args)) {
        cliPath = *cli;
    } else {
        std::fprintf(stderr, "usage: %s --cli PATH-OF-brivelink-cli [benchmark flags]\n", argv[0]);
        return 2;
    }
    LogoFolder logos;
    folder = &logos;
    for (auto* b : {benchmark::RegisterBenchmark("cli_convert", CliConvert),
                    benchmark::RegisterBenchmark("cp", Copy)})
        b->UseRealTime()->Iterations(1)->Repetitions(7);

    bench::MedianReporter reporter;
    bench::RunWithRepetitions(static_cast<int>(args.size()), args.data(), reporter);
    bench::PrintFigure("batch: brivelink-cli convert of 10000 logos",
                       {reporter.Seconds("cli_convert")}, "cp", {reporter.Seconds("cp")}, 1.5);
    return 0;
}
