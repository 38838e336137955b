// A large hive: `brivelink-cli add` into a Wine prefix whose user.reg is 100 MB (Palm Desktop's
// keys in its middle, no wineserver running), against a durable copy of the same file (dd with
// conv=fsync: the add must flush the new hive to disk before it replaces the old one, so a
// copy that does not would measure the disk's cache instead). Its peak memory (the child's
// maximum resident set) is set against the file's size.
//
// Usage: hive_bench --cli PATH [benchmark flags]
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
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

constexpr std::uintmax_t kHiveSize = std::uintmax_t{100} << 20;
constexpr std::size_t kLogoSize = 1024;  // a blank group graphic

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

constexpr const char* kPalmDesktopKeys =
    "\n[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\Core] 1700000000\n"
    "#time=1da0d1e80a2b3c4\n"
    "\"Path\"=\"C:\\\\Program Files\\\\Palm\"\n"
    "\n[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\HotSync Manager] 1700000000\n"
    "#time=1da0d1e80a2b3c4\n"
    "\"LocalBaud\"=dword:0000e100\n"
    "\n[Software\\\\U.S. Robotics\\\\Pilot Desktop\\\\Preferences] 1700000000\n"
    "#time=1da0d1e80a2b3c4\n"
    "\"LastUserName\"=\"Ben\"\n";

// The prefix: drive C: with Palm Desktop and its one user Ben (ID 3, folder BenS), the large
// hive, and a logo beside it. Made once and removed at exit.
class LargePrefix {
public:
    LargePrefix() : root_(folder_.Path()) {
        const fs::path desktop = Prefix() / "drive_c/Program Files/Palm";
        fs::create_directories(desktop / "BenS");
        fs::create_directories(Prefix() / "dosdevices");
        fs::create_directory_symlink("../drive_c", Prefix() / "dosdevices/c:");

        std::ofstream hive(Hive(), std::ios::binary);
        hive << "WINE REGISTRY Version 2\n"
                ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
                "\n#arch=win64\n";
        std::uintmax_t written = 0;
        bool palmWritten = false;
        for (int n = 0; written < kHiveSize; ++n) {
            if (!palmWritten && written >= kHiveSize / 2) {
                hive << kPalmDesktopKeys;
                palmWritten = true;
            }
            const std::string section = Section(n);
            hive << section;
            written += section.size();
        }

        const std::uint8_t usersDat[] = {1, 0, 0, 0, 0,   0,   0,   0, 0,   0,   0,   0,   0, 3,
                                         0, 0, 0, 3, 'B', 'e', 'n', 4, 'B', 'e', 'n', 'S', 0};
        std::ofstream(desktop / "users.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(usersDat), sizeof usersDat);
        std::ofstream(Logo(), std::ios::binary) << std::string(kLogoSize, '\0');
    }

    fs::path Prefix() const { return root_ / "prefix"; }
    fs::path Hive() const { return Prefix() / "user.reg"; }
    fs::path Logo() const { return root_ / "logo.ngg"; }
    fs::path Copy() const { return root_ / "copy.reg"; }

private:
    platform::TempFolder folder_;
    fs::path root_;
};

LargePrefix* prefix = nullptr;
std::string cliPath;
long peakKilobytes = 0;  // the largest resident set of an add

// Runs the program with its arguments, and `extraEnvironment` on top of ours; false when it
// could not start or failed. Records the child's peak resident set in `peak`.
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
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return false;
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    peak = std::max(peak, usage.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void CliAdd(benchmark::State& state) {
    const std::vector<std::string> args = {cliPath, "add", prefix->Logo().string(), "--user",
                                           "Ben"};
    const std::vector<std::string> environment = {"WINEPREFIX=" + prefix->Prefix().string()};
    for (auto _ : state) {
        if (!Run(args, environment, peakKilobytes)) {
            state.SkipWithError("brivelink-cli add failed");
            break;
        }
    }
}

void DurableCopy(benchmark::State& state) {
    const std::vector<std::string> args = {"dd",
                                           "if=" + prefix->Hive().string(),
                                           "of=" + prefix->Copy().string(),
                                           "bs=1M",
                                           "conv=fsync",
                                           "status=none"};
    long ignored = 0;
    for (auto _ : state) {
        if (!Run(args, {}, ignored)) {
            state.SkipWithError("dd failed");
            break;
        }
    }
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
    LargePrefix large;
    prefix = &large;
    for (auto* b : {benchmark::RegisterBenchmark("cli_add", CliAdd),
                    benchmark::RegisterBenchmark("durable_copy", DurableCopy)})
        b->UseRealTime()->Iterations(1)->Repetitions(5);

    bench::MedianReporter reporter;
    bench::RunWithRepetitions(static_cast<int>(args.size()), args.data(), reporter);
    const double hiveBytes = static_cast<double>(fs::file_size(large.Hive()));
    bench::PrintFigure("large hive: brivelink-cli add into a 100 MB user.reg",
                       {reporter.Seconds("cli_add")}, "dd conv=fsync of it",
                       {reporter.Seconds("durable_copy")}, 4.0);
    bench::PrintFigure("large hive: peak memory of that add", {peakKilobytes * 1024.0, true},
                       "the file", {hiveBytes, true}, 5.0);
    return 0;
}
