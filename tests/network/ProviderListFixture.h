// The small provider list tests/network/providers.xml, and what a reader must make of it.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "NetworkNamePrinter.h"
#include "network/NetworkCode.h"
#include "network/NetworkName.h"

namespace network_test {

inline std::string FixtureText() {
    std::ifstream in(BRIVELINK_NETWORK_FIXTURE_DIR "/providers.xml", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Expected {
    const char* name;
    network::NetworkCode code;
    std::optional<network::NetworkName> found;
};

// The networks the fixture names (kFixtureNetworks of them, no more), and codes it must not
// name.
inline constexpr std::size_t kFixtureNetworks = 8;

inline std::vector<Expected> FixtureExpectations() {
    using network::NetworkName;
    return {
        {"first code of a provider", {244, 91}, NetworkName{"Telia", "Finland"}},
        {"second code of the same provider", {244, 36}, NetworkName{"Telia", "Finland"}},
        {"MNC with a leading zero", {244, 5}, NetworkName{"Elisa", "Finland"}},
        {"primary provider after others", {262, 3}, NetworkName{"E-Plus", "Germany"}},
        {"three-digit MNC", {262, 77}, NetworkName{"blau.de", "Germany"}},
        {"only tagged names: the first; no country name: the code",
         {232, 1},
         NetworkName{"Telekom \xC3\x96sterreich", "AT"}},
        {"blanks around a name", {232, 10}, NetworkName{"Drei", "AT"}},
        {"entity, quotes, backslash", {232, 99}, NetworkName{"AT&T \"Net\" \\ 1?", "AT"}},
        {"same MNC in another country", {244, 3}, std::nullopt},
        {"MCC of four digits", {1234, 1}, std::nullopt},
        {"MCC of four digits, cut to three", {123, 1}, std::nullopt},
        {"MCC with a letter", {90, 1}, std::nullopt},
        {"empty MCC", {0, 2}, std::nullopt},
        {"MNC missing", {903, 0}, std::nullopt},
        {"signed MNC", {905, 5}, std::nullopt},
        {"CDMA system", {906, 0}, std::nullopt},
        {"provider without a name", {907, 1}, std::nullopt},
        {"network-id outside gsm", {908, 1}, std::nullopt},
    };
}

}  // namespace network_test
