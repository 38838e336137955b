// brivelink-cli: the logo conversion and the HotSync queueing of Brivelink without its window.
// Data flow per logo: file -> ReadLogoFile (Logo) -> its database's bytes, built in memory
// (EncodeLogoDatabase) -> (convert) a file beside the logo, or (add) an install target, which
// writes them where they wait: a Palm Desktop user's install folder (TUserData::InstallFile),
// or J-Pilot's queue folder and install list.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/AddCommand.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ConvertCommand.h"
#include "cli/Help.h"
#include "cli/QueueCommand.h"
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

std::chrono::system_clock::time_point RunTime() {
    std::optional<std::string> value = platform::EnvironmentSetting(std::string(kSourceDateEpoch));
    return ConversionTime(value ? value->c_str() : nullptr);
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
            return RunConvert(line.files, line.outputFolder,
                              line.outputFormat.value_or(logo::OutputFormat::kDatabase),
                              line.logoOptions, RunTime());
        case Command::kShow:
            return RunShow(line.files.front(), line.logoOptions);
        case Command::kUsers:
            return RunUsers();
        case Command::kAdd:
            if (line.jpilot)
                return RunAddForJPilot(line.files, line.logoOptions, RunTime());
            return RunAdd(line.files, UserChoice{line.userName, line.userId}, line.logoOptions,
                          RunTime());
        case Command::kQueue:
            return RunQueue({UserChoice{line.userName, line.userId}, line.jpilot});
        case Command::kRemove:
            return RunRemove(line.files, {UserChoice{line.userName, line.userId}, line.jpilot});
    }
    return exit_code::kUsage;
}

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
    platform::SetUpProcessSignals();
    // File names in the program's spelling (UTF-8), also on Windows.
    const std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    return cli::Run(std::span<const char* const>(pointers.data(), pointers.size()));
}
