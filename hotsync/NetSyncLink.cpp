/*
 * Carries packets over one TCP stream as numbered frames. Open trades the ritual packets, after
 * which each Exchange sends one request and waits for one data frame. Both go through SendFrame
 * and ReceiveFrame, and ReceiveExactly serves them from a read buffer that outlives the call, so
 * bytes read ahead are kept for the next frame. An error closes the socket, except a stop during
 * Exchange, after which WindDown shortens the waits and detaches the stop flag.
 */
#include "hotsync/NetSyncLink.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "hotsync/NetSyncLayout.h"
#include "hotsync/SyncError.h"

namespace hotsync {

namespace {

using Clock = std::chrono::steady_clock;

// Each byte is widened before its shift, so a top byte of 0x80 or more does not land in the sign
// bit of an int. The bytes 00 01 00 00 give 65536. The caller makes sure that offset + 3 is inside
// `bytes`.
std::uint32_t U32Be(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t(bytes[offset]) << 24 | std::uint32_t(bytes[offset + 1]) << 16 |
           std::uint32_t(bytes[offset + 2]) << 8 | bytes[offset + 3];
}

// The ritual packet of the given size and first byte, or ProtocolError naming it.
void CheckRitualPacket(const std::vector<std::uint8_t>& packet, std::size_t size, std::uint8_t kind,
                       const char* which) {
    // The size is compared first, so front() is not reached on an empty packet.
    if (packet.size() != size || packet.front() != kind) {
        throw ProtocolError(std::string(which) + " is not the ritual's (" +
                            std::to_string(packet.size()) + " bytes, expected " +
                            std::to_string(size) + ")");
    }
}

}  // namespace

NetSyncLink::NetSyncLink(platform::StreamSocket socket, LinkLimits limits,
                         const platform::CancelFlag* cancel)
    : socket_(std::move(socket)),
      limits_(limits),
      cancel_(cancel),
      nextId_(netsync::frame::kFirstDesktopId) {}

std::chrono::milliseconds NetSyncLink::Limit() const {
    // Winding down can only shorten the wait: the defaults give 5 s, but a silence limit of 2 s
    // stays 2 s.
    return windingDown_ ? std::min(limits_.windDown, limits_.silence) : limits_.silence;
}

void NetSyncLink::Fail() {
    socket_.Close();
    // A bare throw needs an exception in flight, so Fail may be called only from within a catch
    // block; elsewhere it would terminate the program.
    throw;
}

void NetSyncLink::Open() {
    using namespace netsync::ritual;
    try {
        CheckRitualPacket(ReceiveFrame(), kGreetingSize, kGreetingKind, "the greeting");
        SendFrame(kDesktopAnswer);
        CheckRitualPacket(ReceiveFrame(), kSecondSize, kSecondKind, "the second packet");
        SendFrame(kDesktopLast);
        CheckRitualPacket(ReceiveFrame(), kLastSize, kLastKind, "the last ritual packet");
    } catch (...) {
        // A stop closes the link here too, unlike in Exchange: no DLP request has gone out yet, so
        // there is nothing to tidy up.
        Fail();
    }
}

std::vector<std::uint8_t> NetSyncLink::Exchange(std::span<const std::uint8_t> request) {
    if (!socket_.IsOpen())
        throw LinkDroppedError();
    try {
        SendFrame(request);
        return ReceiveFrame();
    } catch (const StoppedError&) {
        throw;  // the link stays open for the requests that tidy up
    } catch (...) {
        Fail();
    }
}

void NetSyncLink::WindDown() {
    windingDown_ = true;
}

void NetSyncLink::Close() noexcept {
    socket_.Close();
}

void NetSyncLink::SendFrame(std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> frame;
    frame.reserve(netsync::frame::kHeaderSize + payload.size());
    const auto length = static_cast<std::uint32_t>(payload.size());
    frame.push_back(netsync::frame::kData);
    frame.push_back(nextId_);
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back(static_cast<std::uint8_t>(length >> shift));
    frame.insert(frame.end(), payload.begin(), payload.end());
    // After 254 comes 1, so 0 and the handheld's opening id 0xFF are not used. The id moves on
    // before the send, so a send that fails still uses up its number.
    nextId_ = nextId_ == netsync::frame::kLastDesktopId ? netsync::frame::kFirstDesktopId
                                                        : std::uint8_t(nextId_ + 1);
    // While winding down the flag is left out, since it may still be raised and would cancel the
    // tidying requests as well.
    const platform::WaitOutcome sent =
        socket_.SendAll(frame, Limit(), windingDown_ ? nullptr : cancel_);
    if (sent == platform::WaitOutcome::kCancelled)
        throw StoppedError();
    if (sent == platform::WaitOutcome::kTimedOut)
        throw HandheldSilentError(Limit());
}

std::vector<std::uint8_t> NetSyncLink::ReceiveFrame() {
    // The whole packet, tickles before it included, must come within the limit.
    const Clock::time_point deadline = Clock::now() + Limit();
    for (;;) {
        std::vector<std::uint8_t> header;
        ReceiveExactly(header, netsync::frame::kHeaderSize, deadline);
        const std::uint8_t type = header[netsync::frame::kTypeOffset];
        const std::uint32_t length = U32Be(header, netsync::frame::kLengthOffset);
        // A tickle that announces a payload is not skipped: it falls through to the type check and
        // is refused.
        if (type == netsync::frame::kTickle && length == 0)
            continue;
        if (type != netsync::frame::kData)
            throw ProtocolError("a frame of unknown type " + std::to_string(type));
        // Checked before any payload byte is read; exactly 1 MiB still passes.
        if (length > netsync::frame::kLargestPayload)
            throw FrameTooLargeError(length);
        if (length == 0)
            throw ProtocolError("an empty packet");
        std::vector<std::uint8_t> payload;
        ReceiveExactly(payload, length, deadline);
        return payload;
    }
}

void NetSyncLink::ReceiveExactly(std::vector<std::uint8_t>& into, std::size_t count,
                                 Clock::time_point deadline) {
    // Each read takes whatever has arrived, up to the buffer's size, so that a frame's header
    // and its payload (and any frame behind it) come in one call; `into` grows only by what has
    // arrived, so that an announced length costs memory only once it is sent.
    constexpr std::size_t kBuffer = 64 * 1024;
    const std::size_t end = into.size() + count;
    const platform::CancelFlag* cancel = windingDown_ ? nullptr : cancel_;
    while (into.size() < end) {
        // Leftover bytes go first. If a greeting arrives whole as 28 bytes, the header call takes
        // 6 and the payload call takes the other 22 without touching the socket.
        if (readFrom_ < readTo_) {
            const std::size_t taken = std::min(end - into.size(), readTo_ - readFrom_);
            const auto from = received_.begin() + static_cast<std::ptrdiff_t>(readFrom_);
            into.insert(into.end(), from, from + static_cast<std::ptrdiff_t>(taken));
            readFrom_ += taken;
            continue;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The cast drops fractions, so less than a millisecond left already counts as time run
        // out.
        if (left.count() <= 0)
            throw HandheldSilentError(Limit());
        const platform::WaitOutcome ready = socket_.WaitReadable(left, cancel);
        if (ready == platform::WaitOutcome::kCancelled)
            throw StoppedError();
        if (ready == platform::WaitOutcome::kTimedOut)
            throw HandheldSilentError(Limit());
        received_.resize(kBuffer);
        bool wouldWait = false;
        // Reached only when the buffer is used up, so starting again at 0 loses nothing.
        readFrom_ = 0;
        readTo_ = socket_.Receive(received_, wouldWait);
        // Zero bytes without wouldWait means the peer closed the connection; with it, the loop
        // waits again under the same deadline.
        if (readTo_ == 0 && !wouldWait)
            throw LinkDroppedError();
    }
}

}  // namespace hotsync
