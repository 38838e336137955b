// A preview (Image1, EnlargedImage): the 72 x 14 logo enlarged by the largest whole factor its
// size allows on the screen's device pixels, centred and sharp (form/PreviewScale.h); or
// nothing (the panel's face) before the first logo and after a failed load. In Edit mode a
// faint grid shows where each logo pixel lies.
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

    // A faint line between the logo's pixels, where they are large enough to draw on (Edit
    // mode), or none.
    void SetGrid(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool grid_ = false;
};

}  // namespace ui
