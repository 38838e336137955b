// Names and paths from Palm Desktop (Windows-1252) as the terminal shows them: in the
// terminal's encoding, with control characters escaped as \xNN, so that a name in users.dat
// cannot move the cursor, clear the screen or retitle the window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

struct TerminalText {
    std::string bytes;       // what to write
    std::size_t width = 0;   // the characters it shows
};

TerminalText ForTerminal(std::string_view ansi);

}  // namespace cli
