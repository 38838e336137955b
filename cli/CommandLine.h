// The command line of brivelink-cli:
//   convert FILE... [-o DIR] [--to FORMAT] | show FILE | users
//   | add FILE... (--user NAME | --user-id ID | --jpilot)
//   | queue [--user NAME | --user-id ID | --jpilot]
//   | remove FILE... (--user NAME | --user-id ID | --jpilot)
//   | send FILE... [--port N] [--timeout SECONDS] | --help | --version
// show, convert, add and send also take --network MCC-MNC, --threshold N|auto, --dither,
// --invert, --shift DX,DY and --text TEXT. Options may stand anywhere after the program name; "--"
// ends them, so that a file name may begin with "-".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/LogoOptions.h"
#include "logo/LogoWriters.h"

namespace cli {

enum class Command { kHelp, kVersion, kConvert, kShow, kUsers, kAdd, kQueue, kRemove, kSend };

struct CommandLine {
    Command command = Command::kHelp;
    std::vector<std::string> files;
    std::optional<std::string> outputFolder;         // convert -o DIR
    std::optional<logo::OutputFormat> outputFormat;  // convert --to FORMAT (default pdb)
    LogoOptions logoOptions;                         // show, convert, add, send
    bool fitGiven = false;                           // --threshold, --dither or --invert given
    std::optional<std::string> userName;             // add, queue, remove --user NAME
    std::optional<std::uint16_t> userId;             // add, queue, remove --user-id ID
    bool jpilot = false;                             // add, queue, remove --jpilot
    std::optional<std::uint16_t> port;               // send --port N
    std::optional<std::uint32_t> timeoutSeconds;     // send --timeout SECONDS
};

// Parses the arguments behind the program name. Throws UsageError, naming what is wrong.
CommandLine ParseCommandLine(std::span<const char* const> args);

}  // namespace cli
