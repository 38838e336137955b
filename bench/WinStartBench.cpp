// Start-up of the Windows window, run under Wine (or on Windows): from process creation until
// the program waits for input with its window shown (WaitForInputIdle), for brivelink.exe and
// for a minimal Windows API window, alternately in the same run; and the size of
// brivelink.exe against its 2 MiB goal. Both programs start in an empty folder of their own.
//
// Usage: winstart_bench --program PATH --floor PATH [--rounds N]
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FigureLine.h"

namespace {

constexpr DWORD kShowLimitMs = 30000;
constexpr int kDefaultRounds = 15;
constexpr double kSizeGoalBytes = 2.0 * 1024 * 1024;

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// Starts the program, waits until it idles with its window up, and ends it; the time to idle,
// or a negative value when it never got there.
double TimeStart(const std::wstring& program, const std::wstring& folder) {
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start;
    ::QueryPerformanceCounter(&start);
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &process)) {
        return -1;
    }
    const DWORD idle = ::WaitForInputIdle(process.hProcess, kShowLimitMs);
    LARGE_INTEGER end;
    ::QueryPerformanceCounter(&end);
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return idle == 0 ? Seconds(start, end) : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring program;
    std::wstring floor;
    int rounds = kDefaultRounds;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring option = argv[i];
        if (option == L"--program")
            program = argv[i + 1];
        else if (option == L"--floor")
            floor = argv[i + 1];
        else if (option == L"--rounds")
            rounds = std::max(1, _wtoi(argv[i + 1]));
    }
    if (program.empty() || floor.empty()) {
        std::fprintf(stderr, "usage: winstart_bench --program PATH --floor PATH [--rounds N]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / L"brivelink-winstart";
    fs::create_directories(folder);

    const char* const label = "Windows window start-up until idle (Wine)";
    std::vector<double> programTimes;
    std::vector<double> floorTimes;
    for (int round = 0; round < rounds; ++round) {
        const double p = TimeStart(program, folder.native());
        const double f = TimeStart(floor, folder.native());
        if (p < 0 || f < 0) {
            bench::PrintFailure(
                label, p < 0 ? "the program showed no window" : "the minimal window showed none");
            break;
        }
        programTimes.push_back(p);
        floorTimes.push_back(f);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (bench::FailedFigures() == 0) {
        bench::PrintFigure(label, {Median(programTimes)},
                           "minimal Windows API window with its manifest and a tooltip",
                           {Median(floorTimes)}, 1.2);
    }
    bench::PrintFigure("size of brivelink.exe", {static_cast<double>(fs::file_size(program)), true},
                       "the 2 MiB goal", {kSizeGoalBytes, true}, 1.0);
    return bench::ExitCode();
}
