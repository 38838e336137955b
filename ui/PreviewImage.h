// A preview (Image1, EnlargedImage): the 72 x 14 logo enlarged by the largest whole factor its
// size allows on the screen's device pixels, centred and sharp (form/PreviewScale.h); or
// nothing (the panel's face) before the first logo and after a failed load.
#pragma once

#include <QImage>
#include <QWidget>

#include "logo/Picture.h"

namespace ui {

class PreviewImage : public QWidget {
public:
    explicit PreviewImage(QWidget* parent = nullptr);

    // Shows `picture` whole; nullptr takes the picture away.
    void Show(const logo::Picture* picture);

    // The picture shown, black and white; a null image when there is none.
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace ui
