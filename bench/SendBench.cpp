// Sending: `brivelink-cli send` of 100 generated logos to the tests' stand-in handheld
// (tests/support/FakeHandheld) on 127.0.0.1, from the program's start to its end, against the
// same frames exchanged with the same stand-in by a minimal socket loop: the desktop's frames
// of one send, recorded once through a relay, each sent as soon as the handheld's frame before
// it has come in whole.
//
// Every round, either side, must leave the stand-in holding the 100 databases, one record each,
// and the sync ended; a round that does not fails the figure.
//
// Usage: send_bench --cli PATH [--unreadable-input] [benchmark flags]
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "FigureLine.h"
#include "MedianReporter.h"
#include "platform/TempFolder.h"
#include "support/FakeHandheld.h"
#include "support/LogoFiles.h"
#include "support/TempWinePrefix.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kLogoCount = 100;
constexpr int kCannotRun = 127;  // the exit status of a child that could not run its program
constexpr std::size_t kFrameHeader = 6;  // 1, the frame's id, its payload's length (32 bits)
// A blocked read or write gives up after this: far beyond the idle time of a loopback
// exchange, so that a stand-in that never answers fails the round instead of hanging it.
constexpr int kGuardSeconds = 10;

// A socket descriptor, closed when destroyed.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Small frames both ways, each answered before the next: sent at once, never held back to
// gather more, as the program's own sockets do.
void SetUpStream(int fd) {
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const timeval guard{kGuardSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof guard);
}

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Listens on a port of 127.0.0.1 the system picks; -1 when it cannot.
int ListenOnLoopback(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Accepts one connection, waiting at most the guard; -1 when none came.
int AcceptOne(int listener) {
    const timeval guard{kGuardSeconds, 0};
    ::setsockopt(listener, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0)
        SetUpStream(fd);
    return fd;
}

bool ReadExactly(int fd, std::uint8_t* into, std::size_t count) {
    while (count > 0) {
        const ssize_t got = ::recv(fd, into, count, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const Bytes& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t sent = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        at += static_cast<std::size_t>(sent);
    }
    return true;
}

// One whole frame, its header included, into `frame`; false when the link ended first.
bool ReadFrame(int fd, Bytes& frame) {
    frame.resize(kFrameHeader);
    if (!ReadExactly(fd, frame.data(), kFrameHeader) || frame[0] != 1)
        return false;
    const std::size_t length = std::size_t(frame[2]) << 24 | std::size_t(frame[3]) << 16 |
                               std::size_t(frame[4]) << 8 | frame[5];
    if (length > (1u << 20))
        return false;
    frame.resize(kFrameHeader + length);
    return ReadExactly(fd, frame.data() + kFrameHeader, length);
}

// What the stand-in must hold after a round: every logo's database with its record, and the
// sync ended. Empty when it does; what is wrong otherwise.
std::string Check(const fake_handheld::Outcome& outcome) {
    if (!outcome.broken.empty())
        return "the handheld could not read the desktop: " + outcome.broken;
    if (!outcome.endCode)
        return "the sync did not end";
    if (outcome.databases.size() != kLogoCount)
        return "the handheld holds " + std::to_string(outcome.databases.size()) +
               " databases, not " + std::to_string(kLogoCount);
    for (const fake_handheld::Database& db : outcome.databases) {
        if (db.records.size() != 1 || db.type != "Icon" || db.creator != "Sorv")
            return db.name + " is not a logo database of one record";
    }
    return "";
}

// kLogoCount group graphics, each a picture of its own; with --unreadable-input one is a
// folder.
class SendRun {
public:
    SendRun(bool unreadableInput, std::string cli) : cli_(std::move(cli)), root_(folder_.Path()) {
        for (int i = 0; i < kLogoCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "logo%03d.ngg", i);
            const fs::path file = root_ / name;
            if (unreadableInput && i == kLogoCount / 2) {
                fs::create_directory(file);
            } else {
                const logo::Picture picture =
                    logo_files::Draw([i](int x, int y) { return (x * 5 + y * 11 + i) % 7 < 3; });
                testing_support::WriteFileBytes(file, logo_files::GroupGraphicFile(picture));
            }
            logos_.push_back(file.string());
        }
    }

    // One `send` of every logo to a fresh stand-in. With `relay`, the stand-in talks to the
    // program through this process, which keeps the desktop's frames in `recorded`. Empty
    // when the round did its work; what went wrong otherwise.
    std::string Send(std::vector<Bytes>* recorded = nullptr) const {
        int errPipe[2];
        if (::pipe2(errPipe, O_CLOEXEC) != 0)
            return "no pipe";
        std::vector<std::string> args = {cli_, "send"};
        args.insert(args.end(), logos_.begin(), logos_.end());
        args.insert(args.end(), {"--port", "0", "--timeout", std::to_string(kGuardSeconds)});
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child < 0)
            return "fork failed";
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(errPipe[1], STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(kCannotRun);
        }
        ::close(errPipe[1]);
        Fd err(errPipe[0]);
        std::string why;
        std::string text = ReadLine(err.get());
        const std::optional<std::uint16_t> port = PortOf(text);
        if (!port) {
            why = "brivelink-cli send named no port: " + Trimmed(text);
        } else if (recorded) {
            why = Relay(*port, *recorded);
        } else {
            fake_handheld::FakeHandheld handheld(*port, fake_handheld::Script{});
            why = Check(handheld.Finish());
        }
        // The rest of its standard error, so that it never blocks on a full pipe.
        char buffer[512];
        ssize_t got;
        while ((got = ::read(err.get(), buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        int status = 0;
        ::waitpid(child, &status, 0);
        if (why.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            why = "brivelink-cli send failed: " + Trimmed(text);
        return why;
    }

private:
    static std::string Trimmed(std::string text) {
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    // Its standard error up to the first line's end (or its end).
    static std::string ReadLine(int fd) {
        std::string line;
        char c;
        while (::read(fd, &c, 1) == 1) {
            line += c;
            if (c == '\n')
                break;
        }
        return line;
    }

    // The port of "Waiting for a network HotSync on port N — ...".
    static std::optional<std::uint16_t> PortOf(const std::string& line) {
        const std::string before = "on port ";
        const std::size_t at = line.find(before);
        if (at == std::string::npos)
            return std::nullopt;
        const unsigned long port = std::strtoul(line.c_str() + at + before.size(), nullptr, 10);
        if (port == 0 || port > 65535)
            return std::nullopt;
        return static_cast<std::uint16_t>(port);
    }

    // Passes the frames between a stand-in and the program listening on `port`, the handheld
    // speaking first, each side in turn, until either side ends the link; keeps the
    // desktop's.
    static std::string Relay(std::uint16_t port, std::vector<Bytes>& recorded) {
        std::uint16_t relayPort = 0;
        Fd listener(ListenOnLoopback(relayPort));
        if (listener.get() < 0)
            return "the relay cannot listen";
        Fd desktop(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const sockaddr_in address = Loopback(port);
        if (desktop.get() < 0 ||
            ::connect(desktop.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
                0)
            return "the relay cannot reach brivelink-cli";
        SetUpStream(desktop.get());
        fake_handheld::FakeHandheld handheld(relayPort, fake_handheld::Script{});
        {
            Fd device(AcceptOne(listener.get()));
            if (device.get() < 0)
                return "the handheld did not connect to the relay";
            Bytes frame;
            while (ReadFrame(device.get(), frame) && WriteAll(desktop.get(), frame) &&
                   ReadFrame(desktop.get(), frame)) {
                recorded.push_back(frame);
                if (!WriteAll(device.get(), frame))
                    break;
            }
        }
        return Check(handheld.Finish());
    }

    platform::TempFolder folder_;
    std::string cli_;
    fs::path root_;
    std::vector<std::string> logos_;
};

SendRun* run = nullptr;
std::vector<Bytes> desktopFrames;

void CliSend(benchmark::State& state) {
    for (auto _ : state) {
        const std::string why = run->Send();
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
}

// The desktop's side reduced to its frames: listen, then for each recorded frame read the
// handheld's frame and send it; after the last, read the handheld's answer and close.
std::string ExchangeFrames() {
    std::uint16_t port = 0;
    Fd listener(ListenOnLoopback(port));
    if (listener.get() < 0)
        return "cannot listen on 127.0.0.1";
    fake_handheld::FakeHandheld handheld(port, fake_handheld::Script{});
    {
        Fd device(AcceptOne(listener.get()));
        if (device.get() < 0)
            return "the handheld did not connect";
        Bytes frame;
        for (const Bytes& reply : desktopFrames) {
            if (!ReadFrame(device.get(), frame) || !WriteAll(device.get(), reply))
                return "the handheld ended the link early";
        }
        if (!ReadFrame(device.get(), frame))
            return "the handheld did not answer the last frame";
    }
    return Check(handheld.Finish());
}

void FrameLoop(benchmark::State& state) {
    if (desktopFrames.empty()) {
        state.SkipWithError("no frames to exchange: the recorded send failed");
        return;
    }
    for (auto _ : state) {
        const std::string why = ExchangeFrames();
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchOptions options(argc, argv);
    const bool unreadableInput = options.TakeFlag(bench::kUnreadableInputFlag);
    const std::optional<std::string> cli = options.TakeValue("--cli");
    if (!cli) {
        std::fprintf(stderr, "usage: %s --cli PATH-OF-brivelink-cli [benchmark flags]\n", argv[0]);
        return 2;
    }
    SendRun sendRun(unreadableInput, *cli);
    run = &sendRun;
    if (const std::string why = sendRun.Send(&desktopFrames); !why.empty()) {
        std::fprintf(stderr, "the recorded send: %s\n", why.c_str());
        desktopFrames.clear();
    }
    for (auto* b : {benchmark::RegisterBenchmark("cli_send", CliSend),
                    benchmark::RegisterBenchmark("frame_loop", FrameLoop)})
        b->UseRealTime()->Iterations(1);  // repeated as every benchmark is (MedianReporter.h)

    bench::MedianReporter reporter;
    bench::RunWithRepetitions(options.Count(), options.Arguments(), reporter);
    bench::PrintFigure(
        "send: 100 logos (brivelink-cli send to the test handheld)", reporter.Seconds("cli_send"),
        "the same frames exchanged by a minimal socket loop", reporter.Seconds("frame_loop"), 1.5);
    return bench::ExitCode();
}
