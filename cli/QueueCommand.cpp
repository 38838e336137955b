#include "cli/QueueCommand.h"

#include <exception>
#include <memory>
#include <optional>
#include <variant>

#include "cli/CommandError.h"
#include "cli/Console.h"
#include "cli/MessageLog.h"
#include "cli/PalmDesktop.h"
#include "cli/TerminalText.h"
#include "logo/LogoKind.h"
#include "logo/ReadLogo.h"
#include "palmdesktop/InstallTargetList.h"
#include "palmdesktop/JPilotQueue.h"
#include "palmdesktop/PalmDesktopUsers.h"
#include "platform/HostServices.h"

namespace cli {

namespace {

constexpr const char* kIndent = "  ";

// The install targets a command may look at, found as the window finds them: Palm Desktop's
// users when its settings are there, then J-Pilot when its folder exists.
class Targets {
public:
    explicit Targets(MessageLog& messages) {
        const bool palmDesktop =
            palmdesktop::TUserData::Installed(*platform::MakeHostSettingsStore());
        if (palmDesktop) {
            desktop_ = std::make_unique<PalmDesktop>(messages);
            users_ = std::make_unique<palmdesktop::PalmDesktopUsers>(desktop_->Users());
            list_.Add(*users_);
        }
        if (std::optional<palmdesktop::JPilotPlaces> places = palmdesktop::FindJPilot()) {
            jpilot_ = std::make_unique<palmdesktop::JPilotQueue>(*places);
            list_.Add(*jpilot_);
        }
    }

    palmdesktop::InstallTargets& List() { return list_; }
    palmdesktop::JPilotQueue* JPilot() { return jpilot_.get(); }

    // The index in List() of the chosen target. Throws CommandError naming why none is.
    int Index(const TargetChoice& choice) {
        if (choice.jpilot) {
            if (!jpilot_) {
                throw CommandError(
                    "no J-Pilot folder: neither $JPILOT_HOME/.jpilot nor ~/.jpilot exists");
            }
            return users_ ? users_->Count() : 0;
        }
        if (!desktop_)
            throw CommandError("no Palm Desktop installation was found");
        return ChooseUser(desktop_->Users(), choice.user);
    }

private:
    std::unique_ptr<PalmDesktop> desktop_;
    std::unique_ptr<palmdesktop::PalmDesktopUsers> users_;
    std::unique_ptr<palmdesktop::JPilotQueue> jpilot_;
    palmdesktop::InstallTargetList list_;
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
        const int jpilotIndex = targets.JPilot() ? list.Count() - 1 : -1;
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

int RunRemove(const std::string& file, const TargetChoice& choice) {
    MessageLog messages;
    try {
        Targets targets(messages);
        if (messages.PrintPending())
            return exit_code::kFailure;
        int index = 0;
        try {
            index = targets.Index(choice);
        } catch (const CommandError& error) {
            PrintError(choice.jpilot ? "J-Pilot" : choice.user.Subject(), error.what());
            return exit_code::kFailure;
        }
        targets.List().Remove(index, file);
        WriteOut(HostForTerminal(file).bytes + " no longer waits for " +
                 HostForTerminal(targets.List().Name(index)).bytes + "\n");
        return exit_code::kSuccess;
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }
}

}  // namespace cli
