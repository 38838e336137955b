#include "network/ProviderTable.h"

#include <utility>

namespace network {

void ProviderTable::Add(NetworkCode code, NetworkName name, bool primary) {
    auto [it, added] = entries_.try_emplace(code, Entry{name, primary});
    if (!added && primary && !it->second.primary)
        it->second = Entry{std::move(name), true};
}

std::optional<NetworkName> ProviderTable::Find(NetworkCode code) const {
    auto it = entries_.find(code);
    if (it == entries_.end())
        return std::nullopt;
    return it->second.name;
}

}  // namespace network
