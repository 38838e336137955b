// A small byte writer with a cursor, for the fixed layouts of the logo database (big-endian)
// and of the logo files (little-endian).
// Every field goes in through an explicit call, never through a struct's memory layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace logo {

class ByteWriter {
public:
    void putU8(std::uint8_t value) { bytes_.push_back(value); }

    void putU16Be(std::uint16_t value) {
        putU8(static_cast<std::uint8_t>(value >> 8));
        putU8(static_cast<std::uint8_t>(value));
    }

    // The low 24 bits, most significant byte first (a record's unique ID).
    void putU24Be(std::uint32_t value) {
        putU8(static_cast<std::uint8_t>(value >> 16));
        putU16Be(static_cast<std::uint16_t>(value));
    }

    void putU32Be(std::uint32_t value) {
        putU16Be(static_cast<std::uint16_t>(value >> 16));
        putU16Be(static_cast<std::uint16_t>(value));
    }

    void putU16Le(std::uint16_t value) {
        putU8(static_cast<std::uint8_t>(value));
        putU8(static_cast<std::uint8_t>(value >> 8));
    }

    void putU32Le(std::uint32_t value) {
        putU16Le(static_cast<std::uint16_t>(value));
        putU16Le(static_cast<std::uint16_t>(value >> 16));
    }

    void putBytes(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }

    // Four characters in file order, as type and creator are stored.
    void putFourCc(std::string_view fourCc) {
        for (char c : fourCc.substr(0, 4))
            putU8(static_cast<std::uint8_t>(c));
    }

    // `text` in a field of `size` bytes, the rest zero. The caller makes sure it fits with its
    // terminator.
    void putZeroPadded(std::string_view text, std::size_t size) {
        std::size_t end = bytes_.size() + size;
        for (char c : text)
            putU8(static_cast<std::uint8_t>(c));
        bytes_.resize(end, 0);
    }

    void putZeros(std::size_t count) { bytes_.resize(bytes_.size() + count, 0); }

    std::size_t position() const noexcept { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }
    std::vector<std::uint8_t> take() && { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace logo
