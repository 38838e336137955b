// A stand-in handheld for the network HotSync tests: it connects to the desktop on 127.0.0.1,
// plays the handheld's side of the ritual and answers DLP requests from databases it holds in
// memory, as the handhelds recorded in the protocol notes do. Its packets are read and built
// here, apart from the program's own DLP code, so that a slip there is not shared. A script
// makes it misbehave at a chosen request: answer with a DLP error, drop the link, fall silent,
// swallow one request, or wait for the test before answering.
//
// Every wait of its own is bounded (kGuard), so a test whose desktop side hangs fails instead
// of hanging.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fake_handheld {

inline constexpr std::chrono::seconds kGuard{10};

struct Record {
    std::uint32_t uid = 0;
    std::uint8_t attributes = 0;
    std::uint8_t category = 0;
    std::vector<std::uint8_t> data;
};

struct Database {
    std::string name;
    std::string type = "Icon";
    std::string creator = "Sorv";
    std::uint16_t flags = 0;
    std::uint16_t version = 0;
    std::vector<std::uint8_t> appInfo;
    std::vector<Record> records;
    bool open = false;
};

// Where the link drops.
enum class Drop { kNever, kBeforeGreeting, kAfterGreeting, kAfterSecond, kAtRequest };

struct Script {
    std::string userName = "Ben Okafor";
    std::uint16_t dlpMajor = 1;  // below 1.2 FindDB is unknown: the desktop must list
    std::uint16_t dlpMinor = 2;
    std::vector<Database> databases;
    std::size_t listPage = 20;  // database list entries per reply

    // The request the fault happens at: the first one of this function.
    std::uint8_t faultFunction = 0;
    std::uint16_t errorCode = 0;         // answer it with this DLP error
    Drop drop = Drop::kNever;            // kAtRequest: close the link instead of answering it
    bool silent = false;                 // never answer it nor anything after
    bool swallow = false;                // do not answer it, but answer the requests after it
    bool holdUntilReleased = false;      // answer it once Release() is called
    std::vector<std::uint8_t> rawReply;  // answer it with this payload instead

    // Instead of the greeting frame, these bytes (a hostile peer), each `bytePause` apart; then
    // the stand-in waits for the desktop to close the link.
    std::vector<std::uint8_t> rawOpening;
    std::chrono::milliseconds bytePause{0};
};

struct Outcome {
    std::vector<std::uint8_t> functions;   // every request seen, in order
    std::vector<Database> databases;       // what it holds at the end
    std::vector<std::string> log;          // the HotSync log lines written
    std::optional<std::uint16_t> endCode;  // EndOfSync's termination code
    bool desktopClosed = false;            // the desktop closed the link (rather than the guard)
    std::string broken;  // what the desktop sent that this handheld could not read; empty: none
};

class FakeHandheld {
public:
    // Connects to `port` on 127.0.0.1 from a thread of its own and plays `script`.
    FakeHandheld(std::uint16_t port, Script script);
    ~FakeHandheld();

    // Lets a held request be answered.
    void Release();
    // Waits (at most kGuard) until the held or swallowed request has come.
    bool WaitForFault();
    // Waits for the thread and gives what happened.
    Outcome Finish();

private:
    void Run(std::uint16_t port);
    void RunSession(std::uint16_t port);

    Script script_;
    Outcome outcome_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    bool faultReached_ = false;
    std::thread thread_;
};

// Finds a database by name in an outcome; null when absent.
const Database* Held(const Outcome& outcome, const std::string& name);

}  // namespace fake_handheld
