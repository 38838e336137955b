// Names and paths from Palm Desktop and the host as the terminal shows them: in the
// terminal's encoding, with control characters escaped as \xNN and the controls of the text's
// direction as \uNNNN, so that a name in users.dat or a folder's name cannot move the cursor,
// clear the screen, retitle the window or show the rest of its line reversed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

struct TerminalText {
    std::string bytes;      // what to write
    std::size_t width = 0;  // the characters it shows
};

// Palm Desktop's own text: Windows-1252.
TerminalText AnsiForTerminal(std::string_view ansi);

// The host's text (HostText.h): UTF-8, or the ANSI code page on Windows.
TerminalText HostForTerminal(std::string_view host);

}  // namespace cli
