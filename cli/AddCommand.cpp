#include "cli/AddCommand.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "cli/CommandError.h"
#include "cli/Console.h"
#include "cli/LogoFile.h"
#include "cli/MessageLog.h"
#include "cli/PalmDesktop.h"
#include "logo/LogoReader.h"
#include "logo/Picture.h"
#include "palmdesktop/AddToPalm.h"
#include "palmdesktop/JPilotQueue.h"
#include "palmdesktop/PalmDesktopUsers.h"

namespace cli {

namespace {

inline constexpr int kNoUser = -1;

// The index of the user of exactly this name (case and all), or kNoUser.
int FindUser(const palmdesktop::TUserData& users, const std::string& name) {
    for (int i = 0; i < users.GetUserCount(); ++i) {
        if (users.GetUserName(i) == name)
            return i;
    }
    return kNoUser;
}

// Reads the logo; on failure prints the error and answers false.
bool LoadOrReport(logo::LogoReader& reader, MessageLog& messages, const std::string& file) {
    try {
        LoadLogo(reader, messages, file);
        return true;
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return false;
    }
}

// Queues the logo's database for the target through the one Add to Palm step. Throws what
// the writing or the queueing raised, and CommandError when the target did not take it.
palmdesktop::AddOutcome Queue(const std::string& file, const logo::LogoReader& reader,
                              palmdesktop::InstallTargets& targets, int index,
                              std::chrono::system_clock::time_point when, MessageLog& messages) {
    palmdesktop::AddOutcome outcome = palmdesktop::AddToPalm(
        targets, index, reader.Kind(), reader.Buffers(), LogoFileName(file), when);
    messages.PrintPending();
    if (!outcome.queued) {
        throw CommandError("could not queue " + outcome.databaseName + " for " +
                           targets.Name(index) + " in " + outcome.installFolder);
    }
    return outcome;
}

}  // namespace

int RunAdd(const std::string& file, const std::string& userName,
           std::chrono::system_clock::time_point when) {
    MessageLog messages;
    logo::Picture preview;
    logo::LogoReader reader(preview, messages, [](bool) {});
    if (!LoadOrReport(reader, messages, file))
        return exit_code::kFailure;

    std::unique_ptr<PalmDesktop> desktop;
    try {
        desktop = std::make_unique<PalmDesktop>(messages);
    } catch (const std::exception& error) {
        PrintError(kUsersFileName, error.what());
        return exit_code::kFailure;
    }
    // A box here means no Palm Desktop installation was found.
    if (messages.PrintPending())
        return exit_code::kFailure;
    palmdesktop::TUserData& users = desktop->Users();
    int index = FindUser(users, userName);
    if (index == kNoUser) {
        PrintError(userName, "no Palm Desktop user has this name (see '" +
                                 std::string(kProgramName) + " users')");
        return exit_code::kFailure;
    }

    try {
        palmdesktop::PalmDesktopUsers targets(users);
        Queue(file, reader, targets, index, when, messages);
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }
    return exit_code::kSuccess;
}

int RunAddForJPilot(const std::string& file, std::chrono::system_clock::time_point when) {
    MessageLog messages;
    logo::Picture preview;
    logo::LogoReader reader(preview, messages, [](bool) {});
    if (!LoadOrReport(reader, messages, file))
        return exit_code::kFailure;

    std::optional<palmdesktop::JPilotPlaces> places = palmdesktop::FindJPilot();
    if (!places) {
        PrintError("J-Pilot",
                   "no J-Pilot folder: neither $JPILOT_HOME/.jpilot nor ~/.jpilot exists");
        return exit_code::kFailure;
    }
    try {
        palmdesktop::JPilotQueue queue(*places);
        palmdesktop::AddOutcome outcome = Queue(file, reader, queue, 0, when, messages);
        WriteOut(outcome.installFolder + "/" + outcome.queuedName + " queued in " +
                 queue.InstallListPath() + "\n");
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }
    return exit_code::kSuccess;
}

}  // namespace cli
