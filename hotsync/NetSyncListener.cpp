/*
 * Waits on a listening socket for one handheld, wraps the accepted stream in a NetSyncLink and
 * stops listening. The other functions only build the words shown to the user about the port and
 * this computer's addresses.
 */
#include "hotsync/NetSyncListener.h"

#include "hotsync/SyncError.h"

namespace hotsync {

NetSyncListener::NetSyncListener(std::uint16_t port) : socket_(port) {}

std::unique_ptr<NetSyncLink> NetSyncListener::AcceptOne(
    std::optional<std::chrono::milliseconds> timeout, const platform::CancelFlag* cancel,
    LinkLimits limits) {
    // "Until cancelled" as a wait that cannot end first: a century.
    constexpr std::chrono::milliseconds kForever = std::chrono::hours(24 * 365 * 100);
    platform::WaitOutcome outcome = platform::WaitOutcome::kTimedOut;
    platform::StreamSocket stream = socket_.Accept(timeout.value_or(kForever), cancel, outcome);
    if (outcome == platform::WaitOutcome::kCancelled)
        throw StoppedError();
    // The stop has been dealt with above, so a stream that is not open is reported as time run
    // out. The port stays open in that case.
    if (!stream.IsOpen())
        return nullptr;
    socket_.Close();
    // The link keeps the `cancel` pointer for its own waits, so the flag must outlive the link,
    // not just this call.
    return std::make_unique<NetSyncLink>(std::move(stream), limits, cancel);
}

std::string WaitingLine(std::uint16_t port, const std::vector<platform::HostAddress>& addresses) {
    std::string line = "Waiting for a network HotSync on port " + std::to_string(port) + " — ";
    if (addresses.empty()) {
        line += "this computer has no network address but its own";
    } else {
        line += "this computer is ";
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            // The separator goes before each address but the first, so a single address gets no
            // comma.
            line += (i == 0 ? "" : ", ") + addresses[i].address;
            if (!addresses[i].interfaceName.empty())
                line += " (" + addresses[i].interfaceName + ")";
        }
    }
    return line + "; start HotSync on the handheld";
}

std::string PortInUseWords(std::uint16_t port) {
    return "port " + std::to_string(port) + " is in use (is HotSync Manager's Network HotSync on?)";
}

}  // namespace hotsync
