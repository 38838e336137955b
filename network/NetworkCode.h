// A mobile network's code, as an operator logo carries it: the mobile country code (MCC) and
// the mobile network code (MNC), each a number.
#pragma once

#include <compare>

namespace network {

struct NetworkCode {
    unsigned mcc = 0;
    unsigned mnc = 0;

    auto operator<=>(const NetworkCode&) const = default;
};

}  // namespace network
