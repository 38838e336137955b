// Batch conversion: `brivelink-cli convert` of 10,000 generated logos in one process, against
// `cp` of the same files into a fresh folder. Both run as child processes from here, each into
// an empty output folder of its own.
//
// Each round must leave its output folder holding what it was for: 10000 databases of 278 bytes,
// or a copy of every logo.
//
// Usage: batch_bench --cli PATH [--unreadable-input] [benchmark flags]
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "FigureLine.h"
#include "MedianReporter.h"
#include "platform/TempFolder.h"
#include "support/LogoFiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kLogoCount = 10000;
constexpr std::uintmax_t kDatabaseSize = 278;

// A folder of kLogoCount logos from the tests' logo-file builder, a third of each kind, each a
// picture of its own, made once and removed at exit. With --unreadable-input one of them is a
// folder.
class LogoFolder {
public:
    explicit LogoFolder(bool unreadableInput) : root_(folder_.Path()) {
        fs::create_directory(root_ / "logos");
        for (int i = 0; i < kLogoCount; ++i) {
            static const char* const kExtensions[] = {".ngg", ".nol", ".bmp"};
            char name[32];
            std::snprintf(name, sizeof name, "logo%05d%s", i, kExtensions[i % 3]);
            const fs::path file = root_ / "logos" / name;
            if (unreadableInput && i == kLogoCount / 2)
                fs::create_directory(file);
            else
                Write(file, Logo(i % 3, i));
            files_.push_back(file.string());
        }
    }
    const std::vector<std::string>& Files() const { return files_; }
    fs::path Output() const { return root_ / "out"; }

private:
    // A group graphic, an operator logo or a bitmap of a picture that depends on `seed`.
    static logo_files::Bytes Logo(int kind, int seed) {
        const logo::Picture picture =
            logo_files::Draw([seed](int x, int y) { return (x * 7 + y * 13 + seed) % 5 < 2; });
        switch (kind) {
            case 0:
                return logo_files::GroupGraphicFile(picture);
            case 1:
                return logo_files::OperatorLogoFile(picture, 244, 5);
            default:
                return logo_files::BitmapFile(picture);
        }
    }

    static void Write(const fs::path& file, const logo_files::Bytes& bytes) {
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

// The files of `folder` and their sizes, by name.
std::map<std::string, std::uintmax_t> FileSizes(const fs::path& folder) {
    std::map<std::string, std::uintmax_t> sizes;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        sizes[entry.path().filename().string()] = entry.is_regular_file() ? entry.file_size() : 0;
    return sizes;
}

// Times `head` FILES... `tail` into a fresh, empty output folder; after each round the folder
// must hold what `done` expects.
void RunIntoFreshFolder(
    benchmark::State& state, std::vector<std::string> head, std::vector<std::string> tail,
    const std::function<bool(const std::map<std::string, std::uintmax_t>&)>& done,
    const char* work) {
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
        state.PauseTiming();
        const bool complete = done(FileSizes(folder->Output()));
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError((args.front() + " did not write " + work).c_str());
            break;
        }
    }
}

void CliConvert(benchmark::State& state) {
    RunIntoFreshFolder(
        state, {cliPath, "convert"}, {"-o", folder->Output().string()},
        [](const std::map<std::string, std::uintmax_t>& sizes) {
            for (int i = 0; i < kLogoCount; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "logo%05d.pdb", i);
                auto found = sizes.find(name);
                if (found == sizes.end() || found->second != kDatabaseSize)
                    return false;
            }
            return sizes.size() == kLogoCount;
        },
        "10000 databases of 278 bytes");
}

void Copy(benchmark::State& state) {
    RunIntoFreshFolder(
        state, {"cp"}, {folder->Output().string()},
        [](const std::map<std::string, std::uintmax_t>& sizes) {
            for (const std::string& file : folder->Files()) {
                auto found = sizes.find(fs::path(file).filename().string());
                if (found == sizes.end() || found->second != fs::file_size(file))
                    return false;
            }
            return sizes.size() == kLogoCount;
        },
        "a copy of every logo");
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchOptions options(argc, argv);
    const bool unreadableInput = options.TakeFlag(bench::kUnreadableInputFlag);
    if (auto cli = options.TakeValue("--cli")) {
        cliPath = *cli;
    } else {
        std::fprintf(stderr, "usage: %s --cli PATH-OF-brivelink-cli [benchmark flags]\n", argv[0]);
        return 2;
    }
    LogoFolder logos(unreadableInput);
    folder = &logos;
    for (auto* b : {benchmark::RegisterBenchmark("cli_convert", CliConvert),
                    benchmark::RegisterBenchmark("cp", Copy)})
        b->UseRealTime()->Iterations(1)->Repetitions(7);

    bench::MedianReporter reporter;
    bench::RunWithRepetitions(options.Count(), options.Arguments(), reporter);
    bench::PrintFigure("batch: brivelink-cli convert of 10000 logos",
                       reporter.Seconds("cli_convert"), "cp", reporter.Seconds("cp"), 1.1);
    return bench::ExitCode();
}
