// The names the program itself uses: the installed provider list on Linux, the table built
// from it on Windows. Both come from the build machine's mobile-broadband-provider-info.
#include <gtest/gtest.h>

#include "NetworkNamePrinter.h"
#include "network/SystemNetworkNames.h"

namespace network_test {
namespace {

using network::NetworkName;

TEST(SystemNetworkNames, NameWellKnownNetworks) {
    const network::NetworkNames& names = network::SystemNetworkNames();
    EXPECT_EQ(names.Find({244, 91}), (NetworkName{"Telia", "Finland"}));
    // Several providers share 262 03; the list marks E-Plus as the network's own.
    EXPECT_EQ(names.Find({262, 3}), (NetworkName{"E-Plus", "Germany"}));
    EXPECT_EQ(names.Find({999, 99}), std::nullopt);
}

}  // namespace
}  // namespace network_test
