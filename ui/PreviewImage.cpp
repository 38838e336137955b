#include "ui/PreviewImage.h"

#include <QPainter>

#include "form/PreviewScale.h"

namespace ui {

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
// Grey, mostly see-through: light on white pixels, hardly there on black ones.
constexpr QRgb kGrid = qRgba(128, 128, 128, 70);
// The smallest logo pixel, in device pixels, that has room for the grid.
constexpr int kSmallestGridFactor = 4;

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

void PreviewImage::SetGrid(bool on) {
    if (grid_ != on) {
        grid_ = on;
        update();
    }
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
    if (!grid_ || place.factor < kSmallestGridFactor) {
        return;
    }
    // One device pixel at the left and top of every logo pixel but the first.
    const QColor grid = QColor::fromRgba(kGrid);
    for (int x = 1; x < logo::kWidth; ++x) {
        painter.fillRect(place.left + x * place.factor, place.top, 1, logo::kHeight * place.factor,
                         grid);
    }
    for (int y = 1; y < logo::kHeight; ++y) {
        painter.fillRect(place.left, place.top + y * place.factor, logo::kWidth * place.factor, 1,
                         grid);
    }
}

}  // namespace ui
