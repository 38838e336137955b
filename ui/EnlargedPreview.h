// The preview's picture again, enlarged by whole pixels (form/AddedControls.h): each pixel a
// sharp square, never smoothed. It shows what Image1 shows, nothing before its first picture.
#pragma once

#include <QWidget>

namespace ui {

class PreviewImage;

class EnlargedPreview : public QWidget {
public:
    EnlargedPreview(const PreviewImage& source, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PreviewImage& source_;
};

}  // namespace ui
