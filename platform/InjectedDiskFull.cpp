/*
 * Keeps one process-wide count of bytes still writable, set and lifted by the object's lifetime
 * and drawn down by each write.
 */
#include "platform/InjectedDiskFull.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace platform {

namespace {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

std::atomic<std::size_t> room{kNoLimit};

}  // namespace

InjectedDiskFull::InjectedDiskFull(std::size_t bytes) {
    room = bytes;
}

InjectedDiskFull::~InjectedDiskFull() {
    room = kNoLimit;
}

std::size_t WritableBytes(std::size_t size) {
    std::size_t left = room.load();
    while (left != kNoLimit) {
        const std::size_t taken = std::min(size, left);
        // A failed exchange reloads `left`, and the share is worked out anew.
        if (room.compare_exchange_weak(left, left - taken))
            return taken;
    }
    return size;
}

}  // namespace platform
