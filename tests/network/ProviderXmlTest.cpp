#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ProviderListFixture.h"
#include "network/ProviderXml.h"

namespace network_test {
namespace {

using network::NetworkCode;
using network::NetworkName;
using network::ProviderTable;
using network::ProviderXmlError;
using network::ProviderXmlReader;
using network::ReadProviderXml;

std::vector<std::pair<NetworkCode, NetworkName>> Entries(const ProviderTable& table) {
    std::vector<std::pair<NetworkCode, NetworkName>> entries;
    table.ForEach([&](NetworkCode code, const NetworkName& name) {
        entries.push_back({code, name});
    });
    return entries;
}

TEST(ProviderXml, NamesEachCodeOfTheFixtureAndNothingElse) {
    ProviderTable table = ReadProviderXml(FixtureText());
    for (const Expected& c : FixtureExpectations()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.Find(c.code), c.found);
    }
    EXPECT_EQ(table.Size(), kFixtureNetworks);
}

TEST(ProviderXml, PiecesOfAnySizeReadAsTheWhole) {
    // Names cut between two pieces arrive in several runs of character data.
    const std::string xml = FixtureText();
    const auto whole = Entries(ReadProviderXml(xml));
    for (std::size_t pieceSize : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        SCOPED_TRACE(pieceSize);
        ProviderXmlReader reader;
        for (std::size_t at = 0; at < xml.size(); at += pieceSize)
            reader.Feed(std::string_view(xml).substr(at, pieceSize));
        EXPECT_EQ(Entries(reader.Finish()), whole);
    }
}

TEST(ProviderXml, ListWithoutNetworksIsEmpty) {
    EXPECT_EQ(ReadProviderXml("<serviceproviders format=\"2.0\"/>").Size(), 0u);
    EXPECT_EQ(ReadProviderXml("<serviceproviders><country code=\"fi\"><name>Finland</name>"
                              "</country></serviceproviders>")
                  .Size(),
              0u);
}

TEST(ProviderXml, BrokenListsAreErrorsNamingTheLine) {
    struct Case {
        const char* name;
        std::string xml;
        std::string message;
    };
    const std::string start = "<serviceproviders>\n<country code=\"fi\">\n";
    const Case cases[] = {
        {"empty document", "", "line 1: no element found"},
        {"cut off in an element", start + "<provider><name>Telia", "line 3: no element found"},
        {"closing tag of another element", start + "<provider></country>\n",
         "line 3: mismatched tag"},
        {"attribute without quotes", start + "<provider primary=true>",
         "line 3: not well-formed (invalid token)"},
        {"second root element", "<serviceproviders/>\n<serviceproviders/>",
         "line 2: junk after document element"},
        {"undeclared entity", start + "<provider><name>&nbsp;</name>", "line 3: undefined entity"},
        {"bytes that are not UTF-8", start + "<provider><name>\xFF</name>",
         "line 3: not well-formed (invalid token)"},
        {"not XML at all", "MCC,MNC,Name\n244,91,Telia\n", "line 1: syntax error"},
        {"another kind of document", "<html><body/></html>",
         "not a provider list: the root element is not <serviceproviders>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadProviderXml(c.xml);
            ADD_FAILURE() << "no error";
        } catch (const ProviderXmlError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(ProviderXml, EntitiesThatExpandWithoutEndAreRefused) {
    // Ten levels of ten references: 10^10 copies of "lol" if they were expanded.
    std::string xml = "<!DOCTYPE serviceproviders [\n<!ENTITY l0 \"lol\">\n";
    for (int level = 1; level <= 10; ++level) {
        xml += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            xml += "&l" + std::to_string(level - 1) + ";";
        xml += "\">\n";
    }
    xml +=
        "]>\n<serviceproviders><country code=\"fi\"><provider><name>&l10;</name>"
        "</provider></country></serviceproviders>";
    EXPECT_THROW(ReadProviderXml(xml), ProviderXmlError);
}

TEST(ProviderXml, ExternalEntitiesAreNotRead) {
    const std::string xml =
        "<!DOCTYPE serviceproviders [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
        "<serviceproviders><country code=\"fi\"><name>Finland</name><provider>"
        "<name>Net&secret;</name><gsm><network-id mcc=\"244\" mnc=\"91\"/></gsm>"
        "</provider></country></serviceproviders>";
    EXPECT_EQ(ReadProviderXml(xml).Find({244, 91}), (NetworkName{"Net", "Finland"}));
}

}  // namespace
}  // namespace network_test
