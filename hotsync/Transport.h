// The link to one handheld below the DLP layer: network HotSync over TCP now (NetSyncLink.h);
// a serial cradle or USB would be another Transport under the same DLP requests.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace hotsync {

class Transport {
public:
    virtual ~Transport() = default;

    // Runs the link's opening with the handheld (over TCP: the ritual), after which DLP
    // requests may be exchanged. Throws SyncError.
    virtual void Open() = 0;

    // Sends one DLP request and returns the handheld's reply packet. Throws SyncError: the
    // link is then closed, and every later call throws LinkDroppedError.
    virtual std::vector<std::uint8_t> Exchange(std::span<const std::uint8_t> request) = 0;

    // After a stop (StoppedError), the few requests that tidy up (close and delete a half-made
    // database, end the sync) go out no longer watching the stop, each waiting a short while.
    virtual void WindDown() = 0;

    // Ends the link. Further exchanges throw LinkDroppedError.
    virtual void Close() noexcept = 0;
};

}  // namespace hotsync
