/*
 * Moves one index over a deque that is never empty, so Current() has a picture to return after
 * every call.
 */
#include "form/EditHistory.h"

namespace form {

EditHistory::EditHistory(const logo::Picture& start) : pictures_{start} {}

bool EditHistory::Push(const logo::Picture& picture) {
    if (picture == Current())
        return false;
    pictures_.erase(pictures_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, pictures_.end());
    pictures_.push_back(picture);
    // 500 steps need 501 pictures: a 502nd drops the oldest, and at_, set after that, stays 500.
    if (pictures_.size() > kSteps + 1)
        pictures_.pop_front();
    at_ = pictures_.size() - 1;
    return true;
}

bool EditHistory::Undo() {
    if (!CanUndo())
        return false;
    --at_;
    return true;
}

bool EditHistory::Redo() {
    if (!CanRedo())
        return false;
    ++at_;
    return true;
}

}  // namespace form
