// DLP requests and replies as data (their layouts in DlpLayout.h): a request is a function and
// its arguments, a reply the same with an error code. The reply's reader checks every wrapper
// against the packet before it takes an argument.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace hotsync {

struct DlpArgument {
    std::uint8_t id = 0;
    std::vector<std::uint8_t> data;
};

struct DlpRequest {
    std::uint8_t function = 0;
    std::vector<DlpArgument> arguments;
};

struct DlpReply {
    std::uint8_t function = 0;  // without the reply bit
    std::uint16_t error = 0;
    std::vector<DlpArgument> arguments;

    // The argument of that id, or null.
    const DlpArgument* Find(std::uint8_t id) const;
};

// The request's packet, each argument in the smallest wrapper its size allows.
std::vector<std::uint8_t> EncodeRequest(const DlpRequest& request);

// The reply in `packet`. Throws ProtocolError for a packet too short, without the reply bit,
// or with an argument that runs past its end.
DlpReply DecodeReply(std::span<const std::uint8_t> packet);

}  // namespace hotsync
