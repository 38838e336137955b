// A large hive: `brivelink-cli add` into a Wine prefix whose user.reg is 100 MB (Palm Desktop's
// keys in its middle, no wineserver running), against a durable copy of the same file (dd with
// conv=fsync: the add must flush the new hive to disk before it replaces the old one, so a
// copy that does not would measure the disk's cache instead). Its peak memory (the child's
// maximum resident set) is set against the file's size.
//
// Each add must queue the database and raise the user's flag, and each copy copy the whole file.
//
// Usage: hive_bench --cli PATH [--unreadable-input] [benchmark flags]
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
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

constexpr std::uintmax_t kHiveSize = std::uintmax_t{100} << 20;
constexpr std::uintmax_t kDatabaseSize = 278;
constexpr std::chrono::milliseconds kHiveAge{500};
constexpr int kCannotRun = 127;  // the exit status of a child that could not run its program
constexpr const char* kHotSyncSection =
    "[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\HotSync Manager]";
constexpr const char* kInstallFlagLine = "\n\"Install3\"=dword:00000001\n";

// A key section as wineserver writes it, with values of the usual kinds (a string, a dword, an
// expandable string and binary data continued over two lines).
std::string Section(int n) {
    char text[640];
    std::snprintf(text, sizeof text,
                  "\n[Software\\\\Vendor%d\\\\Application\\\\Settings%d] 1700000000\n"
                  "#time=1da0d1e80a2b3c4\n"
                  "\"Name\"=\"Some application setting %d\"\n"
                  "\"Count\"=dword:%08x\n"
                  "\"Path\"=\"C:\\\\Program Files\\\\Vendor%d\\\\bin\"\n"
                  "\"Blob\"=hex:30,00,02,80,12,00,00,00,30,00,02,80,12,00,00,00,30,00,02,80,"
                  "12,00,\\\n  00,00,30,00,02,80,12,00,00,00\n"
                  "\"Expand\"=str(2):\"%%USERPROFILE%%\\\\AppData\"\n",
                  n / 50, n, n, static_cast<unsigned>(n), n);
    return text;
}

// The prefix: drive C: with Palm Desktop and its one user Ben (ID 3, folder BenS), from the
// tests' Palm Desktop builder, its user.reg grown to kHiveSize with Palm Desktop's keys in the
// middle, and a blank group graphic from the tests' logo-file builder beside it. A pristine copy
// of the hive is kept, so that every add starts from a hive without its flag. Made once and
// removed at exit. With --unreadable-input the logo is a folder.
class LargePrefix {
public:
    explicit LargePrefix(bool unreadableInput)
        : palm_(testing_support::PalmDesktopSetup().WithLastUserName("Ben")),
          root_(folder_.Path()) {
        palm_.WriteUsersDat(testing_support::UsersDat({{3, "Ben", "BenS"}}));
        palm_.MakeUserFolder("BenS");

        // Half the filler before Palm Desktop's keys, which start with the line that names
        // their root key, and half behind them.
        const std::string small = testing_support::PalmUserReg(
            testing_support::PalmDesktopSetup().WithLastUserName("Ben"));
        const std::size_t palmKeys = small.find("\n[Software\\\\U.S. Robotics");
        if (palmKeys == std::string::npos)
            throw std::logic_error("no Palm Desktop keys in the test hive");
        std::ofstream hive(Pristine(), std::ios::binary);
        hive << small.substr(0, palmKeys);
        std::uintmax_t written = small.size();
        int n = 0;
        for (; written < kHiveSize / 2; ++n) {
            const std::string section = Section(n);
            hive << section;
            written += section.size();
        }
        hive << small.substr(palmKeys);
        for (; written < kHiveSize; ++n) {
            const std::string section = Section(n);
            hive << section;
            written += section.size();
        }
        hive.close();

        if (unreadableInput) {
            fs::create_directory(Logo());
        } else {
            testing_support::WriteFileBytes(Logo(),
                                            logo_files::GroupGraphicFile(logo_files::Solid(false)));
        }
    }

    fs::path Prefix() const { return palm_.Path(); }
    fs::path Hive() const { return palm_.UserRegPath(); }
    fs::path Pristine() const { return root_ / "pristine.reg"; }
    fs::path Logo() const { return root_ / "logo.ngg"; }
    fs::path Copy() const { return root_ / "copy.reg"; }
    fs::path Queued() const { return fs::path(palm_.DesktopFolder()) / "BenS/Install/logo.pdb"; }

private:
    testing_support::TempPalmDesktop palm_;
    platform::TempFolder folder_;
    fs::path root_;
};

LargePrefix* prefix = nullptr;
std::string cliPath;
long peakKilobytes = 0;  // the largest resident set of an add

// Runs the program with its arguments, and `extraEnvironment` on top of ours; false when it
// could not start or failed. Records the child's peak resident set in `peak`. The child is
// forked rather than spawned: posix_spawn shares this process's memory until the exec, and the
// exec then counts this process's own peak (a hundred megabytes and more, from reading the
// hive to check an add) as the child's.
bool Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment,
         long& peak) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry)
        envp.push_back(*entry);
    for (const std::string& entry : extraEnvironment)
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
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    peak = std::max(peak, usage.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// True when the add did its work: the database queued in Ben's install folder and his install
// flag raised in the hive.
bool Added() {
    std::error_code error;
    if (fs::file_size(prefix->Queued(), error) != kDatabaseSize)
        return false;
    const std::string hive = testing_support::ReadFileText(prefix->Hive());
    const std::size_t section = hive.find(kHotSyncSection);
    return section != std::string::npos &&
           hive.find(kInstallFlagLine, section) < hive.find("\n[", section + 1);
}

void CliAdd(benchmark::State& state) {
    const std::vector<std::string> args = {cliPath, "add", prefix->Logo().string(), "--user",
                                           "Ben"};
    const std::vector<std::string> environment = {"WINEPREFIX=" + prefix->Prefix().string()};
    for (auto _ : state) {
        // Each add starts from the hive without the flag and an empty install folder, none of
        // it still on its way to the disk, the hive last written a moment before, as a user's
        // was when wineserver last saved it.
        state.PauseTiming();
        fs::copy_file(prefix->Pristine(), prefix->Hive(), fs::copy_options::overwrite_existing);
        fs::remove(prefix->Queued());
        ::sync();
        std::this_thread::sleep_for(kHiveAge);
        state.ResumeTiming();
        if (!Run(args, environment, peakKilobytes)) {
            state.SkipWithError("brivelink-cli add failed");
            break;
        }
        state.PauseTiming();
        const bool added = Added();
        state.ResumeTiming();
        if (!added) {
            state.SkipWithError("brivelink-cli add did not queue the database and raise the flag");
            break;
        }
    }
}

void DurableCopy(benchmark::State& state) {
    const std::vector<std::string> args = {"dd",
                                           "if=" + prefix->Pristine().string(),
                                           "of=" + prefix->Copy().string(),
                                           "bs=1M",
                                           "conv=fsync",
                                           "status=none"};
    long ignored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(prefix->Copy());
        ::sync();
        state.ResumeTiming();
        if (!Run(args, {}, ignored)) {
            state.SkipWithError("dd failed");
            break;
        }
        state.PauseTiming();
        const bool copied = fs::file_size(prefix->Copy()) == fs::file_size(prefix->Pristine());
        state.ResumeTiming();
        if (!copied) {
            state.SkipWithError("dd did not copy the whole hive");
            break;
        }
    }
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
    LargePrefix large(unreadableInput);
    prefix = &large;
    for (auto* b : {benchmark::RegisterBenchmark("cli_add", CliAdd),
                    benchmark::RegisterBenchmark("durable_copy", DurableCopy)})
        b->UseRealTime()->Iterations(1);  // repeated as every benchmark is (MedianReporter.h)

    bench::MedianReporter reporter;
    bench::RunWithRepetitions(options.Count(), options.Arguments(), reporter);
    const double hiveBytes = static_cast<double>(fs::file_size(large.Pristine()));
    const bench::Quantity add = reporter.Seconds("cli_add");
    bench::PrintFigure("large hive: brivelink-cli add into a 100 MB user.reg", add,
                       "dd conv=fsync of it", reporter.Seconds("durable_copy"), 1.5);
    // No memory figure of an add that failed.
    bench::PrintFigure("large hive: peak memory of that add",
                       {peakKilobytes * 1024.0, true, add.error}, "the file", {hiveBytes, true, ""},
                       0.3);
    return bench::ExitCode();
}
