#include "cli/Console.h"

#include <cerrno>
#include <cstdio>
#include <string>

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
    std::string line;
    line.reserve(kProgramName.size() + subject.size() + message.size() + 5);
    line.append(kProgramName).append(": ").append(subject).append(": ").append(message);
    line += '\n';
    platform::WriteToTerminal(platform::TerminalStream::kError, line);
}

void PrintNote(std::string_view message) {
    std::string line;
    line.reserve(kProgramName.size() + message.size() + 3);
    line.append(kProgramName).append(": ").append(message);
    line += '\n';
    platform::WriteToTerminal(platform::TerminalStream::kError, line);
}

}  // namespace cli
