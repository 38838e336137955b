/*
 * Draws two nested shade frames, the second inset by the bevel width: a 100 x 50 panel gets its
 * lowered frame at (1, 1), 98 x 48.
 */
#include "ui/BevelPanel.h"

#include <qdrawutil.h>
#include <QPainter>

namespace ui {

namespace {

constexpr int kBevelWidth = 1;

}  // namespace

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(kBevelWidth, kBevelWidth, -kBevelWidth, -kBevelWidth);
    qDrawShadePanel(&painter, outer, palette(), false, kBevelWidth);
    qDrawShadePanel(&painter, inner, palette(), true, kBevelWidth);
}

}  // namespace ui
