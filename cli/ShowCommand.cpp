#include "cli/ShowCommand.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "cli/Console.h"
#include "cli/LogoFile.h"
#include "cli/TerminalText.h"
#include "logo/Logo.h"
#include "logo/Picture.h"
#include "network/NetworkLine.h"
#include "network/SystemNetworkNames.h"

namespace cli {

namespace {

inline constexpr char kBlack = '#';
inline constexpr char kWhite = '.';

// The database's line: "Database telia, 2023-11-14 22:13:20". The date counts the local
// civil time of the machine that wrote it from 1904-01-01, so it is shown as it is, with no
// time zone of this machine applied.
std::string DatabaseLine(const logo::DatabaseFacts& facts) {
    constexpr std::int64_t kSecondsPerDay = 86400;
    const std::chrono::sys_days day =
        std::chrono::sys_days{std::chrono::year{1904} / std::chrono::January / 1} +
        std::chrono::days{facts.date / kSecondsPerDay};
    const std::chrono::year_month_day date{day};
    const std::int64_t time = facts.date % kSecondsPerDay;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time / 3600),
                  int(time / 60 % 60), int(time % 60));
    return "Database " + AnsiForTerminal(facts.name).bytes + ", " + stamp;
}

}  // namespace

int RunShow(const std::string& file, const LogoOptions& options) {
    logo::Logo logo;
    try {
        logo = LoadLogo(file, options);
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }

    std::string text;
    text.reserve(logo::kHeight * (logo::kWidth + 1) + 32);
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x)
            text += logo.picture.IsBlack(x, y) ? kBlack : kWhite;
        text += '\n';
    }
    if (logo.database)
        text += DatabaseLine(*logo.database) + '\n';
    if (logo.HasNetwork()) {
        network::NetworkCode code{logo.mcc, logo.mnc};
        // The provider list is outside text: its names are shown as the terminal shows names.
        text +=
            HostForTerminal(network::NetworkLine(code, network::SystemNetworkNames())).bytes + '\n';
    }
    WriteOut(text);
    return exit_code::kSuccess;
}

}  // namespace cli
