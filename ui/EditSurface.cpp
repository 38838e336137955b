/*
 * Turns mouse and key events on the enlarged preview into editor commands of the form model. The
 * surface is an event filter on the image: a left press in Edit mode starts a stroke, moves
 * continue it and the release ends it, with pressed_ tying the three together, and each point is
 * converted from widget coordinates to a logo pixel first. Returning true keeps an event from the
 * image; returning false lets the image have it as usual.
 */
#include "ui/EditSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

#include "form/FormModel.h"
#include "form/PreviewScale.h"
#include "ui/PreviewImage.h"

namespace ui {

namespace {

// The logo pixel under `position` (in the widget's own pixels) of the preview.
logo::Point PixelUnder(const QWidget& image, QPointF position) {
    const qreal ratio = image.devicePixelRatioF();
    const QSize device = (QSizeF(image.size()) * ratio).toSize();
    const form::PreviewPlace place = form::PlacePreview(device.width(), device.height());
    // Rounds down rather than towards zero, since a drag can leave the widget: at a ratio of 1.5,
    // x = 10.5 gives 15.75 and so 15, while x = -0.4 gives -0.6 and so -1, not 0.
    return form::PixelAt(place, static_cast<int>(std::floor(position.x() * ratio)),
                         static_cast<int>(std::floor(position.y() * ratio)));
}

}  // namespace

EditSurface::EditSurface(PreviewImage& image, form::FormModel& model)
    : QObject(&image), image_(image), model_(model) {
    image_.installEventFilter(this);
}

bool EditSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &image_)
        return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !model_.Editing())
                return false;
            image_.setFocus(Qt::MouseFocusReason);
            pressed_ = true;
            model_.EditPress(PixelUnder(image_, mouse->position()));
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Without a press taken here the move is no drag. The mode is not asked again, so a
            // stroke once begun is passed on up to its release.
            if (!pressed_)
                return false;
            model_.EditDrag(PixelUnder(image_, mouse->position()));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !pressed_)
                return false;
            pressed_ = false;
            model_.EditRelease(PixelUnder(image_, mouse->position()));
            return true;
        }
        case QEvent::KeyPress: {
            const std::optional<form::EditKey> key = EditKeyOf(*static_cast<QKeyEvent*>(event));
            return key && model_.EditKeyPress(*key);
        }
        default:
            return false;
    }
}

std::optional<form::EditKey> EditKeyOf(const QKeyEvent& event) {
    form::EditKey key;
    key.control = event.modifiers().testFlag(Qt::ControlModifier);
    key.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    const int code = event.key();
    switch (code) {
        case Qt::Key_Left:
            key.named = form::EditKey::kLeft;
            return key;
        case Qt::Key_Right:
            key.named = form::EditKey::kRight;
            return key;
        case Qt::Key_Up:
            key.named = form::EditKey::kUp;
            return key;
        case Qt::Key_Down:
            key.named = form::EditKey::kDown;
            return key;
        case Qt::Key_Delete:
            key.named = form::EditKey::kDelete;
            return key;
        default:
            break;
    }
    // Qt gives the letter keys the codes of the capitals whether or not Shift is down, in one
    // unbroken run: Key_C is two past Key_A and becomes 'C'.
    if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        key.letter = static_cast<char>('A' + (code - Qt::Key_A));
        return key;
    }
    return std::nullopt;
}

}  // namespace ui
