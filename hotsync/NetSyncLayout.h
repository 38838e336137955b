// Network HotSync on TCP: the handheld connects to the desktop's port 14238 and every packet
// either way is one frame:
// | offset | size | field                                                   |
// |      0 |    1 | type: 1 data, 2 tickle (a keep-alive, no payload)       |
// |      1 |    1 | transaction id                                          |
// |      2 |    4 | payload length (BE), at most 1 MiB                      |
// |      6 |    n | payload                                                 |
// The handheld's first frame carries transaction id 0xFF; each later one carries the id of the
// desktop frame it answers. The desktop numbers its frames 1..254, then 1 again.
//
// Before the first DLP request the two sides trade five fixed packets, the ritual: the
// handheld's greeting (22 bytes, first byte 0x90), the desktop's answer (50 bytes, 0x12), the
// handheld's second (50 bytes, 0x92), the desktop's (46 bytes, 0x13), the handheld's last
// (8 bytes, 0x93). Only their sizes and first bytes are checked: handhelds vary the rest
// (their own address, byte order of some fields).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace hotsync::netsync {

inline constexpr std::uint16_t kDefaultPort = 14238;

namespace frame {
inline constexpr std::size_t kHeaderSize = 6;
inline constexpr std::size_t kTypeOffset = 0;
inline constexpr std::size_t kIdOffset = 1;
inline constexpr std::size_t kLengthOffset = 2;
inline constexpr std::uint8_t kData = 1;
inline constexpr std::uint8_t kTickle = 2;
inline constexpr std::uint32_t kLargestPayload = 0x100000;  // 1 MiB
inline constexpr std::uint8_t kFirstHandheldId = 0xFF;
inline constexpr std::uint8_t kFirstDesktopId = 1;
inline constexpr std::uint8_t kLastDesktopId = 0xFE;
}  // namespace frame

namespace ritual {
inline constexpr std::size_t kGreetingSize = 22;
inline constexpr std::uint8_t kGreetingKind = 0x90;
inline constexpr std::size_t kSecondSize = 50;
inline constexpr std::uint8_t kSecondKind = 0x92;
inline constexpr std::size_t kLastSize = 8;
inline constexpr std::uint8_t kLastKind = 0x93;

// The desktop's answer to the greeting: kind 0x12, then its address and two more bytes at
// 30..35 (a fixed private address, which handhelds do not act on).
inline constexpr std::array<std::uint8_t, 50> kDesktopAnswer = {
    0x12, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00,
    0x24, 0xFF, 0xFF, 0xFF, 0xFF, 0x3C, 0x00, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xC0, 0xA8, 0x01, 0x21, 0x04, 0x27, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// The desktop's last ritual packet: kind 0x13.
inline constexpr std::array<std::uint8_t, 46> kDesktopLast = {
    0x13, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x20, 0xFF, 0xFF,
    0xFF, 0xFF, 0x00, 0x3C, 0x00, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
}  // namespace ritual

}  // namespace hotsync::netsync
