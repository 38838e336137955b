#include "ui/DirectoryListBox.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "ui/FolderIcons.h"
#include "ui/LineDelegate.h"

namespace ui {

namespace {

constexpr int kIndentStep = 8;
constexpr int kIconSize = 16;

}  // namespace

DirectoryListBox::DirectoryListBox(int lineHeight, QWidget* parent)
    : QListWidget(parent),
      openIcon_(OpenFolderIcon()),
      closedIcon_(ClosedFolderIcon()),
      lineHeight_(lineHeight) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setIconSize(QSize(kIconSize, kIconSize));
    setItemDelegate(new LineDelegate(lineHeight_, kIndentStep, this));
    // The strip below the last whole line is filled like the lines' background.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OpenLine(row(item)); });
}

void DirectoryListBox::ShowLines(const std::vector<form::DirectoryLine>& lines, int current) {
    const QSignalBlocker blocker(this);
    clear();
    for (const form::DirectoryLine& line : lines) {
        auto* item = new QListWidgetItem(line.open ? openIcon_ : closedIcon_,
                                         QString::fromStdString(line.text), this);
        item->setData(LineDelegate::kLevelRole, line.level);
    }
    setCurrentRow(current);
    scrollToItem(item(current));
}

void DirectoryListBox::OpenLine(int row) {
    if (row >= 0 && OnOpen) {
        OnOpen(row);
    }
}

// Whole lines only: the lines get a multiple of the line height, and a part line that would
// show at the bottom stays empty.
void DirectoryListBox::resizeEvent(QResizeEvent* event) {
    const int inner = height() - 2 * frameWidth();
    setViewportMargins(0, 0, 0, inner % lineHeight_);
    QListWidget::resizeEvent(event);
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OpenLine(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace ui
