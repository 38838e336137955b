// The Transport of a network HotSync: frames (NetSyncLayout.h) over one accepted TCP
// connection. Every frame header is checked before its length is trusted, a payload is read
// as it arrives (never more than 1 MiB is held), and a reply that has not fully arrived within
// the silence limit ends the session: a peer that sends nothing and one that trickles a byte at
// a time are both cut off. Tickles from the handheld are skipped.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "hotsync/Transport.h"
#include "platform/Sockets.h"

namespace hotsync {

struct LinkLimits {
    // How long a whole packet from the handheld may take: HotSync's own 30 s.
    std::chrono::milliseconds silence{30'000};
    // How long each tidying request may take after a stop.
    std::chrono::milliseconds windDown{5'000};
};

class NetSyncLink : public Transport {
public:
    // `cancel` (may be null) stops any wait when raised: the call then throws StoppedError.
    NetSyncLink(platform::StreamSocket socket, LinkLimits limits,
                const platform::CancelFlag* cancel);

    void Open() override;
    std::vector<std::uint8_t> Exchange(std::span<const std::uint8_t> request) override;
    void WindDown() override;
    void Close() noexcept override;

private:
    void SendFrame(std::span<const std::uint8_t> payload);
    std::vector<std::uint8_t> ReceiveFrame();
    // Reads exactly `count` more bytes into `into` before `deadline`.
    void ReceiveExactly(std::vector<std::uint8_t>& into, std::size_t count,
                        std::chrono::steady_clock::time_point deadline);
    std::chrono::milliseconds Limit() const;
    [[noreturn]] void Fail();  // closes the link and rethrows the error being handled

    platform::StreamSocket socket_;
    LinkLimits limits_;
    const platform::CancelFlag* cancel_;
    bool windingDown_ = false;
    std::uint8_t nextId_;
    // What the last read brought: received_[readFrom_, readTo_) is not yet taken.
    std::vector<std::uint8_t> received_;
    std::size_t readFrom_ = 0;
    std::size_t readTo_ = 0;
};

}  // namespace hotsync
