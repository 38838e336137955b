#include "form/OffThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

namespace form {

// What the runner and its threads share: the window while the runner lives.
struct OffThread::Shared {
    std::mutex mutex;
    WindowThread* window = nullptr;  // null once the runner has gone
    std::atomic<bool> alive{true};
};

OffThread::OffThread(WindowThread& window) : shared_(std::make_shared<Shared>()) {
    shared_->window = &window;
}

OffThread::~OffThread() {
    std::lock_guard lock(shared_->mutex);
    shared_->window = nullptr;
    shared_->alive = false;
}

void OffThread::Run(std::function<std::function<void()>()> work) {
    std::thread([shared = shared_, work = std::move(work)] {
        std::function<void()> done = work();
        std::lock_guard lock(shared->mutex);
        if (shared->window == nullptr)
            return;
        shared->window->Post([shared, done = std::move(done)] {
            // The runner may have gone between the posting and this.
            if (shared->alive)
                done();
        });
    }).detach();
}

}  // namespace form
