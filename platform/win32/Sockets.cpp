// The TCP sockets of platform/Sockets.h on Windows, through Winsock 2 and only calls Windows XP
// has: select() for every wait (no WSAPoll), addresses formatted by the program (no
// inet_ntop), GetAdaptersAddresses for the machine's addresses. Sockets are non-blocking; each
// wait is a select() of at most kCancelPollInterval, repeated until its time is up, so that a
// raised cancel flag ends it at once. The port is taken with SO_EXCLUSIVEADDRUSE, so that no
// other program can listen on it beside this one unnoticed.
#include <winsock2.h>
#include <ws2tcpip.h>
// After winsock2.h, which must come before windows.h.
#include <iphlpapi.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/RunError.h"
#include "platform/Sockets.h"
#include "platform/TextEncoding.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Winsock started once for the process, at its first socket; never stopped (the process's end
// does that).
void StartWinsock() {
    static std::once_flag started;
    static int failure = 0;
    std::call_once(started, [] {
        WSADATA data{};
        failure = ::WSAStartup(MAKEWORD(2, 2), &data);
    });
    if (failure != 0)
        throw NetworkError("cannot start Windows Sockets", "error " + std::to_string(failure));
}

// The words of the Winsock errors a HotSync meets; the number for the rest.
std::string Reason(int code) {
    switch (code) {
        case WSAEACCES:
            return "permission denied";
        case WSAEADDRNOTAVAIL:
            return "address not available";
        case WSAENETDOWN:
            return "the network is down";
        case WSAECONNREFUSED:
            return "connection refused";
        case WSAECONNRESET:
            return "connection reset by the other side";
        case WSAETIMEDOUT:
            return "connection timed out";
        case WSAEMFILE:
        case WSAENOBUFS:
            return "too many connections open";
        default:
            return "Winsock error " + std::to_string(code);
    }
}

[[noreturn]] void ThrowNetwork(const std::string& operation, int code) {
    throw NetworkError(operation, Reason(code));
}

SOCKET Sock(std::intptr_t handle) {
    return static_cast<SOCKET>(handle);
}

std::intptr_t Handle(SOCKET socket) {
    return socket == INVALID_SOCKET ? StreamSocket::kNoHandle : static_cast<std::intptr_t>(socket);
}

void MakeNonBlocking(SOCKET socket) {
    u_long on = 1;
    if (::ioctlsocket(socket, FIONBIO, &on) != 0)
        ThrowNetwork("cannot set up the connection", ::WSAGetLastError());
}

bool Cancelled(const CancelFlag* cancel) {
    return cancel != nullptr && cancel->load();
}

// Selects `socket` for reading (or writing) until ready, the time is up or the flag is raised.
WaitOutcome WaitFor(SOCKET socket, bool forWriting, std::chrono::milliseconds timeout,
                    const CancelFlag* cancel) {
    const Clock::time_point end = Clock::now() + timeout;
    for (;;) {
        if (Cancelled(cancel))
            return WaitOutcome::kCancelled;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() < 0)
            return WaitOutcome::kTimedOut;
        const auto slice = std::min(left, kCancelPollInterval);
        fd_set set;
        FD_ZERO(&set);
        FD_SET(socket, &set);
        // A failed connect or a reset shows in the exception set.
        fd_set failed;
        FD_ZERO(&failed);
        FD_SET(socket, &failed);
        timeval wait{0, static_cast<long>(slice.count() * 1000)};
        const int ready =
            ::select(0, forWriting ? nullptr : &set, forWriting ? &set : nullptr, &failed, &wait);
        if (ready > 0)
            return WaitOutcome::kReady;
        if (ready == SOCKET_ERROR)
            ThrowNetwork("cannot wait for the connection", ::WSAGetLastError());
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
    return WaitFor(Sock(handle_), false, timeout, cancel);
}

std::size_t StreamSocket::Receive(std::span<std::uint8_t> buffer, bool& wouldWait) {
    wouldWait = false;
    const int size = static_cast<int>(std::min<std::size_t>(buffer.size(), 1 << 20));
    const int got = ::recv(Sock(handle_), reinterpret_cast<char*>(buffer.data()), size, 0);
    if (got >= 0)
        return static_cast<std::size_t>(got);
    const int error = ::WSAGetLastError();
    if (error == WSAEWOULDBLOCK) {
        wouldWait = true;
        return 0;
    }
    if (error == WSAECONNRESET || error == WSAECONNABORTED || error == WSAESHUTDOWN ||
        error == WSAETIMEDOUT)
        return 0;
    ThrowNetwork("cannot read from the connection", error);
}

WaitOutcome StreamSocket::SendAll(std::span<const std::uint8_t> bytes,
                                  std::chrono::milliseconds timeout, const CancelFlag* cancel) {
    const Clock::time_point end = Clock::now() + timeout;
    while (!bytes.empty()) {
        const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20));
        const int sent =
            ::send(Sock(handle_), reinterpret_cast<const char*>(bytes.data()), size, 0);
        if (sent > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(sent));
            continue;
        }
        const int error = ::WSAGetLastError();
        if (error != WSAEWOULDBLOCK) {
            if (error == WSAECONNRESET || error == WSAECONNABORTED || error == WSAESHUTDOWN)
                throw ConnectionClosedError();
            ThrowNetwork("cannot send on the connection", error);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        const WaitOutcome room =
            WaitFor(Sock(handle_), true, std::max(left, std::chrono::milliseconds(0)), cancel);
        if (room != WaitOutcome::kReady)
            return room;
    }
    return WaitOutcome::kReady;
}

std::string StreamSocket::PeerAddress() const {
    sockaddr_in peer{};
    int size = sizeof peer;
    if (::getpeername(Sock(handle_), reinterpret_cast<sockaddr*>(&peer), &size) != 0 ||
        peer.sin_family != AF_INET)
        return {};
    return DottedAddress(ntohl(peer.sin_addr.s_addr));
}

void StreamSocket::Close() noexcept {
    if (handle_ != kNoHandle)
        ::closesocket(Sock(handle_));
    handle_ = kNoHandle;
}

ListeningSocket::ListeningSocket(std::uint16_t port) {
    StartWinsock();
    const std::string operation = "cannot listen on port " + std::to_string(port);
    const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket == INVALID_SOCKET)
        ThrowNetwork(operation, ::WSAGetLastError());
    handle_ = Handle(socket);
    // Not inherited by programs started later; XP SP1 and later (SetHandleInformation).
    ::SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
    BOOL on = TRUE;
    ::setsockopt(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on),
                 sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = ::WSAGetLastError();
        Close();
        // Another program's exclusive hold answers "access denied".
        if (error == WSAEADDRINUSE || error == WSAEACCES)
            throw PortInUseError(port);
        ThrowNetwork(operation, error);
    }
    if (::listen(socket, SOMAXCONN) != 0) {
        const int error = ::WSAGetLastError();
        Close();
        ThrowNetwork(operation, error);
    }
    MakeNonBlocking(socket);
    sockaddr_in bound{};
    int size = sizeof bound;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &size);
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
            WaitFor(Sock(handle_), false, std::max(left, std::chrono::milliseconds(0)), cancel);
        if (outcome != WaitOutcome::kReady)
            return {};
        const SOCKET accepted = ::accept(Sock(handle_), nullptr, nullptr);
        if (accepted != INVALID_SOCKET) {
            StreamSocket stream(Handle(accepted));
            ::SetHandleInformation(reinterpret_cast<HANDLE>(accepted), HANDLE_FLAG_INHERIT, 0);
            MakeNonBlocking(accepted);
            BOOL on = TRUE;
            ::setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
                         sizeof on);
            return stream;
        }
        // A connection that went away before it was accepted: wait for the next.
        const int error = ::WSAGetLastError();
        if (error != WSAEWOULDBLOCK && error != WSAECONNRESET && error != WSAEINTR)
            ThrowNetwork("cannot accept a connection", error);
    }
}

void ListeningSocket::Close() noexcept {
    if (handle_ != StreamSocket::kNoHandle)
        ::closesocket(Sock(handle_));
    handle_ = StreamSocket::kNoHandle;
}

StreamSocket ConnectToLoopback(std::uint16_t port) {
    StartWinsock();
    const std::string operation = "cannot connect to port " + std::to_string(port);
    const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket == INVALID_SOCKET)
        ThrowNetwork(operation, ::WSAGetLastError());
    StreamSocket stream(Handle(socket));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = ::WSAGetLastError();
        if (error == WSAECONNREFUSED)
            throw ConnectionRefusedError(port);
        ThrowNetwork(operation, error);
    }
    MakeNonBlocking(socket);
    BOOL on = TRUE;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    return stream;
}

std::vector<HostAddress> LocalIPv4Addresses() {
    std::vector<HostAddress> addresses;
    constexpr ULONG kFlags =
        GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The list may grow between the calls: ask again with the size it needs, a few times.
    for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.assign(size, 0);
        result =
            ::GetAdaptersAddresses(AF_INET, kFlags, nullptr,
                                   reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    if (result != NO_ERROR)
        return addresses;
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data());
         adapter != nullptr; adapter = adapter->Next) {
        if (adapter->OperStatus != IfOperStatusUp || adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK)
            continue;
        const std::u16string friendly =
            adapter->FriendlyName == nullptr
                ? std::u16string()
                : std::u16string(reinterpret_cast<const char16_t*>(adapter->FriendlyName));
        for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter->FirstUnicastAddress;
             unicast != nullptr; unicast = unicast->Next) {
            const sockaddr* address = unicast->Address.lpSockaddr;
            if (address == nullptr || address->sa_family != AF_INET)
                continue;
            const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
            const std::uint32_t value = ntohl(ipv4->sin_addr.s_addr);
            if ((value >> 24) == 127)
                continue;
            addresses.push_back({DottedAddress(value), Utf16ToUtf8(friendly)});
        }
    }
    return addresses;
}

}  // namespace platform
