// What a mobile network is called: its provider's name and its country's, in UTF-8.
#pragma once

#include <string>

namespace network {

struct NetworkName {
    std::string provider;  // "Telia"
    std::string country;   // "Finland"

    bool operator==(const NetworkName&) const = default;
};

}  // namespace network
