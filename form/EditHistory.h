// The pictures an edit went through, for undo and redo: each finished operation or stroke is
// one step. Undoing steps back through the earlier pictures; a new step after an undo drops the
// steps that were undone, as every editor does. A picture is 126 bytes, so the history keeps
// whole pictures rather than differences.
#pragma once

#include <cstddef>
#include <deque>

#include "logo/Picture.h"

namespace form {

class EditHistory {
public:
    // The steps kept; the oldest go beyond it.
    static constexpr std::size_t kSteps = 500;

    // The picture the history starts from, with no step to undo or redo.
    explicit EditHistory(const logo::Picture& start = {});

    // The picture as it now stands.
    const logo::Picture& Current() const { return pictures_[at_]; }

    // `picture` becomes the current one, one step after the previous; a picture the same as
    // the current one is no step. The steps undone before are gone. False when nothing changed.
    bool Push(const logo::Picture& picture);

    bool CanUndo() const { return at_ > 0; }
    bool CanRedo() const { return at_ + 1 < pictures_.size(); }
    // Steps back (or forth); false when there is no step that way.
    bool Undo();
    bool Redo();

private:
    // The pictures from the oldest kept; at_ is the current one.
    std::deque<logo::Picture> pictures_;
    std::size_t at_ = 0;
};

}  // namespace form
