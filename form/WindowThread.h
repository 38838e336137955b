// Work that runs away from the window's thread hands its result back through this service: each
// window posts the task into its own event loop (Qt: a queued call; the Windows window: a posted
// message), and tests run the posted tasks when they choose. Post may be called from any thread.
#pragma once
#include <functional>
namespace form {
class WindowThread {
public:
    virtual ~WindowThread() = default;
    virtual void Post(std::function<void()> task) = 0;
};
}  // namespace form
