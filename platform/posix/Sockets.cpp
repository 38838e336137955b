// The TCP sockets of platform/Sockets.h on POSIX hosts. Sockets are non-blocking; every wait
// is a poll() of at most kCancelPollInterval, repeated until its time is up, so that a raised
// cancel flag ends it at once. MSG_NOSIGNAL keeps a peer that has gone from raising SIGPIPE.
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/RunError.h"
#include "platform/Sockets.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

std::string Reason(int errnoValue) {
    return std::generic_category().message(errnoValue);
}

[[noreturn]] void ThrowNetwork(const std::string& operation, int errnoValue) {
    throw NetworkError(operation, Reason(errnoValue));
}

int Fd(std::intptr_t handle) {
    return static_cast<int>(handle);
}

void MakeNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0)
        ThrowNetwork("cannot set up the connection", errno);
}

bool Cancelled(const CancelFlag* cancel) {
    return cancel != nullptr && cancel->load();
}

// Polls `fd` for `events` until ready, the time is up or the flag is raised.
WaitOutcome WaitFor(int fd, short events, std::chrono::milliseconds timeout,
                    const CancelFlag* cancel) {
    const Clock::time_point end = Clock::now() + timeout;
    for (;;) {
        if (Cancelled(cancel))
            return WaitOutcome::kCancelled;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() < 0)
            return WaitOutcome::kTimedOut;
        const auto slice = std::min(left, kCancelPollInterval);
        struct pollfd entry {
            fd, events, 0
        };
        const int ready = ::poll(&entry, 1, static_cast<int>(slice.count()));
        if (ready > 0)
            return WaitOutcome::kReady;
        if (ready < 0 && errno != EINTR)
            ThrowNetwork("cannot wait for the connection", errno);
    }
}

}  // namespace

StreamSocket::StreamSocket(StreamSocket&& other) noexcept : handle_(other.handle_) {
    other.handle_ = kNoHandle;
}

StreamSocket& StreamSocket::operator=(StreamSocket&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        other.handle_ = kNoHandle;
    }
    return *this;
}

WaitOutcome StreamSocket::WaitReadable(std::chrono::milliseconds timeout,
                                       const CancelFlag* cancel) const {
    return WaitFor(Fd(handle_), POLLIN, timeout, cancel);
}

std::size_t StreamSocket::Receive(std::span<std::uint8_t> buffer, bool& wouldWait) {
    wouldWait = false;
    for (;;) {
        const ssize_t got = ::recv(Fd(handle_), buffer.data(), buffer.size(), 0);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            wouldWait = true;
            return 0;
        }
        if (errno == ECONNRESET || errno == EPIPE || errno == ETIMEDOUT)
            return 0;
        ThrowNetwork("cannot read from the connection", errno);
    }
}

WaitOutcome StreamSocket::SendAll(std::span<const std::uint8_t> bytes,
                                  std::chrono::milliseconds timeout, const CancelFlag* cancel) {
    const Clock::time_point end = Clock::now() + timeout;
    while (!bytes.empty()) {
        const ssize_t sent = ::send(Fd(handle_), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            if (errno == EPIPE || errno == ECONNRESET)
                throw ConnectionClosedError();
            ThrowNetwork("cannot send on the connection", errno);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        const WaitOutcome room =
            WaitFor(Fd(handle_), POLLOUT, std::max(left, std::chrono::milliseconds(0)), cancel);
        if (room != WaitOutcome::kReady)
            return room;
    }
    return WaitOutcome::kReady;
}

std::string StreamSocket::PeerAddress() const {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    if (::getpeername(Fd(handle_), reinterpret_cast<sockaddr*>(&peer), &size) != 0 ||
        peer.sin_family != AF_INET)
        return {};
    return DottedAddress(ntohl(peer.sin_addr.s_addr));
}

void StreamSocket::Close() noexcept {
    if (handle_ != kNoHandle)
        ::close(Fd(handle_));  // not retried on EINTR: the descriptor is gone either way
    handle_ = kNoHandle;
}

ListeningSocket::ListeningSocket(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        ThrowNetwork("cannot listen on port " + std::to_string(port), errno);
    handle_ = fd;
    // A port whose last connection is still in TIME_WAIT can be listened on again at once;
    // on Linux this never lets two programs listen on one port.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        Close();
        if (error == EADDRINUSE)
            throw PortInUseError(port);
        ThrowNetwork("cannot listen on port " + std::to_string(port), error);
    }
    if (::listen(fd, SOMAXCONN) != 0) {
        const int error = errno;
        Close();
        ThrowNetwork("cannot listen on port " + std::to_string(port), error);
    }
    MakeNonBlocking(fd);
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size);
    port_ = ntohs(bound.sin_port);
}

ListeningSocket::ListeningSocket(ListeningSocket&& other) noexcept
    : handle_(other.handle_), port_(other.port_) {
    other.handle_ = StreamSocket::kNoHandle;
}

ListeningSocket& ListeningSocket::operator=(ListeningSocket&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        port_ = other.port_;
        other.handle_ = StreamSocket::kNoHandle;
    }
    return *this;
}

StreamSocket ListeningSocket::Accept(std::chrono::milliseconds timeout, const CancelFlag* cancel,
                                     WaitOutcome& outcome) {
    const Clock::time_point end = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        outcome =
            WaitFor(Fd(handle_), POLLIN, std::max(left, std::chrono::milliseconds(0)), cancel);
        if (outcome != WaitOutcome::kReady)
            return {};
        const int fd = ::accept4(Fd(handle_), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return StreamSocket(fd);
        }
        // A connection that went away before it was accepted: wait for the next.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED &&
            errno != EPROTO)
            ThrowNetwork("cannot accept a connection", errno);
    }
}

void ListeningSocket::Close() noexcept {
    if (handle_ != StreamSocket::kNoHandle)
        ::close(Fd(handle_));
    handle_ = StreamSocket::kNoHandle;
}

StreamSocket ConnectToLoopback(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        ThrowNetwork("cannot connect to port " + std::to_string(port), errno);
    StreamSocket socket(fd);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    int result;
    while ((result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address)) !=
               0 &&
           errno == EINTR) {
    }
    if (result != 0) {
        if (errno == ECONNREFUSED)
            throw ConnectionRefusedError(port);
        ThrowNetwork("cannot connect to port " + std::to_string(port), errno);
    }
    MakeNonBlocking(fd);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return socket;
}

std::vector<HostAddress> LocalIPv4Addresses() {
    std::vector<HostAddress> addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        sockaddr_in address{};
        std::memcpy(&address, entry->ifa_addr, sizeof address);
        addresses.push_back({DottedAddress(ntohl(address.sin_addr.s_addr)), entry->ifa_name});
    }
    ::freeifaddrs(list);
    return addresses;
}

}  // namespace platform
