#include "cli/UsersCommand.h"

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "cli/Console.h"
#include "cli/MessageLog.h"
#include "cli/PalmDesktop.h"
#include "palmdesktop/JPilotQueue.h"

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

// Characters on screen of a UTF-8 text: its bytes that do not continue a sequence.
std::size_t ScreenWidth(std::string_view text) {
    std::size_t width = 0;
    for (unsigned char c : text)
        width += (c & 0xC0) != 0x80;
    return width;
}

void PadRight(std::string& line, std::string_view text, std::size_t width) {
    line += text;
    std::size_t used = ScreenWidth(text);
    if (used < width)
        line.append(width - used, ' ');
}

void PadLeft(std::string& line, std::string_view text, std::size_t width) {
    std::size_t used = ScreenWidth(text);
    if (used < width)
        line.append(width - used, ' ');
    line += text;
}

std::string Row(std::string_view mark, std::string_view index, std::string_view id,
                std::string_view name, std::string_view folder) {
    std::string line(mark);
    PadLeft(line, index, column::kIndex);
    line += kGap;
    PadLeft(line, id, column::kId);
    line += kGap;
    PadRight(line, name, column::kName);
    line += kGap;
    line += folder;
    // No trailing blanks when the folder name is empty.
    line.erase(line.find_last_not_of(' ') + 1);
    line += '\n';
    return line;
}

// The Palm Desktop folder and its table of users.
std::string PalmDesktopUsers(palmdesktop::TUserData& users) {
    std::string text = "Palm Desktop folder: " + users.GetPath() + '\n';
    int count = users.GetUserCount();
    if (count == 0)
        return text + "No Palm Desktop users.\n";
    text += Row(kNoMark, "Index", "ID", "Name", "Folder");
    for (int i = 0; i < count; ++i) {
        text += Row(i == users.GetLastUserIndex() ? kLastUserMark : kNoMark, std::to_string(i),
                    std::to_string(users.GetUserID(i)), users.GetUserName(i),
                    users.GetUserDirectory(i));
    }
    return text;
}

}  // namespace

int RunUsers() {
    MessageLog messages;
    std::optional<palmdesktop::JPilotPlaces> jpilot = palmdesktop::FindJPilot();
    try {
        PalmDesktop desktop(messages);
        std::string text;
        if (messages.Empty()) {
            text = PalmDesktopUsers(desktop.Users());
        } else if (jpilot) {
            // No Palm Desktop installation: J-Pilot alone is offered, as in the window.
            messages.Take();
        } else {
            messages.PrintPending();
            return exit_code::kFailure;
        }
        if (jpilot)
            text += "J-Pilot folder: " + jpilot->jpilotFolder + '\n';
        WriteOut(text);
        return exit_code::kSuccess;
    } catch (const std::exception& error) {
        PrintError(kUsersFileName, error.what());
        return exit_code::kFailure;
    }
}

}  // namespace cli
