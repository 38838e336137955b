// Two pieces of work done at once, on this thread and one more: for the few jobs large enough
// that a second core takes much of their time off (reading a hive of a hundred megabytes).
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// The bytes of work (read or scanned) below which one thread does it sooner than two.
inline constexpr std::size_t kWorthASecondThread = std::size_t{16} << 20;

// Runs `here` on this thread and `there` on another, and returns once both are done. When no
// thread can be made, `there` runs after `here` on this one. An exception that `there` raised
// is raised here, after both are done (one of `here` first).
void RunSideBySide(const std::function<void()>& here, const std::function<void()>& there);

}  // namespace platform
