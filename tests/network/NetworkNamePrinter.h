// Prints network names in test failures as text rather than bytes.
#pragma once

#include <ostream>

#include "network/NetworkName.h"

namespace network {

inline void PrintTo(const NetworkName& name, std::ostream* out) {
    *out << '{' << '"' << name.provider << "\", \"" << name.country << "\"}";
}

}  // namespace network
