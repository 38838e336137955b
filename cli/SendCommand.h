// send FILE... [--port N] [--timeout SECONDS]: the logos straight to a handheld by a network
// HotSync of Brivelink's own (hotsync/), no Palm Desktop needed.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/LogoOptions.h"
#include "hotsync/NetSyncLayout.h"

namespace cli {

struct SendOptions {
    std::uint16_t port = hotsync::netsync::kDefaultPort;
    std::optional<std::uint32_t> timeoutSeconds;  // the wait for a handheld; none: until Ctrl+C
};

// Makes every database first (an unreadable file stops it before anything listens), waits for
// one handheld and installs them in one session. Prints each database installed, and for whom,
// on standard output, what went wrong on standard error. Returns the exit status: a failure
// when any database was not installed or the session failed. Ctrl+C while waiting, or during
// the session once the handheld is tidied up, ends the program as the signal does.
int RunSend(const std::vector<std::string>& files, const LogoOptions& options,
            const SendOptions& send, std::chrono::system_clock::time_point when);

}  // namespace cli
