/*
 * Paints one line of the file list in three layers: the style draws the ground and the selection
 * without text, then comes the frame with its picture or mark, then the name at its own indent.
 * What stands before the name is asked of lineOf_ by row at each paint, so no picture is kept here
 * between paints, and sizeHint reserves the room that paint uses.
 */
#include "ui/FileLineDelegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "form/WindowDesign.h"

namespace ui {

namespace {

using form::design::kFileLine;
using Kind = form::FileLinePicture::Kind;

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kFrame = 0xFF808080;  // the frame and the mark: the grey of a disabled text

QImage PictureImage(const logo::Picture& picture) {
    QImage image(logo::kWidth, logo::kHeight, QImage::Format_RGB32);
    for (int y = 0; y < logo::kHeight; ++y) {
        // Format_RGB32 holds each pixel in 32 bits, which is what lets a scan line be written as
        // QRgb values.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < logo::kWidth; ++x)
            line[x] = picture.IsBlack(x, y) ? kBlack : kWhite;
    }
    return image;
}

// The frame, and inside it the picture, or the mark of a file that cannot be read.
void DrawPicture(QPainter& painter, const QRect& line, const form::FileLinePicture& shown) {
    const QRect frame(line.left() + kFileLine.frameLeft, line.top() + kFileLine.frameTop,
                      kFileLine.frameWidth, kFileLine.frameHeight);
    painter.setPen(QColor::fromRgb(kFrame));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than asked.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    // A picture kind that comes without a picture matches neither branch and leaves the frame
    // empty.
    if (shown.kind == Kind::kPicture && shown.picture != nullptr) {
        painter.drawImage(inside.topLeft(), PictureImage(*shown.picture));
    } else if (shown.kind == Kind::kUnreadable) {
        const int size = kFileLine.markSize;
        // With even sizes QRect's centre lies left of and above the true middle, which the added 1
        // makes up for: 32 pixels from 0 have their centre at 15, so a mark of 8 covers 12 to 19,
        // with 12 free on either side.
        const QRect mark(inside.center().x() - size / 2 + 1, inside.center().y() - size / 2 + 1,
                         size, size);
        painter.drawLine(mark.topLeft(), mark.bottomRight());
        painter.drawLine(mark.bottomLeft(), mark.topRight());
    }
}

}  // namespace

void FileLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const form::FileLinePicture shown = lineOf_ ? lineOf_(index.row()) : form::FileLinePicture{};
    // The line's ground and selection across the whole line, then the name in its place.
    QStyleOptionViewItem whole = option;
    initStyleOption(&whole, index);
    // The text is cleared so that the style does not draw the name at its own indent as well as
    // the one drawn below.
    whole.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &whole, painter, widget);

    painter->save();
    if (shown.kind != Kind::kNone)
        DrawPicture(*painter, option.rect, shown);
    QStyleOptionViewItem name = option;
    initStyleOption(&name, index);
    const QRect text = option.rect.adjusted(kFileLine.textLeft, 0, 0, 0);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(name.text, Qt::ElideRight, text.width()));
    painter->restore();
}

QSize FileLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += kFileLine.textLeft;
    size.setHeight(kFileLine.lineHeight);
    return size;
}

}  // namespace ui
