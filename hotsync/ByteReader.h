// A cursor over bytes from the handheld: every read is checked against the end first, and a
// read past it throws ProtocolError naming what was being read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "hotsync/SyncError.h"

namespace hotsync {

class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, const char* what)
        : bytes_(bytes), what_(what) {}

    std::uint8_t U8() { return Take(1)[0]; }
    std::uint16_t U16() {
        auto b = Take(2);
        return static_cast<std::uint16_t>(b[0] << 8 | b[1]);
    }
    std::uint32_t U32() {
        auto b = Take(4);
        return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 |
               b[3];
    }
    std::span<const std::uint8_t> Take(std::size_t count) {
        if (count > bytes_.size() - at_)
            throw ProtocolError(std::string(what_) + " runs past its end");
        auto part = bytes_.subspan(at_, count);
        at_ += count;
        return part;
    }
    void Skip(std::size_t count) { Take(count); }
    // A zero-terminated string of at most the rest; without its NUL, ProtocolError.
    std::string TextToNul() {
        for (std::size_t end = at_; end < bytes_.size(); ++end) {
            if (bytes_[end] == 0) {
                std::string text(bytes_.begin() + at_, bytes_.begin() + end);
                at_ = end + 1;
                return text;
            }
        }
        throw ProtocolError(std::string(what_) + " has a name without its end");
    }
    std::size_t Left() const { return bytes_.size() - at_; }
    std::size_t Position() const { return at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    const char* what_;
};

}  // namespace hotsync
