/*
 * Turns mouse strokes and whole-picture commands into steps of one edit history. While a stroke
 * runs, its picture lives in shown_ and the history stays untouched; EndStroke moves it into the
 * history. Commands that change or save the picture end the stroke first, so they work on what the
 * user sees.
 */
#include "form/LogoEditor.h"

#include <utility>

#include "logo/PixelFont.h"

namespace form {

namespace {

bool Inside(logo::Point at) {
    return at.x >= 0 && at.y >= 0 && at.x < logo::kWidth && at.y < logo::kHeight;
}

}  // namespace

void LogoEditor::Load(const logo::Picture& picture) {
    // An unfinished stroke is dropped, not committed: it belongs to the picture being replaced.
    stroke_.reset();
    history_ = EditHistory(picture);
    saved_ = picture;
}

void LogoEditor::MarkSaved() {
    EndStroke();
    saved_ = history_.Current();
}

void LogoEditor::SetTool(EditTool tool) {
    // Must come before the tool changes, since Drawn reads tool_ and would continue the old stroke
    // with the new tool.
    EndStroke();
    tool_ = tool;
}

void LogoEditor::SetText(std::string utf8) {
    text_ = std::move(utf8);
}

logo::Picture LogoEditor::Drawn(const Stroke& stroke, logo::Point at) const {
    switch (tool_) {
        case EditTool::kPen:
            // The pen keeps what it drew so far (shown_) and joins the last point to this one,
            // so that a fast mouse leaves no gaps.
            return logo::WithLine(shown_, stroke.last, at, stroke.black);
        case EditTool::kLine:
            // Starting from the committed picture drops the previous drag's preview, so only the
            // latest line remains.
            return logo::WithLine(history_.Current(), stroke.start, at, stroke.black);
        case EditTool::kRectangle:
        case EditTool::kFilledRectangle:
            return logo::WithRectangle(history_.Current(), stroke.start, at, stroke.black,
                                       tool_ == EditTool::kFilledRectangle);
        case EditTool::kFill:
            // The fill goes where the press was; moving the mouse does not carry it along.
            return logo::FloodFilled(history_.Current(), stroke.start, stroke.black);
        case EditTool::kText:
            // The text moves with the mouse, its top left corner under it.
            return logo::WithText(history_.Current(), text_, at, stroke.black);
    }
    return history_.Current();
}

bool LogoEditor::Press(logo::Point at) {
    EndStroke();
    if (!Inside(at))
        return false;
    // The colour is fixed here for the whole stroke; Inside has already ensured that the pixel
    // exists.
    const Stroke stroke{at, at, !history_.Current().IsBlack(at.x, at.y)};
    // The pen draws on shown_, which may still hold an earlier stroke's picture.
    shown_ = history_.Current();
    shown_ = Drawn(stroke, at);
    stroke_ = stroke;
    return shown_ != history_.Current();
}

bool LogoEditor::Drag(logo::Point at) {
    if (!stroke_)
        return false;
    const logo::Picture before = shown_;
    shown_ = Drawn(*stroke_, at);
    // Moved only after drawing: a pen going from (2,3) to (5,3) needs the old point as the line's
    // start.
    stroke_->last = at;
    return shown_ != before;
}

bool LogoEditor::Release(logo::Point at) {
    if (!stroke_)
        return false;
    const logo::Picture before = shown_;
    Drag(at);
    EndStroke();
    // Compared with the last preview, so releasing where the last drag ended gives false though
    // the stroke is committed.
    return history_.Current() != before;
}

void LogoEditor::EndStroke() {
    if (!stroke_)
        return;
    stroke_.reset();
    history_.Push(shown_);
}

bool LogoEditor::Apply(const logo::Picture& changed) {
    return history_.Push(changed);
}

bool LogoEditor::Invert() {
    EndStroke();
    return Apply(logo::Inverted(history_.Current()));
}

bool LogoEditor::Shift(int dx, int dy, bool wrap) {
    EndStroke();
    return Apply(logo::Shifted(history_.Current(), dx, dy, wrap));
}

bool LogoEditor::FlipLeftRight() {
    EndStroke();
    return Apply(logo::FlippedLeftRight(history_.Current()));
}

bool LogoEditor::FlipUpDown() {
    EndStroke();
    return Apply(logo::FlippedUpDown(history_.Current()));
}

bool LogoEditor::Clear() {
    EndStroke();
    return Apply(logo::Picture{});
}

bool LogoEditor::CentreText() {
    EndStroke();
    // Taken after EndStroke, so that pixel (0,0) includes the finished stroke when it decides the
    // colour.
    const logo::Picture& current = history_.Current();
    return Apply(logo::WithCentredText(current, text_, !current.IsBlack(0, 0)));
}

bool LogoEditor::Undo() {
    EndStroke();
    return history_.Undo();
}

bool LogoEditor::Redo() {
    EndStroke();
    return history_.Redo();
}

}  // namespace form
