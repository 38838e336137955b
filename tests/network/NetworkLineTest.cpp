#include <gtest/gtest.h>

#include "network/NetworkLine.h"
#include "network/ProviderTable.h"

namespace network_test {
namespace {

using network::NetworkCode;

TEST(NetworkLine, CodesThenTheNameWhereKnown) {
    network::ProviderTable names;
    names.Add({244, 91}, {"Telia", "Finland"}, false);
    names.Add({244, 5}, {"Elisa", "Finland"}, false);
    struct Case {
        const char* name;
        NetworkCode code;
        const char* line;
    };
    const Case cases[] = {
        {"known", {244, 91}, "MCC 244 \xC2\xB7 MNC 91, Telia, Finland"},
        {"one-digit MNC written with two", {244, 5}, "MCC 244 \xC2\xB7 MNC 05, Elisa, Finland"},
        {"unknown: the codes alone", {244, 92}, "MCC 244 \xC2\xB7 MNC 92"},
        {"small numbers padded", {1, 0}, "MCC 001 \xC2\xB7 MNC 00"},
        {"whole 16-bit words", {65535, 65535}, "MCC 65535 \xC2\xB7 MNC 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(network::NetworkLine(c.code, names), c.line);
    }
}

}  // namespace
}  // namespace network_test
