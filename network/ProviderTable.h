// The networks of a provider list, by code. Several providers may share one code (a network
// and the virtual operators that use it): the first one marked primary is the network's own
// and names it; without one, the first listed does.
#pragma once

#include <cstddef>
#include <map>
#include <optional>

#include "network/NetworkNames.h"

namespace network {

class ProviderTable : public NetworkNames {
public:
    // Adds a provider's name for `code`, in the list's order.
    void Add(NetworkCode code, NetworkName name, bool primary);

    std::optional<NetworkName> Find(NetworkCode code) const override;

    std::size_t Size() const noexcept { return entries_.size(); }

    // Each code with the name that Find gives for it, in code order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const auto& [code, entry] : entries_)
            visit(code, entry.name);
    }

private:
    struct Entry {
        NetworkName name;
        bool primary = false;
    };
    std::map<NetworkCode, Entry> entries_;
};

}  // namespace network
