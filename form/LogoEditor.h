// Drawing on the logo: the picture being edited, the tool, the stroke the mouse is making, the
// operations on the whole picture, undo and redo, and whether the picture changed since it was
// loaded or saved. No toolkit: a view hands over presses, drags and releases in picture
// pixels and shows Picture() after each.
//
//   press -> drag ... -> release    the stroke, one step of the history
//   Invert, Shift, Flip..., Clear   one step each
//   Undo, Redo                      through the history (EditHistory.h)
//
// Every drawing tool paints in the colour opposite to the first pixel it touches, as paint
// programs' pens do: white under the press draws black, black draws white. The pen paints as
// it goes; a line, a rectangle and the text are shown where they would go while the mouse
// moves and become part of the picture on release.
#pragma once

#include <optional>
#include <string>

#include "form/EditHistory.h"
#include "logo/Picture.h"
#include "logo/PictureEdit.h"

namespace form {

enum class EditTool { kPen, kLine, kRectangle, kFilledRectangle, kFill, kText };

class LogoEditor {
public:
    // An all-white picture, unchanged.
    LogoEditor() = default;

    // Starts afresh on `picture`: no steps to undo, unchanged.
    void Load(const logo::Picture& picture);
    // The picture as it stands becomes the one saved: unchanged from here.
    void MarkSaved();

    // What the view shows: the picture with the stroke in progress on it.
    const logo::Picture& Picture() const { return stroke_ ? shown_ : history_.Current(); }
    // The picture without the stroke in progress: what is saved or queued.
    const logo::Picture& Committed() const { return history_.Current(); }
    // Whether the committed picture differs from the one loaded or last saved.
    bool Changed() const { return history_.Current() != saved_; }

    EditTool Tool() const { return tool_; }
    // A stroke in progress is finished first.
    void SetTool(EditTool tool);
    // The text the text tool draws (UTF-8).
    const std::string& Text() const { return text_; }
    void SetText(std::string utf8);

    // The stroke. A press outside the picture starts none; drags and the release may go
    // anywhere (what falls outside is left out). A drag or release without a press does
    // nothing. True when Picture() changed.
    bool Press(logo::Point at);
    bool Drag(logo::Point at);
    bool Release(logo::Point at);
    bool Stroking() const { return stroke_.has_value(); }

    // The operations on the whole picture, each one step; a stroke in progress is finished
    // first. True when Picture() changed.
    bool Invert();
    bool Shift(int dx, int dy, bool wrap);
    bool FlipLeftRight();
    bool FlipUpDown();
    bool Clear();
    // The text, centred on the picture in the colour opposite to the picture's first pixel.
    bool CentreText();

    bool CanUndo() const { return history_.CanUndo() || stroke_; }
    bool CanRedo() const { return !stroke_ && history_.CanRedo(); }
    // A stroke in progress is finished first, so undo takes it back.
    bool Undo();
    bool Redo();

private:
    struct Stroke {
        logo::Point start;
        logo::Point last;
        bool black;
    };
    // The stroke's picture from the committed one, up to `at`.
    logo::Picture Drawn(const Stroke& stroke, logo::Point at) const;
    // Finishes a stroke in progress as one step.
    void EndStroke();
    bool Apply(const logo::Picture& changed);

    EditHistory history_;
    logo::Picture saved_;
    EditTool tool_ = EditTool::kPen;
    std::string text_;
    std::optional<Stroke> stroke_;
    logo::Picture shown_;  // the committed picture with the stroke in progress
};

}  // namespace form
