// The table behind RemovalOnSignal, shared with the signal handler of each host (posix/,
// win32/). Not for other callers.
#pragma once

#include <atomic>

namespace platform::removal {

// The states of a slot. An atomic int is lock-free, so the handler may read it.
inline constexpr int kFree = 0;
inline constexpr int kBusy = 1;  // being filled in; the handler skips it
inline constexpr int kFile = 2;
inline constexpr int kFolder = 3;

// A program has a handful of temporaries at once: the private temporary folder, the database
// in it, a copy on its way into an install folder, a new user.reg.
inline constexpr int kSlotCount = 16;
inline constexpr int kMaxPathBytes = 4096;

struct Slot {
    std::atomic<int> state{kFree};
    char path[kMaxPathBytes]{};
};
static_assert(std::atomic<int>::is_always_lock_free);

extern Slot gSlots[kSlotCount];

// The child process whose process group a signal ending the program is passed on to (0: none),
// and the line written to standard error when the child turns out to have finished its work
// (exit status 0) before the signal reached it.
inline constexpr int kMaxNoteBytes = 1024;
struct Child {
    std::atomic<int> process{0};
    char note[kMaxNoteBytes]{};
};
static_assert(std::atomic<int>::is_always_lock_free);

extern Child gChild;

// Writes into a queue that a signal ending the program takes back (UndoOnSignal): the file
// `target` removed (kUndoRemove), or the file kept aside at `aside` moved back over it
// (kUndoRestore), and `note` written to standard error. Taken back only when no registered
// child had finished its work: a child that had (Wine raised the flag) leaves them in place.
// A batch of adds places a file per logo, hence more slots than for temporaries.
inline constexpr int kUndoRemove = 4;
inline constexpr int kUndoRestore = 5;
inline constexpr int kUndoSlotCount = 64;
struct UndoSlot {
    std::atomic<int> state{kFree};
    char target[kMaxPathBytes]{};
    char aside[kMaxPathBytes]{};
    char note[kMaxNoteBytes]{};
};

extern UndoSlot gUndoSlots[kUndoSlotCount];

// Ending signals put off (posix/EndingSignalsDeferred.h): how many steps that a signal must not
// split are under way, and the signal that came meanwhile (0: none).
extern std::atomic<int> gDeferring;
extern std::atomic<int> gDeferred;

}  // namespace platform::removal
