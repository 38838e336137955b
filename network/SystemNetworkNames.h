// The network names this system knows. On Linux they come from the provider list that the
// system carries (package mobile-broadband-provider-info), read at the first question so that
// a program that never asks does not pay for it; a missing or broken list knows no names. On
// Windows they come from a table built into the program from that list.
#pragma once

#include "network/NetworkNames.h"

namespace network {

const NetworkNames& SystemNetworkNames();

}  // namespace network
