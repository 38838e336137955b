#include "ui/LineDelegate.h"

namespace ui {

void LineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem indented = option;
    indented.rect.setLeft(option.rect.left() + index.data(kLevelRole).toInt() * indentStep_);
    QStyledItemDelegate::paint(painter, indented, index);
}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += index.data(kLevelRole).toInt() * indentStep_;
    size.setHeight(lineHeight_);
    return size;
}

}  // namespace ui
