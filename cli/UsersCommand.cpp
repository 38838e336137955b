#include "cli/UsersCommand.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "cli/Console.h"
#include "cli/MessageLog.h"
#include "cli/PalmDesktop.h"
#include "cli/TerminalText.h"
#include "palmdesktop/JPilotQueue.h"
#include "palmdesktop/OfferedTargets.h"

namespace cli {

namespace {

// Column widths of the table; a name holds at most 31 characters.
namespace column {
inline constexpr std::size_t kIndex = 5;
inline constexpr std::size_t kId = 5;
inline constexpr std::size_t kName = 31;
}  // namespace column

inline constexpr std::string_view kLastUserMark = "* ";
inline constexpr std::string_view kNoMark = "  ";
inline constexpr std::string_view kGap = "  ";

void PadRight(std::string& line, const TerminalText& text, std::size_t width) {
    line += text.bytes;
    if (text.width < width)
        line.append(width - text.width, ' ');
}

void PadLeft(std::string& line, const TerminalText& text, std::size_t width) {
    if (text.width < width)
        line.append(width - text.width, ' ');
    line += text.bytes;
}

TerminalText Plain(std::string_view ascii) {
    return {std::string(ascii), ascii.size()};
}

std::string Row(std::string_view mark, const TerminalText& index, const TerminalText& id,
                const TerminalText& name, const TerminalText& folder) {
    std::string line(mark);
    PadLeft(line, index, column::kIndex);
    line += kGap;
    PadLeft(line, id, column::kId);
    line += kGap;
    PadRight(line, name, column::kName);
    line += kGap;
    line += folder.bytes;
    // No trailing blanks when the folder name is empty.
    line.erase(line.find_last_not_of(' ') + 1);
    line += '\n';
    return line;
}

// The Palm Desktop folder and its table of users. Names and paths are as Palm Desktop keeps
// them (Windows-1252), shown in the terminal's encoding with control characters escaped.
std::string PalmDesktopUsers(palmdesktop::TUserData& users) {
    std::string text = "Palm Desktop folder: " + AnsiForTerminal(users.GetPath()).bytes + '\n';
    int count = users.GetUserCount();
    if (count == 0)
        return text + "No Palm Desktop users.\n";
    text += Row(kNoMark, Plain("Index"), Plain("ID"), Plain("Name"), Plain("Folder"));
    for (int i = 0; i < count; ++i) {
        text +=
            Row(i == users.GetLastUserIndex() ? kLastUserMark : kNoMark, Plain(std::to_string(i)),
                Plain(std::to_string(users.GetUserID(i))), AnsiForTerminal(users.GetUserName(i)),
                AnsiForTerminal(users.GetUserDirectory(i)));
    }
    return text;
}

}  // namespace

int RunUsers() {
    MessageLog messages;
    std::unique_ptr<palmdesktop::InstallTargets> jpilot;
#ifndef _WIN32
    jpilot = palmdesktop::FindJPilotQueue();  // there is no J-Pilot on Windows
#endif
    const bool hasJPilot = jpilot != nullptr;
    try {
        // Palm Desktop's box says that it is not installed: J-Pilot is then offered alone,
        // as in the window.
        std::unique_ptr<PalmDesktop> desktop;
        const palmdesktop::OfferedTargets offered(std::move(jpilot), {}, [&] {
            desktop = std::make_unique<PalmDesktop>(messages);
            return messages.Empty() ? &desktop->Users() : nullptr;
        });
        if (const std::exception_ptr failure = offered.Failure())
            std::rethrow_exception(failure);
        if (!offered.Users() && !hasJPilot) {
            messages.PrintPending();
            return exit_code::kFailure;
        }
        messages.Take();
        std::string text;
        if (offered.Users())
            text = PalmDesktopUsers(*offered.Users());
        if (hasJPilot) {
            const palmdesktop::InstallTargets& targets = offered.List();
            text += "J-Pilot folder: " + HostForTerminal(targets.Where(targets.Count() - 1)).bytes +
                    '\n';
        }
        WriteOut(text);
        return exit_code::kSuccess;
    } catch (const std::exception& error) {
        PrintError(kUsersFileName, error.what());
        return exit_code::kFailure;
    }
}

}  // namespace cli
