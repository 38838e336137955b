// A logo reader for tests of the reading away from the window's thread: it reads as
// logo::ReadLogoFile does, but holds back the reading of one file until the test lets it go.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>

#include "logo/ReadLogo.h"

namespace testing_support {

// A reader that holds back the reading of one file until the test lets it go.
class HeldReader {
public:
    explicit HeldReader(std::string heldName) : heldName_(std::move(heldName)) {}

    logo::ReadResult operator()(logo::LogoKind kind, const std::string& path) {
        const std::size_t at = path.size() - std::min(path.size(), heldName_.size() + 1);
        if (path.ends_with(heldName_) && (path[at] == '/' || path[at] == '\\')) {
            std::unique_lock lock(mutex_);
            held_ = true;
            changed_.notify_all();
            // A hang guard far beyond the test's own steps: a reading on the window's thread
            // would never see the release, and the test then fails on timedOut.
            timedOut_ =
                !changed_.wait_for(lock, std::chrono::seconds(20), [&] { return released_; });
        }
        return logo::ReadLogoFile(kind, path);
    }

    bool WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return held_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    bool TimedOut() {
        std::lock_guard lock(mutex_);
        return timedOut_;
    }

private:
    std::string heldName_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
    bool timedOut_ = false;
};

}  // namespace testing_support
