#include "network/EmbeddedNetworkNames.h"

#include <algorithm>

namespace network {

std::optional<NetworkName> EmbeddedNetworkNames::Find(NetworkCode code) const {
    auto codeOf = [](const EmbeddedProvider& entry) { return NetworkCode{entry.mcc, entry.mnc}; };
    auto it = std::ranges::lower_bound(table_, code, {}, codeOf);
    if (it == table_.end() || codeOf(*it) != code)
        return std::nullopt;
    return NetworkName{it->provider, it->country};
}

}  // namespace network
