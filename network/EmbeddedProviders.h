// A provider table built into the program: generated at build time from the provider list by
// the tool provider-table (network/tool/), one entry per network code in code order, each
// already resolved to the name that ProviderTable::Find gives.
#pragma once

#include <cstdint>
#include <span>

namespace network {

struct EmbeddedProvider {
    std::uint16_t mcc;
    std::uint16_t mnc;
    const char* provider;  // UTF-8
    const char* country;   // UTF-8
};

// Defined by the generated source.
std::span<const EmbeddedProvider> EmbeddedProviders();

}  // namespace network
