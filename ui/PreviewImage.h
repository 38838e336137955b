// The preview: the 72 x 14 logo at its real size. It holds no picture until the first pixel
// is set; the picture is then made all white and drawn pixel by pixel by the readers. Clear()
// takes it away again.
#pragma once

#include <QImage>
#include <QWidget>

#include "logo/Picture.h"

namespace ui {

class PreviewImage : public QWidget, public logo::PreviewSurface {
public:
    explicit PreviewImage(QWidget* parent = nullptr);

    void SetPixel(int x, int y, bool black) override;
    void Clear() override;

    // The picture so far; a null image before the first pixel and after Clear().
    const QImage& Picture() const { return picture_; }

    // Another widget that shows the picture (the enlarged preview), repainted with it.
    void SetMirror(QWidget* mirror) { mirror_ = mirror; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed();

    QImage picture_;
    QWidget* mirror_ = nullptr;
};

}  // namespace ui
