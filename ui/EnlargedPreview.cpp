#include "ui/EnlargedPreview.h"

#include <QPainter>

#include "form/AddedControls.h"
#include "ui/PreviewImage.h"

namespace ui {

EnlargedPreview::EnlargedPreview(const PreviewImage& source, QWidget* parent)
    : QWidget(parent), source_(source) {}

void EnlargedPreview::paintEvent(QPaintEvent*) {
    const QImage& picture = source_.Picture();
    if (picture.isNull()) {
        return;
    }
    // A whole-number scale of an image without smoothing: every pixel becomes a square.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, picture.width() * form::added::kEnlargement,
                            picture.height() * form::added::kEnlargement),
                      picture);
}

}  // namespace ui
