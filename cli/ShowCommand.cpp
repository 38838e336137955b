#include "cli/ShowCommand.h"

#include <cstdint>
#include <exception>
#include <span>

#include "cli/Console.h"
#include "cli/LogoFile.h"
#include "cli/MessageLog.h"
#include "logo/LogoReader.h"
#include "logo/Picture.h"
#include "network/NetworkLine.h"
#include "network/SystemNetworkNames.h"

namespace cli {

namespace {

inline constexpr char kBlack = '#';
inline constexpr char kWhite = '.';

// Where an operator logo file keeps its network codes (16-bit little-endian words).
namespace operator_logo {
inline constexpr std::size_t kMccOffset = 6;
inline constexpr std::size_t kMncOffset = 8;
}  // namespace operator_logo

unsigned WordLe(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return bytes[offset] | unsigned(bytes[offset + 1]) << 8;
}

}  // namespace

int RunShow(const std::string& file) {
    MessageLog messages;
    logo::Picture picture;
    logo::LogoReader reader(picture, messages, [](bool) {});
    logo::LogoKind kind;
    try {
        kind = LoadLogo(reader, messages, file);
    } catch (const std::exception& error) {
        PrintError(file, error.what());
        return exit_code::kFailure;
    }

    std::string text;
    text.reserve(logo::kHeight * (logo::kWidth + 1) + 32);
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x)
            text += picture.IsBlack(x, y) ? kBlack : kWhite;
        text += '\n';
    }
    if (kind == logo::LogoKind::kOperatorLogo) {
        std::span<const std::uint8_t> bytes = reader.Buffers().operatorLogo;
        network::NetworkCode code{WordLe(bytes, operator_logo::kMccOffset),
                                  WordLe(bytes, operator_logo::kMncOffset)};
        text += network::NetworkLine(code, network::SystemNetworkNames()) + '\n';
    }
    WriteOut(text);
    return exit_code::kSuccess;
}

}  // namespace cli
