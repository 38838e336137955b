// The names of mobile networks by their code: the window and the command line ask it for the
// network an operator logo belongs to.
#pragma once

#include <optional>

#include "network/NetworkCode.h"
#include "network/NetworkName.h"

namespace network {

class NetworkNames {
public:
    virtual ~NetworkNames() = default;

    // The network's name, or nothing when the code is not known.
    virtual std::optional<NetworkName> Find(NetworkCode code) const = 0;
};

}  // namespace network
