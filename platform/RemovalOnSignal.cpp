#include "platform/RemovalOnSignal.h"

#include <cstring>

#include "platform/RemovalTable.h"

namespace platform {

namespace removal {

Slot gSlots[kSlotCount];

}  // namespace removal

void RemovalOnSignal::Register(const std::string& path, Kind kind) noexcept {
    Cancel();
    if (path.empty() || path.size() >= removal::kMaxPathBytes)
        return;
    for (int i = 0; i < removal::kSlotCount; ++i) {
        removal::Slot& slot = removal::gSlots[i];
        int expected = removal::kFree;
        // Claimed as busy first, so that a handler running meanwhile skips the half-copied path.
        if (!slot.state.compare_exchange_strong(expected, removal::kBusy))
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.state.store(kind == Kind::kFile ? removal::kFile : removal::kFolder);
        slot_ = i;
        return;
    }
}

void RemovalOnSignal::Cancel() noexcept {
    if (slot_ < 0)
        return;
    removal::gSlots[slot_].state.store(removal::kFree);
    slot_ = -1;
}

}  // namespace platform
