// The enlarged preview as the surface the logo is drawn on: the mouse and the editor's keys on
// EnlargedImage go to the form model's editor commands, each point as the logo pixel under it
// (form/PreviewScale.h), at any scale of the screen. The model ignores them outside Edit mode.
#pragma once

#include <QObject>
#include <optional>

#include "form/EditKeys.h"

class QKeyEvent;

namespace form {
class FormModel;
}  // namespace form

namespace ui {

class PreviewImage;

class EditSurface : public QObject {
public:
    // Watches `image`; both must outlive the surface.
    EditSurface(PreviewImage& image, form::FormModel& model);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PreviewImage& image_;
    form::FormModel& model_;
    bool pressed_ = false;
};

// The editor's key of a key press; nothing for a key it has no name for.
std::optional<form::EditKey> EditKeyOf(const QKeyEvent& event);

}  // namespace ui
