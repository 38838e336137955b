// A panel framed by a raised outer bevel and a lowered inner bevel, one pixel each, so that
// its client area starts 2 pixels in.
#pragma once

#include <QWidget>

namespace ui {

class BevelPanel : public QWidget {
public:
    explicit BevelPanel(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
