// The desktop's side of a network HotSync before the session: the port listened on (14238 by
// default, on every interface), the line that tells the user where to point the handheld, and
// the wait for one handheld. Once one has connected the port is closed, so that a second
// handheld is refused by the system while the first one's session runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hotsync/NetSyncLink.h"
#include "platform/Sockets.h"

namespace hotsync {

class NetSyncListener {
public:
    // Throws platform::PortInUseError when another program holds the port.
    explicit NetSyncListener(std::uint16_t port);

    std::uint16_t Port() const noexcept { return socket_.Port(); }

    // Waits for one handheld at most `timeout` (none: until `cancel` is raised) and returns its
    // link; null when the time ran out. Throws StoppedError when `cancel` was raised.
    std::unique_ptr<NetSyncLink> AcceptOne(std::optional<std::chrono::milliseconds> timeout,
                                           const platform::CancelFlag* cancel, LinkLimits limits);

private:
    platform::ListeningSocket socket_;
};

// "Waiting for a network HotSync on port 14238 — this computer is 192.168.1.20 (eth0),
// 10.0.0.5 (wlan0); start HotSync on the handheld".
std::string WaitingLine(std::uint16_t port, const std::vector<platform::HostAddress>& addresses);

// "port 14238 is in use (is HotSync Manager's Network HotSync on?)": the words a view adds its
// own advice to.
std::string PortInUseWords(std::uint16_t port);

}  // namespace hotsync
