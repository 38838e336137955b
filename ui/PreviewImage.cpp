#include "ui/PreviewImage.h"

#include <QPainter>

#include "form/PreviewScale.h"

namespace ui {

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

}  // namespace

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent) {}

void PreviewImage::Show(const logo::Picture* picture) {
    if (picture == nullptr) {
        picture_ = QImage();
    } else {
        picture_ = QImage(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
        for (int y = 0; y < logo::kHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            for (int x = 0; x < logo::kWidth; ++x) {
                line[x] = picture->IsBlack(x, y) ? kBlack : kWhite;
            }
        }
    }
    update();
}

void PreviewImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    // Drawn in device pixels, so that at any scale of the screen every logo pixel is a square
    // of whole device pixels.
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    const form::PreviewPlace place = form::PlacePreview(device.width(), device.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(
        QRect(place.left, place.top, logo::kWidth * place.factor, logo::kHeight * place.factor),
        picture_);
}

}  // namespace ui
