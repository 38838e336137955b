// Test helper: holds a file open, without sharing or sharing reads, as another program would.
//
//   hold_file PATH READY_EVENT RELEASE_EVENT
//       signals the named event READY_EVENT once the file is open, then holds it until the
//       named event RELEASE_EVENT is signalled (at most a minute); both events must exist.
//   hold_file PATH --run PROGRAM [ARGUMENT...]
//       runs PROGRAM with the arguments while it holds the file, and exits with its exit code.
//   hold_file --reading PATH ...
//       the same, but holds the file as a reader that shares reading, as another copy of the
//       program reading the same logo does.
//
// Exit codes of its own: 120 wrong arguments, 121 the file cannot be opened, 122 an event or
// the program cannot be reached, 123 the release did not come in time.
#include <string>
#include <vector>

#include "platform/win32/WinApi.h"

namespace {

constexpr DWORD kMaxHoldMs = 60000;

namespace exit_code {
constexpr int kUsage = 120;
constexpr int kOpen = 121;
constexpr int kUnreachable = 122;
constexpr int kTimeout = 123;
}  // namespace exit_code

// An argument for a Windows command line, quoted where it needs it so that the C run time
// splits it out again as it was.
std::string Quote(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        return argument;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote is escaped.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');  // they come before the closing quote
    return quoted + "\"";
}

int WaitForRelease(const char* readyName, const char* releaseName) {
    HANDLE ready = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, readyName);
    HANDLE release = ::OpenEventA(SYNCHRONIZE, FALSE, releaseName);
    if (ready == nullptr || release == nullptr)
        return exit_code::kUnreachable;
    ::SetEvent(ready);
    return ::WaitForSingleObject(release, kMaxHoldMs) == WAIT_OBJECT_0 ? 0 : exit_code::kTimeout;
}

int Run(int argc, char** argv) {
    std::string command;
    for (int i = 0; i < argc; ++i) {
        if (i > 0)
            command += ' ';
        command += Quote(argv[i]);
    }
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &info)) {
        return exit_code::kUnreachable;
    }
    ::WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = exit_code::kUnreachable;
    ::GetExitCodeProcess(info.hProcess, &code);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv) {
    const bool reading = argc >= 2 && std::string(argv[1]) == "--reading";
    if (reading) {
        --argc;
        ++argv;
    }
    bool run = argc >= 4 && std::string(argv[2]) == "--run";
    if (!run && argc != 4)
        return exit_code::kUsage;
    HANDLE file = ::CreateFileA(argv[1], GENERIC_READ, reading ? FILE_SHARE_READ : 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return exit_code::kOpen;
    int result = run ? Run(argc - 3, argv + 3) : WaitForRelease(argv[2], argv[3]);
    ::CloseHandle(file);
    return result;
}
