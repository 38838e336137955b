// The system's network names from the table built into the program (Windows, which carries no
// provider list of its own).
#include "network/EmbeddedNetworkNames.h"
#include "network/SystemNetworkNames.h"

namespace network {

const NetworkNames& SystemNetworkNames() {
    static const EmbeddedNetworkNames names(EmbeddedProviders());
    return names;
}

}  // namespace network
