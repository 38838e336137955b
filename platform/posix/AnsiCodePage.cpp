#include "platform/AnsiCodePage.h"

#include <atomic>

namespace platform {

namespace {

// Read by any thread that converts Palm Desktop's text; set once the prefix is known.
std::atomic<unsigned> codePage{kWesternCodePage};

}  // namespace

unsigned AnsiCodePage() {
    return codePage.load(std::memory_order_relaxed);
}

void UseAnsiCodePage(unsigned value) {
    codePage.store(value, std::memory_order_relaxed);
}

}  // namespace platform
