// Reading the mobile broadband provider list that Linux systems carry
// (/usr/share/mobile-broadband-provider-info/serviceproviders.xml) with expat. Of the list
// only this is used:
//
//   <serviceproviders>
//     <country code="fi">                        ISO 3166 code, the country's name without one
//       <name>Finland</name>                     the first name without xml:lang (else the first)
//       <provider primary="true">                primary: the network's own provider
//         <name>Telia</name>                     as for the country
//         <gsm><network-id mcc="244" mnc="91"/>  one or more codes, 1 to 3 digits each
//
// Everything else (APNs, CDMA, other elements) is skipped, as is a network-id whose codes are
// not numbers of 1 to 3 digits.
#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include "network/ProviderTable.h"
#include "platform/RunError.h"

namespace network {

// A list that is not well-formed XML, or not a provider list: the message names the line.
class ProviderXmlError : public platform::RunError {
public:
    using platform::RunError::RunError;
};

// Reads a provider list in pieces, as it comes from a file.
class ProviderXmlReader {
public:
    ProviderXmlReader();
    ~ProviderXmlReader();
    ProviderXmlReader(const ProviderXmlReader&) = delete;
    ProviderXmlReader& operator=(const ProviderXmlReader&) = delete;

    // Parses the next piece of the document. Throws ProviderXmlError.
    void Feed(std::string_view piece);

    // Ends the document and hands over the networks read. Throws ProviderXmlError when the
    // document is incomplete or its root is not <serviceproviders>.
    ProviderTable Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Reads a whole provider list. Throws ProviderXmlError.
ProviderTable ReadProviderXml(std::string_view xml);

}  // namespace network
