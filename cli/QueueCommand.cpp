#include "cli/QueueCommand.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "cli/CommandError.h"
#include "cli/Console.h"
#include "cli/MessageLog.h"
#include "cli/PalmDesktop.h"
#include "cli/TerminalText.h"
#include "logo/LogoKind.h"
#include "logo/ReadLogo.h"
#include "palmdesktop/JPilotQueue.h"
#include "palmdesktop/OfferedTargets.h"
#include "platform/HostServices.h"

namespace cli {

namespace {

constexpr const char* kIndent = "  ";

// The install targets a command may look at, offered as the window offers them: Palm
// Desktop's users when its settings are there, then J-Pilot when its folder exists.
class Targets {
public:
    explicit Targets(MessageLog& messages) {
        std::unique_ptr<palmdesktop::InstallTargets> jpilot;
#ifndef _WIN32
        jpilot = palmdesktop::FindJPilotQueue();  // there is no J-Pilot on Windows
#endif
        offered_ = std::make_unique<palmdesktop::OfferedTargets>(
            std::move(jpilot), std::function<bool()>{}, [&]() -> palmdesktop::TUserData* {
                if (!palmdesktop::TUserData::Installed(*platform::MakeHostSettingsStore()))
                    return nullptr;
                desktop_ = std::make_unique<PalmDesktop>(messages);
                return &desktop_->Users();
            });
        if (const std::exception_ptr failure = offered_->Failure())
            std::rethrow_exception(failure);
    }

    palmdesktop::InstallTargets& List() {
        return offered_->List();
    }
    // J-Pilot's index in List(), or -1 when J-Pilot is not offered.
    int JPilotIndex() const {
        return offered_->HasJPilot() ? offered_->List().Count() - 1 : -1;
    }

    // The index in List() of the chosen target. Throws CommandError naming why none is.
    int Index(const TargetChoice& choice) {
        if (choice.jpilot) {
            if (!offered_->HasJPilot()) {
                throw CommandError(
                    "no J-Pilot folder: neither $JPILOT_HOME/.jpilot nor ~/.jpilot exists");
            }
            return JPilotIndex();
        }
        if (!offered_->Users())
            throw CommandError("no Palm Desktop installation was found");
        return ChooseUser(*offered_->Users(), choice.user);
    }

private:
    std::unique_ptr<PalmDesktop> desktop_;  // before offered_, which refers to its users
    std::unique_ptr<palmdesktop::OfferedTargets> offered_;
};

// " (database telia)" for a logo database, nothing for any other file.
std::string DatabaseNote(const palmdesktop::WaitingFile& file) {
    if (!file.present || logo::KindByExtension(file.path) != logo::LogoKind::kDatabase)
        return "";
    try {
        const logo::ReadResult result = logo::ReadLogoFile(logo::LogoKind::kDatabase, file.path);
        if (const auto* read = std::get_if<logo::Logo>(&result))
            return " (database " + AnsiForTerminal(read->database->name).bytes + ")";
    } catch (const std::exception&) {
        // A file that cannot be read is listed by its name alone.
    }
    return "";
}

std::string FlagText(const std::optional<bool>& raised) {
    if (!raised)
        return ", install flag not set";
    return *raised ? ", install flag raised" : ", install flag 0";
}

// One target's block: a heading line, then a line per waiting file.
std::string TargetBlock(palmdesktop::InstallTargets& targets, int index, bool jpilot) {
    const palmdesktop::QueueContents contents = targets.Waiting(index);
    std::string text = HostForTerminal(targets.Name(index)).bytes;
    if (jpilot) {
        text += ", " + HostForTerminal(targets.Where(index)).bytes + "/jpilot.install";
    } else {
        text += ", " + HostForTerminal(targets.Where(index)).bytes + FlagText(contents.flagRaised);
    }
    text += ":\n";
    if (contents.files.empty())
        text += std::string(kIndent) + "nothing waits\n";
    for (const palmdesktop::WaitingFile& file : contents.files) {
        text += kIndent + HostForTerminal(file.name).bytes + DatabaseNote(file);
        if (!file.present)
            text += " (missing)";
        text += '\n';
    }
    return text;
}

}  // namespace

int RunQueue(const TargetChoice& choice) {
    MessageLog messages;
    try {
        Targets targets(messages);
        if (messages.PrintPending())
            return exit_code::kFailure;
        palmdesktop::InstallTargets& list = targets.List();
        const int jpilotIndex = targets.JPilotIndex();
        if (!choice.Everything()) {
            int index = 0;
            try {
                index = targets.Index(choice);
            } catch (const CommandError& error) {
                PrintError(choice.jpilot ? "J-Pilot" : choice.user.Subject(), error.what());
                return exit_code::kFailure;
            }
            WriteOut(TargetBlock(list, index, index == jpilotIndex));
            return exit_code::kSuccess;
        }
        if (list.Count() == 0) {
            PrintError("queue", "no Palm Desktop installation and no J-Pilot folder was found");
            return exit_code::kFailure;
        }
        std::string text;
        for (int index = 0; index < list.Count(); ++index)
            text += TargetBlock(list, index, index == jpilotIndex);
        WriteOut(text);
        return exit_code::kSuccess;
    } catch (const std::exception& error) {
        PrintError("queue", error.what());
        return exit_code::kFailure;
    }
}

int RunRemove(const std::vector<std::string>& files, const TargetChoice& choice) {
    MessageLog messages;
    std::optional<Targets> targets;
    int index = 0;
    try {
        targets.emplace(messages);
        if (messages.PrintPending())
            return exit_code::kFailure;
        try {
            index = targets->Index(choice);
        } catch (const CommandError& error) {
            PrintError(choice.jpilot ? "J-Pilot" : choice.user.Subject(), error.what());
            return exit_code::kFailure;
        }
    } catch (const std::exception& error) {
        PrintError(files.front(), error.what());
        return exit_code::kFailure;
    }
    int status = exit_code::kSuccess;
    for (const std::string& file : files) {
        try {
            targets->List().Remove(index, file);
            WriteOut(HostForTerminal(file).bytes + " no longer waits for " +
                     HostForTerminal(targets->List().Name(index)).bytes + "\n");
        } catch (const std::exception& error) {
            PrintError(file, error.what());
            status = exit_code::kFailure;
        }
    }
    return status;
}

}  // namespace cli
