#include "cli/AddCommand.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "cli/CommandError.h"
#include "cli/Console.h"
#include "cli/LogoFile.h"
#include "cli/MessageLog.h"
#include "cli/PalmDesktop.h"
#include "cli/TerminalText.h"
#include "logo/Logo.h"
#include "palmdesktop/AddToPalm.h"
#include "palmdesktop/JPilotQueue.h"
#include "palmdesktop/PalmDesktopUsers.h"

namespace cli {

namespace {

// Add to Palm's one step (palmdesktop::AddToPalm) for the target. Throws what the writing or
// the queueing raised, and CommandError when the target did not take the database.
palmdesktop::AddOutcome WriteAndQueue(const std::string& file, const logo::Logo& logo,
                                      palmdesktop::InstallTargets& targets, int index,
                                      std::chrono::system_clock::time_point when,
                                      MessageLog& messages) {
    palmdesktop::AddOutcome outcome =
        palmdesktop::AddToPalm(targets, index, logo, LogoFileName(file), when);
    messages.PrintPending();
    if (!outcome.queued) {
        // The flag could not be raised after the file was written: the file was taken back.
        const std::string takenBack =
            outcome.takenBack.empty()
                ? std::string()
                : ": the install flag could not be raised; " + outcome.takenBack;
        throw CommandError("could not queue " + outcome.databaseName + " for " +
                           targets.Name(index) + " in " + outcome.installFolder + takenBack);
    }
    return outcome;
}

}  // namespace

int RunAdd(const std::string& file, const UserChoice& choice, const LogoOptions& options,
           std::chrono::system_clock::time_point when) {
    MessageLog messages;
    logo::Logo logo;
    try {
        logo = LoadLogo(file, options);
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }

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
    int index = 0;
    try {
        index = ChooseUser(users, choice);
    } catch (const CommandError& error) {
        PrintError(choice.Subject(), error.what());
        return exit_code::kFailure;
    }

    try {
        palmdesktop::PalmDesktopUsers targets(users);
        const palmdesktop::AddOutcome outcome =
            WriteAndQueue(file, logo, targets, index, when, messages);
        // HotSync Manager reads names in the ANSI code page only: say what the copy is called.
        if (outcome.queuedName != outcome.databaseName) {
            PrintNote(HostForTerminal(outcome.databaseName).bytes + " queued as " +
                      HostForTerminal(outcome.queuedName).bytes +
                      ", a name HotSync Manager can open");
        }
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }
    return exit_code::kSuccess;
}

int RunAddForJPilot(const std::string& file, const LogoOptions& options,
                    [[maybe_unused]] std::chrono::system_clock::time_point when) {
    MessageLog messages;
    logo::Logo logo;
    try {
        logo = LoadLogo(file, options);
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }

#ifndef _WIN32
    if (std::unique_ptr<palmdesktop::JPilotQueue> queue = palmdesktop::FindJPilotQueue()) {
        try {
            palmdesktop::AddOutcome outcome = WriteAndQueue(file, logo, *queue, 0, when, messages);
            WriteOut(HostForTerminal(outcome.installFolder + "/" + outcome.queuedName +
                                     " queued in " + queue->InstallListPath())
                         .bytes +
                     "\n");
        } catch (const palmdesktop::QueueFileError& error) {
            PrintError(error.Path(), error.what());  // J-Pilot's file or folder at fault
            return exit_code::kFailure;
        } catch (const std::exception& error) {
            PrintError(file, error.what());
            return exit_code::kFailure;
        }
        return exit_code::kSuccess;
    }
#endif
    // No J-Pilot folder; on Windows, where there is no J-Pilot, never one.
    PrintError("J-Pilot", "no J-Pilot folder: neither $JPILOT_HOME/.jpilot nor ~/.jpilot exists");
    return exit_code::kFailure;
}

}  // namespace cli
