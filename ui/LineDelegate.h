// Draws the lines of the browsing lists: a fixed line height, and an indent per level for the
// folder tree of the directory list.
#pragma once

#include <QStyledItemDelegate>

namespace ui {

class LineDelegate : public QStyledItemDelegate {
public:
    // The item data role holding a line's indent level (an int; none means level 0).
    static constexpr int kLevelRole = Qt::UserRole + 1;

    LineDelegate(int lineHeight, int indentStep, QObject* parent)
        : QStyledItemDelegate(parent), lineHeight_(lineHeight), indentStep_(indentStep) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int lineHeight_;
    int indentStep_;
};

}  // namespace ui
