// Draws the file list's lines as the design lays them out (form::design::kFileLine): what the
// model says a line shows before its name (FormModel::FileLine: a logo's picture at real size
// in its frame, an empty frame, an empty frame with a mark, or nothing), then the name.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

#include "form/ListPictures.h"

namespace ui {

class FileLineDelegate : public QStyledItemDelegate {
public:
    // `lineOf(row)` tells what the row shows; an empty function: names only.
    FileLineDelegate(std::function<form::FileLinePicture(int)> lineOf, QObject* parent)
        : QStyledItemDelegate(parent), lineOf_(std::move(lineOf)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<form::FileLinePicture(int)> lineOf_;
};

}  // namespace ui
