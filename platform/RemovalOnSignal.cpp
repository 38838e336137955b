#include "platform/RemovalOnSignal.h"

#include <algorithm>
#include <cstring>

#include "platform/RemovalTable.h"

namespace platform {

namespace removal {

// Initialized when the program is loaded, all zeros (free): the tables take some 650 KiB, and
// an initializer that ran at start-up would touch a page for every slot.
constinit Slot gSlots[kSlotCount];
constinit Child gChild;
constinit UndoSlot gUndoSlots[kUndoSlotCount];
constinit std::atomic<int> gDeferring{0};
constinit std::atomic<int> gDeferred{0};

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

ChildOnSignal::ChildOnSignal(int process, std::string_view noteIfDone) noexcept {
    // Only one child at a time: a second one is not passed the signal.
    if (removal::gChild.process.load() != 0 || process <= 0)
        return;
    const std::size_t size = std::min(noteIfDone.size(), std::size_t{removal::kMaxNoteBytes - 1});
    if (size != 0)  // an empty note may have no data at all
        std::memcpy(removal::gChild.note, noteIfDone.data(), size);
    removal::gChild.note[size] = '\0';
    removal::gChild.process.store(process);
    process_ = process;
}

ChildOnSignal::~ChildOnSignal() {
    if (process_ != 0)
        removal::gChild.process.store(0);
}

void RemovalOnSignal::Cancel() noexcept {
    if (slot_ < 0)
        return;
    removal::gSlots[slot_].state.store(removal::kFree);
    slot_ = -1;
}

void UndoOnSignal::Register(const std::string& target, const std::string& aside,
                            std::string_view note) noexcept {
    Cancel();
    if (target.empty() || target.size() >= removal::kMaxPathBytes ||
        aside.size() >= removal::kMaxPathBytes) {
        return;
    }
    for (int i = 0; i < removal::kUndoSlotCount; ++i) {
        removal::UndoSlot& slot = removal::gUndoSlots[i];
        int expected = removal::kFree;
        if (!slot.state.compare_exchange_strong(expected, removal::kBusy))
            continue;
        std::memcpy(slot.target, target.c_str(), target.size() + 1);
        std::memcpy(slot.aside, aside.c_str(), aside.size() + 1);
        const std::size_t size = std::min(note.size(), std::size_t{removal::kMaxNoteBytes - 1});
        if (size != 0)
            std::memcpy(slot.note, note.data(), size);
        slot.note[size] = '\0';
        slot.state.store(aside.empty() ? removal::kUndoRemove : removal::kUndoRestore);
        slot_ = i;
        return;
    }
}

void UndoOnSignal::Cancel() noexcept {
    if (slot_ < 0)
        return;
    removal::gUndoSlots[slot_].state.store(removal::kFree);
    slot_ = -1;
}

}  // namespace platform
