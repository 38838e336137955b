// Linked into every program of the 32-bit build (see TickCount64.h), ahead of the thread
// library, so that the linker takes this import slot rather than kernel32.dll's.
#include "platform/win32/TickCount64.h"

#include <atomic>

#include "platform/win32/SystemFunction.h"

namespace {

using TickCount64Function = ULONGLONG(WINAPI*)();

// The last widened count, shared by all threads; a thread that lost the race to a newer count
// reads the clock again, so that no count goes backwards into a false wrap.
constinit std::atomic<std::uint64_t> lastCount{0};

ULONGLONG WINAPI WidenedTickCount() {
    std::uint64_t last = lastCount.load();
    for (;;) {
        const std::uint64_t next = platform::WidenTickCount(last, ::GetTickCount());
        if (lastCount.compare_exchange_weak(last, next))
            return next;
    }
}

constinit std::atomic<TickCount64Function> systemTickCount64{nullptr};
constinit std::atomic<bool> lookedUp{false};

// No function-local static here: their guards use the thread library, which calls this.
ULONGLONG WINAPI TickCount64() {
    if (!lookedUp.load(std::memory_order_acquire)) {
        systemTickCount64.store(
            platform::SystemFunction<TickCount64Function>(L"kernel32.dll", "GetTickCount64"),
            std::memory_order_relaxed);
        lookedUp.store(true, std::memory_order_release);
    }
    const TickCount64Function system = systemTickCount64.load(std::memory_order_relaxed);
    return system != nullptr ? system() : WidenedTickCount();
}

}  // namespace

// The import slot, under the name kernel32's import library gives it on 32-bit Windows.
extern "C" const TickCount64Function brivelinkTickCount64Slot __asm__("__imp__GetTickCount64@0");
extern "C" const TickCount64Function brivelinkTickCount64Slot = &TickCount64;
