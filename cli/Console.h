// What the command-line program says: results on standard output (buffered, written once per
// command or per block), errors on standard error as "brivelink-cli: SUBJECT: message".
#pragma once

#include <string_view>

namespace cli {

inline constexpr std::string_view kProgramName = "brivelink-cli";

// The exit status of a run.
namespace exit_code {
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;  // a file, the user lookup or the queueing failed
inline constexpr int kUsage = 2;    // the command line or the environment was wrong
}  // namespace exit_code

// Appends text to standard output.
void WriteOut(std::string_view text);

// Flushes standard output; returns 0, or the errno value of the failure when anything written
// to it was lost.
int FlushOut();

// Text on standard error as it is.
void WriteErr(std::string_view text);

// "brivelink-cli: SUBJECT: message" on standard error. Both are host text, shown as the
// terminal shows names (HostForTerminal: its encoding, control characters escaped), so that a
// file or user name cannot move the cursor or clear the screen.
void PrintError(std::string_view subject, std::string_view message);

// "brivelink-cli: message" on standard error, shown as PrintError shows it.
void PrintNote(std::string_view message);

}  // namespace cli
