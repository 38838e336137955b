#include "ui/DirectoryListBox.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "ui/DirectoryScan.h"
#include "ui/DriveComboBox.h"
#include "ui/FileListBox.h"
#include "ui/FolderIcons.h"
#include "ui/LineDelegate.h"
#include "ui/Paths.h"
#include "ui/WorkingDirectory.h"

namespace ui {

namespace {

constexpr int kLineHeight = 16;
constexpr int kIndentStep = 8;
constexpr int kIconSize = 16;
constexpr int kPathRole = Qt::UserRole;

}  // namespace

DirectoryListBox::DirectoryListBox(const EventGuard& guard, QWidget* parent)
    : QListWidget(parent),
      guard_(guard),
      openIcon_(OpenFolderIcon()),
      closedIcon_(ClosedFolderIcon()) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setIconSize(QSize(kIconSize, kIconSize));
    setItemDelegate(new LineDelegate(kLineHeight, kIndentStep, this));
    // The strip below the last whole line is filled like the lines' background.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { EnterLine(row(item)); });
}

void DirectoryListBox::SetFileList(FileListBox* list) {
    fileList_ = list;
    list->SetDirectoryList(this);
    if (!directory_.empty()) {
        list->SetDirectory(directory_);
    }
}

void DirectoryListBox::SetDirectory(const std::string& directory) {
    const std::string target = AbsolutePath(directory_.empty() ? "/" : directory_, directory);
    ChangeDirectory(target);
    if (target != directory_) {
        directory_ = target;
        ReadDirectoryNames();
        if (fileList_ != nullptr) {
            fileList_->SetDirectory(directory_);
        }
    }
    if (drive_ != nullptr) {
        drive_->ShowDirectory(directory_);
    }
    if (OnChange) {
        OnChange();
    }
}

std::string DirectoryListBox::ItemPath(int row) const {
    const QListWidgetItem* line = item(row);
    return line == nullptr ? std::string() : line->data(kPathRole).toString().toStdString();
}

void DirectoryListBox::ReadDirectoryNames() {
    const QSignalBlocker blocker(this);
    clear();
    auto addLine = [this](const QIcon& icon, const std::string& path, int level) {
        const std::string name = level == 0 ? path : LastPart(path);
        auto* line = new QListWidgetItem(icon, QString::fromStdString(name), this);
        line->setData(kPathRole, QString::fromStdString(path));
        line->setData(LineDelegate::kLevelRole, level);
    };
    const std::vector<std::string> chain = PathChain(directory_);
    for (std::size_t level = 0; level < chain.size(); ++level) {
        addLine(openIcon_, chain[level], static_cast<int>(level));
    }
    const int currentRow = count() - 1;
    for (const std::string& name : ListSubdirectories(directory_)) {
        addLine(closedIcon_, JoinPath(directory_, name), static_cast<int>(chain.size()));
    }
    setCurrentRow(currentRow);
    scrollToItem(item(currentRow));
}

void DirectoryListBox::EnterLine(int row) {
    if (row < 0) {
        return;
    }
    const std::string path = ItemPath(row);
    guard_.Run([this, &path] { SetDirectory(path); });
}

// Whole lines only: the lines get a multiple of the line height, and a part line that would
// show at the bottom stays empty.
void DirectoryListBox::resizeEvent(QResizeEvent* event) {
    const int inner = height() - 2 * frameWidth();
    setViewportMargins(0, 0, 0, inner % kLineHeight);
    QListWidget::resizeEvent(event);
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        EnterLine(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace ui
