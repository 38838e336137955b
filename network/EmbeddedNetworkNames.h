// Network names looked up in a table sorted by code, such as the one built into the program.
#pragma once

#include <span>

#include "network/EmbeddedProviders.h"
#include "network/NetworkNames.h"

namespace network {

class EmbeddedNetworkNames : public NetworkNames {
public:
    explicit EmbeddedNetworkNames(std::span<const EmbeddedProvider> table) : table_(table) {}

    std::optional<NetworkName> Find(NetworkCode code) const override;

private:
    std::span<const EmbeddedProvider> table_;
};

}  // namespace network
