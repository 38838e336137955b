// Work done away from the window's thread: each piece runs on a thread of its own, and what it
// hands back runs on the window's thread (WindowThread), unless the runner has gone by then.
// A piece that takes long (a hostile picture) holds up nothing but its own thread; the window
// goes on, and drops its result when it comes if the user has moved on meanwhile.
#pragma once

#include <functional>
#include <memory>

#include "form/WindowThread.h"

namespace form {

class OffThread {
public:
    // `window` must outlive this runner.
    explicit OffThread(WindowThread& window);
    // Results that come after this are dropped; threads still at work finish by themselves.
    ~OffThread();
    OffThread(const OffThread&) = delete;
    OffThread& operator=(const OffThread&) = delete;

    // Runs `work` on a new thread; the task it returns is posted to the window's thread. Throws
    // std::system_error when no thread can be started.
    void Run(std::function<std::function<void()>()> work);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace form
