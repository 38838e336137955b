// brivelink-cli: the logo conversion and the HotSync queueing of Brivelink without its window.
// Data flow per logo: file -> ReadLogoFile (Logo) -> its database's bytes, built in memory
// (EncodeLogoDatabase) -> (convert) a file beside the logo, or (add) an install target, which
// writes them where they wait: a Palm Desktop user's install folder (TUserData::InstallFile),
// or J-Pilot's queue folder and install list; or (send) a handheld, by network HotSync.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/AddCommand.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ConvertCommand.h"
#include "cli/FileArguments.h"
#include "cli/Help.h"
#include "cli/QueueCommand.h"
#include "cli/SendCommand.h"
#include "cli/ShowCommand.h"
#include "cli/SourceDate.h"
#include "cli/UsageError.h"
#include "cli/UsersCommand.h"
#include "platform/Environment.h"
#include "platform/ProgramArguments.h"
#include "platform/RemovalOnSignal.h"
#include "platform/RunError.h"

namespace cli {

namespace {

// Called only for convert and add, the commands that stamp a database, so a malformed
// SOURCE_DATE_EPOCH does not disturb the others. The UsageError it then causes is handled in Run
// like a wrong command line.
std::chrono::system_clock::time_point RunTime() {
    std::optional<std::string> value = platform::EnvironmentSetting(std::string(kSourceDateEpoch));
    return ConversionTime(value ? value->c_str() : nullptr);
}

// Every pattern that matched no file, reported as that argument's error.
int ReportUnmatched(const FileArguments& arguments) {
    for (const std::string& pattern : arguments.unmatched)
        PrintError(pattern, kNoFileMatches);
    return arguments.unmatched.empty() ? exit_code::kSuccess : exit_code::kFailure;
}

// The one logo file of show; its pattern must match one file.
std::optional<std::string> OneLogoFile(const CommandLine& line, std::string_view command) {
    const FileArguments matched = MatchFileArguments(line.files);
    if (ReportUnmatched(matched) != exit_code::kSuccess)
        return std::nullopt;
    if (matched.files.size() != 1)
        throw UsageError(std::string(command) + " takes exactly one logo file; " +
                         line.files.front() + " names " + std::to_string(matched.files.size()));
    return matched.files.front();
}

// Runs `run` on the files the arguments name, after the patterns that matched none are
// reported; the worse of the two statuses.
template <typename Run>
int ForMatchedFiles(const CommandLine& line, Run run) {
    const FileArguments matched = MatchFileArguments(line.files);
    const int status = ReportUnmatched(matched);
    if (matched.files.empty())
        return status;
    const int ran = run(matched.files);
    return ran != exit_code::kSuccess ? ran : status;
}

int Dispatch(const CommandLine& line) {
    switch (line.command) {
        case Command::kHelp:
            WriteOut(HelpText());
            return exit_code::kSuccess;
        case Command::kVersion:
            WriteOut(VersionText());
            return exit_code::kSuccess;
        case Command::kConvert:
            return ForMatchedFiles(line, [&](const std::vector<std::string>& files) {
                return RunConvert(files, line.outputFolder,
                                  line.outputFormat.value_or(logo::OutputFormat::kDatabase),
                                  line.logoOptions, RunTime());
            });
        case Command::kShow: {
            const std::optional<std::string> file = OneLogoFile(line, "show");
            return file ? RunShow(*file, line.logoOptions) : exit_code::kFailure;
        }
        case Command::kUsers:
            return RunUsers();
        case Command::kAdd:
            return ForMatchedFiles(line, [&](const std::vector<std::string>& files) {
                if (line.jpilot)
                    return RunAddForJPilot(files, line.logoOptions, RunTime());
                return RunAdd(files, UserChoice{line.userName, line.userId}, line.logoOptions,
                              RunTime());
            });
        case Command::kQueue:
            return RunQueue({UserChoice{line.userName, line.userId}, line.jpilot});
        case Command::kRemove:
            return RunRemove(line.files, {UserChoice{line.userName, line.userId}, line.jpilot});
        case Command::kSend:
            return ForMatchedFiles(line, [&](const std::vector<std::string>& files) {
                SendOptions send;
                send.port = line.port.value_or(send.port);
                send.timeoutSeconds = line.timeoutSeconds;
                return RunSend(files, line.logoOptions, send, RunTime());
            });
    }
    return exit_code::kUsage;
}

// Maps each outcome to an exit status: a UsageError prints its text with the help hint and returns
// at once, any other std::exception becomes a plain failure and still goes through the flush
// below.
int Run(std::span<const char* const> args) {
    int status;
    try {
        status = Dispatch(ParseCommandLine(args));
    } catch (const UsageError& error) {
        PrintNote(error.what());
        WriteErr(HelpHint());
        return exit_code::kUsage;
    } catch (const std::exception& error) {
        PrintNote(error.what());
        status = exit_code::kFailure;
    }
    // Output may still be buffered when a command reports success. Flushing here lets a write that
    // fails late, say with ENOSPC on a full disk, turn that success into a failure; without it the
    // loss would go unnoticed.
    if (int errnoValue = FlushOut(); errnoValue != 0) {
        PrintError("standard output",
                   platform::InOutMessage(platform::InOutCodeFromErrno(errnoValue)));
        return exit_code::kFailure;
    }
    return status;
}

}  // namespace

}  // namespace cli

int main(int argc, char** argv) {
    // Comes first, so that signal handling is in place before a command creates any file.
    platform::SetUpProcessSignals();
    // File names in the program's spelling (UTF-8), also on Windows.
    const std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
    // These pointers borrow from the strings in `arguments`, which must stay unchanged and alive
    // until Run returns.
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    return cli::Run(std::span<const char* const>(pointers.data(), pointers.size()));
}
