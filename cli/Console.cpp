#include "cli/Console.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "cli/TerminalText.h"
#include "platform/Terminal.h"

namespace cli {

void WriteOut(std::string_view text) {
    platform::WriteToTerminal(platform::TerminalStream::kOutput, text);
}

int FlushOut() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    return errno != 0 ? errno : EIO;
}

void WriteErr(std::string_view text) {
    platform::WriteToTerminal(platform::TerminalStream::kError, text);
}

void PrintError(std::string_view subject, std::string_view message) {
    // One write per line, so lines of several processes sharing the terminal do not mix.
    const std::string shownSubject = HostForTerminal(subject).bytes;
    const std::string shownMessage = HostForTerminal(message).bytes;
    std::string line;
    line.reserve(kProgramName.size() + shownSubject.size() + shownMessage.size() + 5);
    line.append(kProgramName).append(": ").append(shownSubject).append(": ").append(shownMessage);
    line += '\n';
    platform::WriteToTerminal(platform::TerminalStream::kError, line);
}

void PrintNote(std::string_view message) {
    const std::string shown = HostForTerminal(message).bytes;
    std::string line;
    line.reserve(kProgramName.size() + shown.size() + 3);
    line.append(kProgramName).append(": ").append(shown);
    line += '\n';
    platform::WriteToTerminal(platform::TerminalStream::kError, line);
}

}  // namespace cli
