// Many logos at once: `brivelink-cli add` of 1000 generated logos for one Palm Desktop user in
// one run (every database written, then the user's flag raised once), against `cp` of the same
// 1000 databases into the user's install folder followed by one durable write of the hive with
// the flag raised (dd conv=fsync: the add flushes the hive to disk before it replaces it, so a
// copy that does not would measure the disk's cache instead).
//
// Each round starts from an empty install folder and the hive without the flag, and must leave
// the 1000 databases of 278 bytes in the folder and the flag raised in the hive.
//
// Usage: many_bench --cli PATH [--unreadable-input] [benchmark flags]
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "FigureLine.h"
#include "MedianReporter.h"
#include "platform/TempFolder.h"
#include "support/LogoFiles.h"
#include "support/TempWinePrefix.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kLogoCount = 1000;
constexpr std::uintmax_t kDatabaseSize = 278;
constexpr int kCannotRun = 127;  // the exit status of a child that could not run its program
constexpr const char* kInstallFlagLine = "\"Install3\"=dword:00000001";

// Ben (ID 3, folder BenS) in a prefix of the tests' Palm Desktop builder; kLogoCount group
// graphics, each a picture of its own, and their databases made by the add itself once, for
// the copy; the hive as it is before any add and with the flag, for the copy's flag write.
// With --unreadable-input one logo is a folder.
class ManyLogos {
public:
    ManyLogos(bool unreadableInput, const std::string& cli)
        : palm_(testing_support::PalmDesktopSetup().WithLastUserName("Ben")),
          root_(folder_.Path()) {
        palm_.WriteUsersDat(testing_support::UsersDat({{3, "Ben", "BenS"}}));
        palm_.MakeUserFolder("BenS");
        fs::create_directory(root_ / "logos");
        for (int i = 0; i < kLogoCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "logo%04d.ngg", i);
            const fs::path file = root_ / "logos" / name;
            if (unreadableInput && i == kLogoCount / 2) {
                fs::create_directory(file);
            } else {
                const logo::Picture picture =
                    logo_files::Draw([i](int x, int y) { return (x * 7 + y * 13 + i) % 5 < 2; });
                testing_support::WriteFileBytes(file, logo_files::GroupGraphicFile(picture));
            }
            logos_.push_back(file.string());
        }
        fs::copy_file(palm_.UserRegPath(), Pristine());
        // The databases and the flagged hive, as one add leaves them.
        std::vector<std::string> args = {cli, "add"};
        args.insert(args.end(), logos_.begin(), logos_.end());
        args.insert(args.end(), {"--user", "Ben"});
        if (Run(args, {Environment()})) {
            fs::copy(Install(), root_ / "databases");
            fs::copy_file(palm_.UserRegPath(), Flagged());
            for (const auto& entry : fs::directory_iterator(root_ / "databases"))
                databases_.push_back(entry.path().string());
        }
        Reset();
    }

    // Back to before any add: no install folder's files, the hive without the flag.
    void Reset() const {
        fs::remove_all(Install());
        fs::create_directory(Install());
        fs::copy_file(Pristine(), palm_.UserRegPath(), fs::copy_options::overwrite_existing);
    }

    // True when a round did its work: every database in the install folder, the flag raised.
    bool Queued() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(Install())) {
            if (!entry.is_regular_file() || entry.file_size() != kDatabaseSize)
                return false;
            ++count;
        }
        return count == kLogoCount &&
               testing_support::ReadFileText(palm_.UserRegPath()).find(kInstallFlagLine) !=
                   std::string::npos;
    }

    // Runs a program with `environment` on top of ours and waits; false when it failed.
    static bool Run(const std::vector<std::string>& args,
                    const std::vector<std::string>& environment) {
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (char** entry = environ; *entry; ++entry)
            envp.push_back(*entry);
        for (const std::string& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        const pid_t child = ::fork();
        if (child < 0)
            return false;
        if (child == 0) {
            ::execvpe(argv[0], argv.data(), envp.data());
            ::_exit(kCannotRun);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string Environment() const { return "WINEPREFIX=" + palm_.Path(); }
    const std::vector<std::string>& Logos() const { return logos_; }
    const std::vector<std::string>& Databases() const { return databases_; }
    fs::path Install() const { return fs::path(palm_.DesktopFolder()) / "BenS/Install"; }
    fs::path Hive() const { return palm_.UserRegPath(); }
    fs::path Flagged() const { return root_ / "flagged.reg"; }

private:
    fs::path Pristine() const { return root_ / "pristine.reg"; }

    testing_support::TempPalmDesktop palm_;
    platform::TempFolder folder_;
    fs::path root_;
    std::vector<std::string> logos_;
    std::vector<std::string> databases_;
};

ManyLogos* many = nullptr;
std::string cliPath;

// Times `args` from a reset prefix, none of its files still on their way to the disk; each
// round must leave everything queued.
void Round(benchmark::State& state, const std::vector<std::string>& args, const char* what) {
    for (auto _ : state) {
        state.PauseTiming();
        many->Reset();
        ::sync();
        state.ResumeTiming();
        if (!ManyLogos::Run(args, {many->Environment()})) {
            state.SkipWithError((std::string(what) + " failed").c_str());
            break;
        }
        state.PauseTiming();
        const bool queued = many->Queued();
        state.ResumeTiming();
        if (!queued) {
            state.SkipWithError(
                (std::string(what) + " did not queue 1000 databases and raise the flag").c_str());
            break;
        }
    }
}

void CliAdd(benchmark::State& state) {
    std::vector<std::string> args = {cliPath, "add"};
    args.insert(args.end(), many->Logos().begin(), many->Logos().end());
    args.insert(args.end(), {"--user", "Ben"});
    Round(state, args, "brivelink-cli add");
}

void CopyAndFlag(benchmark::State& state) {
    if (many->Databases().size() != kLogoCount) {
        state.SkipWithError("no databases to copy: the first add failed");
        return;
    }
    // cp DATABASES... INSTALL && dd if=FLAGGED of=HIVE conv=fsync
    std::vector<std::string> args = {"sh", "-c",
                                     "cp \"$@\" '" + many->Install().string() + "' && dd if='" +
                                         many->Flagged().string() + "' of='" +
                                         many->Hive().string() + "' conv=fsync status=none",
                                     "sh"};
    args.insert(args.end(), many->Databases().begin(), many->Databases().end());
    Round(state, args, "cp and a flag write");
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
    ManyLogos logos(unreadableInput, cliPath);
    many = &logos;
    for (auto* b : {benchmark::RegisterBenchmark("cli_add", CliAdd),
                    benchmark::RegisterBenchmark("cp_and_flag", CopyAndFlag)})
        b->UseRealTime()->Iterations(1);  // repeated as every benchmark is (MedianReporter.h)

    bench::MedianReporter reporter;
    bench::RunWithRepetitions(options.Count(), options.Arguments(), reporter);
    bench::PrintFigure("many: brivelink-cli add of 1000 logos", reporter.Seconds("cli_add"),
                       "cp of the 1000 databases and one flag write",
                       reporter.Seconds("cp_and_flag"), 1.3);
    return bench::ExitCode();
}
