// The window's thread for model tests: tasks posted from any thread wait here until the test
// runs them, on its own thread, as a window's event loop would.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "form/WindowThread.h"

namespace testing_support {

class PostedTasks : public form::WindowThread {
public:
    void Post(std::function<void()> task) override {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        posted_.notify_all();
    }

    // Runs the tasks posted so far (and those they post), in their order; how many ran.
    std::size_t RunPosted() {
        std::size_t ran = 0;
        for (;;) {
            std::vector<std::function<void()>> tasks;
            {
                std::lock_guard lock(mutex_);
                tasks.swap(tasks_);
            }
            if (tasks.empty())
                return ran;
            for (auto& task : tasks)
                task();
            ran += tasks.size();
        }
    }

    // Waits until at least `count` tasks wait, or `limit` has passed (a hang guard, far beyond
    // the moment the work takes); whether they came.
    bool WaitForPosted(std::size_t count = 1,
                       std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        return posted_.wait_for(lock, limit, [&] { return tasks_.size() >= count; });
    }

    std::size_t Waiting() {
        std::lock_guard lock(mutex_);
        return tasks_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace testing_support
