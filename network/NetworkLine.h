// The line that tells which mobile network an operator logo belongs to, the same in the window
// and on the command line: "MCC 244 · MNC 91, Telia, Finland", or "MCC 244 · MNC 91" alone
// when the network is not known. UTF-8.
#pragma once

#include <string>

#include "network/NetworkCode.h"
#include "network/NetworkNames.h"

namespace network {

// The codes as they are written: the MCC with at least three digits, the MNC with at least two
// ("MCC 244 · MNC 05").
std::string CodesText(NetworkCode code);

// The network's provider and country ("Telia, Finland"); empty when the network is not known.
std::string NameText(NetworkCode code, const NetworkNames& names);

std::string NetworkLine(NetworkCode code, const NetworkNames& names);

}  // namespace network
