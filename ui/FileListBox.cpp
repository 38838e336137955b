#include "ui/FileListBox.h"

#include <QAbstractListModel>
#include <algorithm>

#include "ui/FileLineDelegate.h"

namespace ui {

// The listed names as the model holds them; a name becomes a QString only when the view shows
// its line, so that a folder of 100,000 files lists quickly.
class FileNameModel : public QAbstractListModel {
public:
    FileNameModel(std::function<form::FileLinePicture(int)> lineOf, QObject* parent)
        : QAbstractListModel(parent), lineOf_(std::move(lineOf)) {}

    void SetNames(const std::vector<std::string>& names) {
        beginResetModel();
        names_ = &names;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || names_ == nullptr ? 0 : static_cast<int>(names_->size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || names_ == nullptr) {
            return {};
        }
        if (role == Qt::ToolTipRole && lineOf_) {
            // Why a file cannot be read; no tooltip on the other lines.
            const std::string tip = lineOf_(index.row()).tip;
            return tip.empty() ? QVariant() : QVariant(QString::fromStdString(tip));
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        return QString::fromStdString((*names_)[static_cast<std::size_t>(index.row())]);
    }

private:
    std::function<form::FileLinePicture(int)> lineOf_;
    const std::vector<std::string>* names_ = nullptr;
};

FileListBox::FileListBox(std::function<form::FileLinePicture(int)> lineOf, QWidget* parent)
    : QListView(parent), model_(new FileNameModel(lineOf, this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new FileLineDelegate(std::move(lineOf), this));
}

FileListBox::~FileListBox() = default;

void FileListBox::ShowNames(const std::vector<std::string>& names, int selected) {
    settingSelection_ = true;
    model_->SetNames(names);
    settingSelection_ = false;
    reported_ = Selection();
    if (selected >= 0) {
        SelectLine(selected);
    }
}

void FileListBox::SelectLine(int index) {
    const QModelIndex line = model_->index(index);
    settingSelection_ = true;
    selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
    settingSelection_ = false;
    reported_ = Selection();
    scrollTo(line);
}

void FileListBox::RedrawLine(int index) {
    update(model_->index(index));
}

std::vector<int> FileListBox::SelectedLines() const {
    std::vector<int> lines;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            lines.push_back(row);
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

int FileListBox::ItemIndex() const {
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current))
        return current.row();
    const std::vector<int> lines = SelectedLines();
    return lines.empty() ? -1 : lines.front();
}

std::pair<std::vector<int>, int> FileListBox::Selection() const {
    std::vector<int> lines = SelectedLines();
    if (lines.size() <= 1) {
        const int line = lines.empty() ? -1 : lines.front();
        return {std::move(lines), line};
    }
    const QModelIndex current = currentIndex();
    return {std::move(lines), current.isValid() ? current.row() : -1};
}

void FileListBox::ReportSelection() {
    if (settingSelection_)
        return;
    std::pair<std::vector<int>, int> now = Selection();
    if (now == reported_)
        return;
    reported_ = std::move(now);
    if (OnSelect)
        OnSelect(reported_.first, reported_.second);
}

void FileListBox::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    ReportSelection();
}

void FileListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    ReportSelection();
}

// The view puts its cursor on the first line when it gains the focus with nothing selected;
// taking it away again lets the first arrow key select the first line.
void FileListBox::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    if (ItemIndex() < 0 && currentIndex().isValid()) {
        settingSelection_ = true;
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        settingSelection_ = false;
    }
}

// A click or a key selects the line it lands on, Shift and Ctrl extend the selection and Ctrl
// takes a line out of it, but nothing the user does leaves no line selected (no Ctrl+click on
// the last one, no click into the empty area).
QItemSelectionModel::SelectionFlags FileListBox::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    if (!index.isValid()) {
        return QItemSelectionModel::NoUpdate;
    }
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    const bool takesOut = command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle);
    if (takesOut && !(command & QItemSelectionModel::Clear) &&
        selectionModel()->isSelected(index) && selectionModel()->selection().size() == 1 &&
        selectionModel()->selection().front().height() == 1) {
        return QItemSelectionModel::NoUpdate;
    }
    return command;
}

}  // namespace ui
