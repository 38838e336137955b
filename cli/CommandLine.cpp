#include "cli/CommandLine.h"

#include <string_view>

#include "cli/UsageError.h"

namespace cli {

namespace {

namespace option {
inline constexpr std::string_view kEndOfOptions = "--";
inline constexpr std::string_view kHelpShort = "-h";
inline constexpr std::string_view kHelp = "--help";
inline constexpr std::string_view kVersion = "--version";
inline constexpr std::string_view kOutput = "-o";
inline constexpr std::string_view kUser = "--user";
inline constexpr std::string_view kUserId = "--user-id";
inline constexpr std::string_view kJPilot = "--jpilot";
}  // namespace option

struct CommandName {
    std::string_view name;
    Command command;
};

constexpr CommandName kCommands[] = {
    {"convert", Command::kConvert}, {"show", Command::kShow},   {"users", Command::kUsers},
    {"add", Command::kAdd},         {"queue", Command::kQueue}, {"remove", Command::kRemove},
};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Stores the value of an option that takes one, refusing a repeat or a missing value.
void TakeValue(std::span<const char* const> args, std::size_t& i, std::optional<std::string>& slot,
               std::string_view what) {
    std::string_view name = args[i];
    if (slot)
        throw UsageError("option " + std::string(name) + " given twice");
    if (i + 1 == args.size()) {
        throw UsageError("option " + std::string(name) + " needs " + std::string(what));
    }
    slot = args[++i];
}

// A user ID as Palm Desktop numbers its users: a decimal number from 0 to 65535.
std::uint16_t UserIdValue(const std::string& text) {
    constexpr unsigned long kMaxUserId = 0xFFFF;
    unsigned long value = 0;
    bool valid = !text.empty() && text.size() <= 5;
    for (char c : text) {
        valid = valid && c >= '0' && c <= '9';
        if (valid)
            value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (!valid || value > kMaxUserId)
        throw UsageError("option --user-id needs a number from 0 to 65535, not " + Quoted(text));
    return static_cast<std::uint16_t>(value);
}

Command CommandNamed(std::string_view name) {
    for (const CommandName& entry : kCommands) {
        if (entry.name == name)
            return entry.command;
    }
    throw UsageError("unknown command " + Quoted(name));
}

void CheckOperands(const CommandLine& line, std::string_view name) {
    std::size_t count = line.files.size();
    switch (line.command) {
        case Command::kConvert:
            if (count == 0)
                throw UsageError("convert needs at least one logo file");
            break;
        case Command::kShow:
        case Command::kAdd:
            if (count != 1)
                throw UsageError(std::string(name) + " takes exactly one logo file");
            break;
        case Command::kRemove:
            if (count != 1)
                throw UsageError("remove takes exactly one waiting file");
            break;
        case Command::kUsers:
        case Command::kQueue:
            if (count != 0)
                throw UsageError(std::string(name) + " takes no file");
            break;
        case Command::kHelp:
        case Command::kVersion:
            break;
    }
    if (line.outputFolder && line.command != Command::kConvert) {
        throw UsageError("option -o belongs to convert");
    }
    const bool takesTarget = line.command == Command::kAdd || line.command == Command::kQueue ||
                             line.command == Command::kRemove;
    if (line.userName && !takesTarget) {
        throw UsageError("option --user belongs to add, queue and remove");
    }
    if (line.userId && !takesTarget) {
        throw UsageError("option --user-id belongs to add, queue and remove");
    }
    if (line.jpilot && !takesTarget) {
        throw UsageError("option --jpilot belongs to add, queue and remove");
    }
    if (takesTarget) {
        const int targets =
            int(line.userName.has_value()) + int(line.userId.has_value()) + int(line.jpilot);
        if (targets == 0 && line.command != Command::kQueue)
            throw UsageError(std::string(name) + " needs --user NAME, --user-id ID or --jpilot");
        if (targets > 1) {
            throw UsageError(std::string(name) +
                             " takes one of --user NAME, --user-id ID and --jpilot");
        }
    }
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> args) {
    CommandLine line;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
        if (!isOption) {
            operands.emplace_back(arg);
        } else if (arg == option::kEndOfOptions) {
            optionsEnded = true;
        } else if (arg == option::kHelp || arg == option::kHelpShort) {
            line.command = Command::kHelp;
            return line;
        } else if (arg == option::kVersion) {
            line.command = Command::kVersion;
            return line;
        } else if (arg == option::kOutput) {
            TakeValue(args, i, line.outputFolder, "a folder");
        } else if (arg == option::kUser) {
            TakeValue(args, i, line.userName, "a user name");
        } else if (arg == option::kUserId) {
            std::optional<std::string> text;
            if (line.userId)
                throw UsageError("option --user-id given twice");
            TakeValue(args, i, text, "a user ID");
            line.userId = UserIdValue(*text);
        } else if (arg == option::kJPilot) {
            line.jpilot = true;
        } else {
            throw UsageError("unknown option " + Quoted(arg));
        }
    }
    if (operands.empty())
        throw UsageError("no command given");
    line.command = CommandNamed(operands.front());
    line.files.assign(operands.begin() + 1, operands.end());
    CheckOperands(line, operands.front());
    return line;
}

}  // namespace cli
