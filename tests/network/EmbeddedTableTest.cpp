// The table that provider-table generated from the fixture at build time, compiled into this
// test as it is into the Windows program.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "ProviderListFixture.h"
#include "network/EmbeddedNetworkNames.h"
#include "network/ProviderXml.h"

namespace network_test {
namespace {

using network::EmbeddedNetworkNames;
using network::EmbeddedProvider;
using network::EmbeddedProviders;
using network::NetworkCode;
using network::NetworkName;

TEST(EmbeddedTable, NamesWhatTheReaderNames) {
    EmbeddedNetworkNames names(EmbeddedProviders());
    for (const Expected& c : FixtureExpectations()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names.Find(c.code), c.found);
    }
}

TEST(EmbeddedTable, HoldsTheReadersTableInCodeOrder) {
    // The lookup is a binary search: the generated rows must be the reader's, in its order.
    std::vector<std::tuple<unsigned, unsigned, std::string, std::string>> expected, embedded;
    network::ReadProviderXml(FixtureText()).ForEach([&](NetworkCode code, const NetworkName& name) {
        expected.emplace_back(code.mcc, code.mnc, name.provider, name.country);
    });
    for (const EmbeddedProvider& row : EmbeddedProviders())
        embedded.emplace_back(row.mcc, row.mnc, row.provider, row.country);
    EXPECT_EQ(embedded, expected);
}

TEST(EmbeddedTable, EmptyTableNamesNothing) {
    EmbeddedNetworkNames names({});
    EXPECT_EQ(names.Find({244, 91}), std::nullopt);
}

}  // namespace
}  // namespace network_test
