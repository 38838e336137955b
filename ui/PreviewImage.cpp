#include "ui/PreviewImage.h"

#include <QPainter>

namespace ui {

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

}  // namespace

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent) {}

void PreviewImage::SetPixel(int x, int y, bool black) {
    if (picture_.isNull()) {
        picture_ = QImage(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
        picture_.fill(kWhite);
    }
    picture_.setPixel(x, y, black ? kBlack : kWhite);
    Changed();
}

void PreviewImage::Changed() {
    update();
    if (mirror_ != nullptr) {
        mirror_->update();
    }
}

void PreviewImage::Clear() {
    picture_ = QImage();
    Changed();
}

void PreviewImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

}  // namespace ui
