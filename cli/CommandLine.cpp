#include "cli/CommandLine.h"

#include <optional>
#include <string>
#include <string_view>

#include "cli/UsageError.h"
#include "logo/PixelFont.h"
#include "logo/PixelGlyphs.h"
#include "palmdesktop/JPilotQueue.h"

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
inline constexpr std::string_view kTo = "--to";
inline constexpr std::string_view kNetwork = "--network";
inline constexpr std::string_view kThreshold = "--threshold";
inline constexpr std::string_view kDither = "--dither";
inline constexpr std::string_view kInvert = "--invert";
inline constexpr std::string_view kShift = "--shift";
inline constexpr std::string_view kText = "--text";
inline constexpr std::string_view kPort = "--port";
inline constexpr std::string_view kTimeout = "--timeout";
}  // namespace option

struct CommandName {
    std::string_view name;
    Command command;
};

constexpr CommandName kCommands[] = {
    {"convert", Command::kConvert}, {"show", Command::kShow},   {"users", Command::kUsers},
    {"add", Command::kAdd},         {"queue", Command::kQueue}, {"remove", Command::kRemove},
    {"send", Command::kSend},
};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Stores the value of an option that takes one, refusing a repeat or a missing value.
void TakeValue(std::span<const char* const> args, std::size_t& i, std::optional<std::string>& slot,
               std::string_view what) {
    // The name is taken before i moves on. Since i is the caller's loop index, advancing it keeps
    // the value from being read again as an argument. The next argument is taken as it stands,
    // even with a leading dash: "-o --to" makes "--to" the folder.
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
    // Five digits hold 65535 and keep the sum at 99999 or less, so it cannot overflow. The range
    // still needs its own test: "65536" passes here and is refused below. "000001" is refused for
    // its length.
    bool valid = !text.empty() && text.size() <= 5;
    for (char c : text) {
        // Once false, valid stays false, so digits after a bad character add nothing.
        valid = valid && c >= '0' && c <= '9';
        if (valid)
            value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (!valid || value > kMaxUserId)
        throw UsageError("option --user-id needs a number from 0 to 65535, not " + Quoted(text));
    return static_cast<std::uint16_t>(value);
}

// "pdb|ngg|nol|..." from the format table.
std::string FormatNames() {
    std::string names;
    for (const logo::OutputEntry& entry : logo::OutputFormats())
        names += (names.empty() ? "" : "|") + std::string(entry.name);
    return names;
}

logo::OutputFormat OutputFormatValue(const std::string& text) {
    if (auto entry = logo::OutputFormatNamed(text))
        return entry->format;
    throw UsageError("option --to needs one of " + FormatNames() + ", not " + Quoted(text));
}

// A decimal number of one to `digits` digits; nothing for anything else.
std::optional<unsigned> Decimal(std::string_view text, std::size_t digits) {
    // The limit on digits also guards against overflow, so callers must keep it small; they pass 3
    // and 5. Signs and spaces are refused, leading zeros are accepted: "007" gives 7.
    if (text.empty() || text.size() > digits)
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

// MCC-MNC, as "244-91". The codes must fit an operator logo: the MCC has three digits and the
// database keeps the MNC in one byte, so "310-260" is refused here, before anything is read or
// written.
network::NetworkCode NetworkValue(const std::string& text) {
    constexpr unsigned kLargestMcc = 999;
    constexpr unsigned kLargestMnc = 255;
    // Longer than either limit needs, so that a number slightly too large still parses and gets
    // the message that names its limit: "310-260" reads as 310 and 260 and fails as an MNC above
    // 255, not as bad form.
    constexpr std::size_t kLongestNumber = 5;
    const std::size_t dash = text.find('-');
    // Without a dash both halves stay empty. The test matters for the MNC too: npos + 1 wraps to
    // 0, and the whole text would be read as the number. The first dash splits, so "244-9-1"
    // leaves "9-1", which Decimal refuses.
    const std::optional<unsigned> mcc =
        dash == std::string::npos ? std::nullopt : Decimal(text.substr(0, dash), kLongestNumber);
    const std::optional<unsigned> mnc =
        dash == std::string::npos ? std::nullopt : Decimal(text.substr(dash + 1), kLongestNumber);
    if (!mcc || !mnc)
        throw UsageError("option --network needs MCC-MNC, such as 244-91, not " + Quoted(text));
    if (*mcc > kLargestMcc)
        throw UsageError("option --network: MCC " + std::to_string(*mcc) + " is above " +
                         std::to_string(kLargestMcc));
    if (*mnc > kLargestMnc)
        throw UsageError("option --network: MNC " + std::to_string(*mnc) + " is above " +
                         std::to_string(kLargestMnc) + ", the largest an operator logo can carry");
    return {*mcc, *mnc};
}

// A threshold from 0 to 256 (grey levels below it are black), or "auto" for Otsu's.
std::optional<int> ThresholdValue(const std::string& text) {
    constexpr unsigned kLargestThreshold = 256;
    // The empty result means "auto", not a failure, so the caller cannot tell from it whether the
    // option was given and keeps separate flags.
    if (text == "auto")
        return std::nullopt;
    // Three digits reach 999, so the upper limit is still tested.
    const std::optional<unsigned> value = Decimal(text, 3);
    if (!value || *value > kLargestThreshold)
        throw UsageError("option --threshold needs a number from 0 to 256 or 'auto', not " +
                         Quoted(text));
    return static_cast<int>(*value);
}

// A whole number with an optional sign, of at most `digits` digits; nothing for anything else.
std::optional<int> SignedDecimal(std::string_view text, std::size_t digits) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    const std::optional<unsigned> value = Decimal(text, digits);
    if (!value)
        return std::nullopt;
    return negative ? -static_cast<int>(*value) : static_cast<int>(*value);
}

// DX,DY, as "2,-1": how far the picture moves right and down. A move of the whole width or
// height would leave nothing, so each stays inside the picture.
logo::Point ShiftValue(const std::string& text) {
    constexpr int kLargestDx = logo::kWidth - 1;
    constexpr int kLargestDy = logo::kHeight - 1;
    constexpr std::size_t kLongestNumber = 3;
    const std::size_t comma = text.find(',');
    const std::optional<int> dx = comma == std::string::npos
                                      ? std::nullopt
                                      : SignedDecimal(text.substr(0, comma), kLongestNumber);
    const std::optional<int> dy = comma == std::string::npos
                                      ? std::nullopt
                                      : SignedDecimal(text.substr(comma + 1), kLongestNumber);
    if (!dx || !dy)
        throw UsageError("option --shift needs DX,DY, such as 2,-1, not " + Quoted(text));
    if (*dx < -kLargestDx || *dx > kLargestDx)
        throw UsageError("option --shift: DX " + std::to_string(*dx) + " is not within -" +
                         std::to_string(kLargestDx) + ".." + std::to_string(kLargestDx));
    if (*dy < -kLargestDy || *dy > kLargestDy)
        throw UsageError("option --shift: DY " + std::to_string(*dy) + " is not within -" +
                         std::to_string(kLargestDy) + ".." + std::to_string(kLargestDy));
    return {*dx, *dy};
}

// A text that fits across the logo: cut off, it would no longer say what it says.
std::string TextValue(const std::string& text) {
    const int width = logo::TextWidth(text);
    if (width > logo::kWidth) {
        constexpr int kLongestText =
            (logo::kWidth + logo::kLetterSpacing) / (logo::kGlyphWidth + logo::kLetterSpacing);
        throw UsageError("option --text: " + Quoted(text) + " is " + std::to_string(width) +
                         " pixels wide, and the logo " + std::to_string(logo::kWidth) + " (" +
                         std::to_string(kLongestText) + " characters at most)");
    }
    return text;
}

// A TCP port: 0 to 65535, 0 for one the system picks.
std::uint16_t PortValue(const std::string& text) {
    constexpr unsigned kLargestPort = 65535;
    const std::optional<unsigned> value = Decimal(text, 5);
    if (!value || *value > kLargestPort)
        throw UsageError("option --port needs a number from 0 to 65535, not " + Quoted(text));
    return static_cast<std::uint16_t>(*value);
}

// How long to wait for a handheld: 1 second to a day.
std::uint32_t TimeoutValue(const std::string& text) {
    constexpr unsigned kLongestTimeout = 86400;
    const std::optional<unsigned> value = Decimal(text, 5);
    if (!value || *value == 0 || *value > kLongestTimeout)
        throw UsageError("option --timeout needs a number of seconds from 1 to 86400, not " +
                         Quoted(text));
    return *value;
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
            if (count != 1)
                throw UsageError(std::string(name) + " takes exactly one logo file");
            break;
        case Command::kAdd:
            if (count == 0)
                throw UsageError("add needs at least one logo file");
            break;
        case Command::kSend:
            if (count == 0)
                throw UsageError("send needs at least one logo file");
            break;
        case Command::kRemove:
            if (count == 0)
                throw UsageError("remove needs at least one waiting file");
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
    if (line.outputFormat && line.command != Command::kConvert) {
        throw UsageError("option --to belongs to convert");
    }
    const bool takesLogo = line.command == Command::kConvert || line.command == Command::kShow ||
                           line.command == Command::kAdd || line.command == Command::kSend;
    if (line.logoOptions.network && !takesLogo) {
        throw UsageError("option --network belongs to show, convert, add and send");
    }
    if (line.fitGiven && !takesLogo) {
        throw UsageError(
            "options --threshold, --dither and --invert belong to show, convert, add and "
            "send");
    }
    if (line.logoOptions.shift && !takesLogo)
        throw UsageError("option --shift belongs to show, convert, add and send");
    if (line.logoOptions.text && !takesLogo)
        throw UsageError("option --text belongs to show, convert, add and send");
    if (line.port && line.command != Command::kSend)
        throw UsageError("option --port belongs to send");
    if (line.timeoutSeconds && line.command != Command::kSend)
        throw UsageError("option --timeout belongs to send");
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
        if (targets == 0 && line.command != Command::kQueue) {
            throw UsageError(std::string(name) +
                             (palmdesktop::kHostHasJPilot
                                  ? " needs --user NAME, --user-id ID or --jpilot"
                                  : " needs --user NAME or --user-id ID"));
        }
        if (targets > 1) {
            throw UsageError(std::string(name) +
                             (palmdesktop::kHostHasJPilot
                                  ? " takes one of --user NAME, --user-id ID and --jpilot"
                                  : " takes one of --user NAME and --user-id ID"));
        }
    }
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> args) {
    CommandLine line;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    bool thresholdGiven = false;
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
        } else if (arg == option::kTo) {
            std::optional<std::string> text;
            if (line.outputFormat)
                throw UsageError("option --to given twice");
            TakeValue(args, i, text, "a format");
            line.outputFormat = OutputFormatValue(*text);
        } else if (arg == option::kNetwork) {
            std::optional<std::string> text;
            if (line.logoOptions.network)
                throw UsageError("option --network given twice");
            TakeValue(args, i, text, "MCC-MNC");
            line.logoOptions.network = NetworkValue(*text);
        } else if (arg == option::kThreshold) {
            std::optional<std::string> text;
            if (thresholdGiven)
                throw UsageError("option --threshold given twice");
            TakeValue(args, i, text, "a number or 'auto'");
            line.logoOptions.fit.threshold = ThresholdValue(*text);
            thresholdGiven = line.fitGiven = true;
        } else if (arg == option::kDither) {
            line.logoOptions.fit.dither = line.fitGiven = true;
        } else if (arg == option::kInvert) {
            line.logoOptions.fit.invert = line.fitGiven = true;
        } else if (arg == option::kShift) {
            std::optional<std::string> text;
            if (line.logoOptions.shift)
                throw UsageError("option --shift given twice");
            TakeValue(args, i, text, "DX,DY");
            line.logoOptions.shift = ShiftValue(*text);
        } else if (arg == option::kText) {
            std::optional<std::string> text;
            if (line.logoOptions.text)
                throw UsageError("option --text given twice");
            TakeValue(args, i, text, "a text");
            line.logoOptions.text = TextValue(*text);
        } else if (arg == option::kPort) {
            std::optional<std::string> text;
            if (line.port)
                throw UsageError("option --port given twice");
            TakeValue(args, i, text, "a port number");
            line.port = PortValue(*text);
        } else if (arg == option::kTimeout) {
            std::optional<std::string> text;
            if (line.timeoutSeconds)
                throw UsageError("option --timeout given twice");
            TakeValue(args, i, text, "a number of seconds");
            line.timeoutSeconds = TimeoutValue(*text);
        } else if (arg == option::kJPilot && palmdesktop::kHostHasJPilot) {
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
