#include "cli/AddCommand.h"

#include <exception>
#include <memory>
#include <optional>

#include "cli/CommandError.h"
#include "cli/Console.h"
#include "cli/LogoFile.h"
#include "cli/MessageLog.h"
#include "cli/PalmDesktop.h"
#include "cli/TerminalText.h"
#include "logo/Logo.h"
#include "palmdesktop/AddToPalm.h"
#include "palmdesktop/JPilotQueue.h"
#include "palmdesktop/NotQueued.h"
#include "palmdesktop/PalmDesktopUsers.h"

namespace cli {

namespace {

// The logos of the command line that could be read, each with the file it came from.
struct LoadedLogos {
    std::vector<std::string> files;
    std::vector<logo::Logo> logos;
    bool allRead = true;

    std::vector<palmdesktop::LogoToAdd> ToAdd() const {
        std::vector<palmdesktop::LogoToAdd> toAdd;
        toAdd.reserve(logos.size());
        for (std::size_t i = 0; i < logos.size(); ++i)
            toAdd.push_back({logos[i], LogoFileName(files[i])});
        return toAdd;
    }
};

// Reads every file; one that cannot be read is reported and left out.
LoadedLogos LoadAll(const std::vector<std::string>& files, const LogoOptions& options) {
    LoadedLogos loaded;
    loaded.files.reserve(files.size());
    loaded.logos.reserve(files.size());
    for (const std::string& file : files) {
        try {
            loaded.logos.push_back(LoadLogo(file, options));
            loaded.files.push_back(file);
        } catch (const std::exception& error) {
            PrintError(file, error.what());
            loaded.allRead = false;
        }
    }
    return loaded;
}

// Refuses a batch in which two logos would make one database, as convert refuses them, naming
// each later logo; true when it was refused.
bool RefusedForSameDatabase(const LoadedLogos& loaded,
                            const std::vector<palmdesktop::LogoToAdd>& toAdd) {
    const std::vector<palmdesktop::SameDatabase> same = palmdesktop::FindSameDatabases(toAdd);
    for (const palmdesktop::SameDatabase& pair : same) {
        PrintError(
            loaded.files[pair.later],
            palmdesktop::SameDatabaseText(
                palmdesktop::DatabaseNameOf(toAdd[pair.later].logo, toAdd[pair.later].logoFileName),
                loaded.files[pair.earlier]));
    }
    return !same.empty();
}

// Queues the batch for the target and reports each logo that failed; `queued` is told of each
// one that went. Returns whether all went.
template <typename OnQueued>
bool QueueAll(const LoadedLogos& loaded, const std::vector<palmdesktop::LogoToAdd>& toAdd,
              palmdesktop::InstallTargets& targets, int index,
              std::chrono::system_clock::time_point when, MessageLog& messages, OnQueued queued) {
    const std::vector<palmdesktop::BatchAddOutcome> outcomes =
        palmdesktop::AddAllToPalm(targets, index, toAdd, when);
    messages.PrintPending();
    bool allQueued = true;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const palmdesktop::AddOutcome& outcome = outcomes[i].outcome;
        const std::string& file = loaded.files[i];
        if (outcomes[i].failure) {
            allQueued = false;
            try {
                std::rethrow_exception(outcomes[i].failure);
            } catch (const palmdesktop::QueueFileError& error) {
                PrintError(error.Path(), error.what());  // J-Pilot's file or folder at fault
            } catch (const std::exception& error) {
                PrintError(file, error.what());
            }
        } else if (!outcome.queued) {
            allQueued = false;  // a target that cannot tell why
            PrintError(file, palmdesktop::NotQueuedText(outcome.databaseName, targets.Name(index),
                                                        outcome.installFolder));
        } else {
            queued(outcome);
        }
    }
    return allQueued;
}

}  // namespace

int RunAdd(const std::vector<std::string>& files, const UserChoice& choice,
           const LogoOptions& options, std::chrono::system_clock::time_point when) {
    MessageLog messages;
    const LoadedLogos loaded = LoadAll(files, options);
    if (loaded.logos.empty())
        return exit_code::kFailure;
    const std::vector<palmdesktop::LogoToAdd> toAdd = loaded.ToAdd();
    if (RefusedForSameDatabase(loaded, toAdd))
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
    int index = 0;
    try {
        index = ChooseUser(users, choice);
    } catch (const CommandError& error) {
        PrintError(choice.Subject(), error.what());
        return exit_code::kFailure;
    }

    palmdesktop::PalmDesktopUsers targets(users);
    const bool allQueued = QueueAll(
        loaded, toAdd, targets, index, when, messages, [](const palmdesktop::AddOutcome& outcome) {
            // HotSync Manager reads names in the ANSI code page only: say what the copy is
            // called.
            if (outcome.queuedName != outcome.databaseName) {
                PrintNote(HostForTerminal(outcome.databaseName).bytes + " queued as " +
                          HostForTerminal(outcome.queuedName).bytes +
                          ", a name HotSync Manager can open");
            }
        });
    return loaded.allRead && allQueued ? exit_code::kSuccess : exit_code::kFailure;
}

int RunAddForJPilot(const std::vector<std::string>& files, const LogoOptions& options,
                    [[maybe_unused]] std::chrono::system_clock::time_point when) {
    MessageLog messages;
    const LoadedLogos loaded = LoadAll(files, options);
    if (loaded.logos.empty())
        return exit_code::kFailure;
    const std::vector<palmdesktop::LogoToAdd> toAdd = loaded.ToAdd();
    if (RefusedForSameDatabase(loaded, toAdd))
        return exit_code::kFailure;

#ifndef _WIN32
    if (std::unique_ptr<palmdesktop::JPilotQueue> queue = palmdesktop::FindJPilotQueue()) {
        const bool allQueued = QueueAll(
            loaded, toAdd, *queue, 0, when, messages, [&](const palmdesktop::AddOutcome& outcome) {
                WriteOut(HostForTerminal(outcome.installFolder + "/" + outcome.queuedName +
                                         " queued in " + queue->InstallListPath())
                             .bytes +
                         "\n");
            });
        return loaded.allRead && allQueued ? exit_code::kSuccess : exit_code::kFailure;
    }
#endif
    // No J-Pilot folder; on Windows, where there is no J-Pilot, never one.
    PrintError("J-Pilot", "no J-Pilot folder: neither $JPILOT_HOME/.jpilot nor ~/.jpilot exists");
    return exit_code::kFailure;
}

}  // namespace cli
