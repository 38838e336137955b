// TCP sockets for the network HotSync: a listening socket on all interfaces, the connection
// it accepts, and the machine's IPv4 addresses to tell the user where to point the handheld.
// Every wait is bounded by a timeout and ends early when a cancel flag is raised (Ctrl+C, a
// Cancel button); the flag is looked at every 50 ms, so no call blocks beyond that once it is
// set. posix/Sockets.cpp and win32/Sockets.cpp (Winsock 2, calls Windows XP has) implement it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// How a bounded wait ended.
enum class WaitOutcome { kReady, kTimedOut, kCancelled };

// A flag another thread (or a signal handler) raises to end every wait at once.
using CancelFlag = std::atomic<bool>;

// One connected TCP stream, closed when destroyed. Move-only.
class StreamSocket {
public:
    StreamSocket() noexcept = default;
    explicit StreamSocket(std::intptr_t handle) noexcept : handle_(handle) {}
    ~StreamSocket() { Close(); }
    StreamSocket(StreamSocket&& other) noexcept;
    StreamSocket& operator=(StreamSocket&& other) noexcept;
    StreamSocket(const StreamSocket&) = delete;
    StreamSocket& operator=(const StreamSocket&) = delete;

    bool IsOpen() const noexcept { return handle_ != kNoHandle; }

    // Waits until bytes (or the peer's end) can be read.
    WaitOutcome WaitReadable(std::chrono::milliseconds timeout, const CancelFlag* cancel) const;

    // Reads what has arrived, at most buffer.size() bytes, without waiting; 0 when the peer
    // has closed its side (or reset the connection), or when nothing has arrived yet and
    // `wouldWait` is set. Throws NetworkError for any other failure.
    std::size_t Receive(std::span<std::uint8_t> buffer, bool& wouldWait);

    // Sends all of `bytes`, waiting for room at most `timeout` in all. Returns kReady when all
    // went out. Throws ConnectionClosedError when the peer has gone, NetworkError otherwise.
    WaitOutcome SendAll(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout,
                        const CancelFlag* cancel);

    // The peer's IPv4 address, dotted ("127.0.0.1"); empty when unknown.
    std::string PeerAddress() const;

    void Close() noexcept;

    static constexpr std::intptr_t kNoHandle = -1;

private:
    std::intptr_t handle_ = kNoHandle;
};

// A TCP port listened on, on every IPv4 interface. Closed when destroyed. Move-only.
class ListeningSocket {
public:
    // Listens on `port` (0: one the system picks). Throws PortInUseError when another
    // program holds the port, NetworkError for any other failure.
    explicit ListeningSocket(std::uint16_t port);
    ~ListeningSocket() { Close(); }
    ListeningSocket(ListeningSocket&& other) noexcept;
    ListeningSocket& operator=(ListeningSocket&& other) noexcept;
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    // The port listened on (the one the system picked for 0).
    std::uint16_t Port() const noexcept { return port_; }

    // Waits for a connection and accepts it; an empty socket when the wait timed out or was
    // cancelled (`outcome` says which).
    StreamSocket Accept(std::chrono::milliseconds timeout, const CancelFlag* cancel,
                        WaitOutcome& outcome);

    // Stops listening: later connections are refused by the system.
    void Close() noexcept;

private:
    std::intptr_t handle_ = StreamSocket::kNoHandle;
    std::uint16_t port_ = 0;
};

// Connects to `port` on 127.0.0.1 (the tests' stand-in handheld). Throws NetworkError when
// nothing listens there (ConnectionRefusedError) or the connection fails.
StreamSocket ConnectToLoopback(std::uint16_t port);

// An IPv4 address of this machine and the interface that has it.
struct HostAddress {
    std::string address;        // dotted, "192.168.1.20"
    std::string interfaceName;  // "eth0", "Ethernet" (UTF-8)
};

// The machine's IPv4 addresses other than loopback, interfaces that are up only; empty when
// there are none or they cannot be listed.
std::vector<HostAddress> LocalIPv4Addresses();

// "192.168.1.20" for 0xC0A80114.
std::string DottedAddress(std::uint32_t address);

// The longest any wait sleeps before it looks at its cancel flag again.
inline constexpr std::chrono::milliseconds kCancelPollInterval{50};

}  // namespace platform
