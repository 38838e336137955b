#include "cli/ShowCommand.h"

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
    if (logo.kind == logo::LogoKind::kOperatorLogo) {
        network::NetworkCode code{logo.mcc, logo.mnc};
        // The provider list is outside text: its names are shown as the terminal shows names.
        text +=
            HostForTerminal(network::NetworkLine(code, network::SystemNetworkNames())).bytes + '\n';
    }
    WriteOut(text);
    return exit_code::kSuccess;
}

}  // namespace cli
