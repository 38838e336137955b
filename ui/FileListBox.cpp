#include "ui/FileListBox.h"

#include <QAbstractListModel>
#include <QLineEdit>
#include <algorithm>

#include "ui/DirectoryListBox.h"
#include "ui/DirectoryScan.h"
#include "ui/LineDelegate.h"
#include "ui/Paths.h"
#include "ui/WorkingDirectory.h"

namespace ui {

namespace {

constexpr int kLineHeight = 13;

bool SameText(const std::string& a, const std::string& b) {
    return QString::compare(QString::fromStdString(a), QString::fromStdString(b),
                            Qt::CaseInsensitive) == 0;
}

}  // namespace

// The listed names as the file system gives them; a name becomes a QString only when the
// view shows its line, so that a folder of 100,000 files lists quickly.
class FileNameModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void SetNames(std::vector<std::string> names) {
        beginResetModel();
        names_ = std::move(names);
        endResetModel();
    }
    const std::vector<std::string>& Names() const { return names_; }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(names_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return {};
        }
        return QString::fromStdString(names_[static_cast<std::size_t>(index.row())]);
    }

private:
    std::vector<std::string> names_;
};

FileListBox::FileListBox(const EventGuard& guard, QWidget* parent)
    : QListView(parent), guard_(guard), model_(new FileNameModel(this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new LineDelegate(kLineHeight, 0, this));
}

FileListBox::~FileListBox() = default;

void FileListBox::SetFileEdit(QLineEdit* edit) {
    edit_ = edit;
    UpdateFileEdit();
}

void FileListBox::SetDirectory(const std::string& directory) {
    ChangeDirectory(directory);
    directory_ = directory;
    ReadFileNames();
}

void FileListBox::SetMask(const std::string& mask) {
    mask_ = mask;
    ReadFileNames();
}

std::string FileListBox::FileName() const {
    const int index = ItemIndex();
    if (index < 0) {
        return {};
    }
    return JoinPath(directory_, model_->Names()[static_cast<std::size_t>(index)]);
}

int FileListBox::ItemIndex() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

const std::vector<std::string>& FileListBox::Items() const {
    return model_->Names();
}

// The typed-path rules. An empty text, the selected file's full name or the directory list's
// folder (in any case) changes nothing. Otherwise the text's folder and, unless it is a mask,
// its last part must exist; then the directory list moves to the folder (or stays) and raises
// its change event, and the last part becomes the mask, the selected file (the mask becomes
// its name when the current one hides it) or the folder entered.
void FileListBox::SetFileName(const std::string& text) {
    const std::string shownFolder = directoryList_ ? directoryList_->Directory() : directory_;
    if (text.empty() || SameText(text, FileName()) || SameText(text, shownFolder)) {
        return;
    }
    const TypedPath typed = SplitTypedPath(directory_, text);
    const bool isMask = HasWildcard(typed.last);
    const std::string target = JoinPath(typed.directory, typed.last);
    CheckDirectory(typed.directory);
    if (!isMask && !typed.last.empty()) {
        CheckExists(target);
    }

    EnterDirectory(typed.directory);
    if (typed.last.empty()) {
        return;
    }
    if (isMask) {
        SetMask(typed.last);
    } else if (IsDirectory(target)) {
        const std::string folder = AbsolutePath(typed.directory, typed.last);
        if (folder != typed.directory) {
            EnterDirectory(folder);
        }
    } else if (!SelectName(typed.last)) {
        SetMask(typed.last);
        SelectName(typed.last);
    }
}

void FileListBox::EnterDirectory(const std::string& directory) {
    if (directoryList_ != nullptr) {
        directoryList_->SetDirectory(directory);
    } else if (directory != directory_) {
        SetDirectory(directory);
    }
}

bool FileListBox::SelectName(const std::string& name) {
    const std::vector<std::string>& names = model_->Names();
    const auto found = std::lower_bound(names.begin(), names.end(), name, NameLess);
    if (found == names.end() || *found != name) {
        return false;
    }
    const QModelIndex index = model_->index(static_cast<int>(found - names.begin()));
    settingSelection_ = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    settingSelection_ = false;
    scrollTo(index);
    UpdateFileEdit();
    return true;
}

void FileListBox::ReadFileNames() {
    settingSelection_ = true;
    model_->SetNames(ListFiles(directory_, FileMask(mask_)));
    settingSelection_ = false;
    UpdateFileEdit();
}

void FileListBox::UpdateFileEdit() {
    if (edit_ == nullptr) {
        return;
    }
    const int index = ItemIndex();
    const std::string& shown = index < 0 ? mask_ : model_->Names()[static_cast<std::size_t>(index)];
    edit_->setText(QString::fromStdString(shown));
    edit_->selectAll();
}

void FileListBox::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    if (settingSelection_) {
        return;
    }
    // A failing click handler skips the edit's update, so the edit keeps its old text.
    guard_.Run([this] {
        if (OnClick) {
            OnClick();
        }
        UpdateFileEdit();
    });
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

// A single-choice list: a click or a key selects the line it lands on; nothing the user does
// clears the selection (no Ctrl+click toggling, no click into the empty area).
QItemSelectionModel::SelectionFlags FileListBox::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    if (!index.isValid()) {
        return QItemSelectionModel::NoUpdate;
    }
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
        return QItemSelectionModel::ClearAndSelect;
    }
    return command;
}

}  // namespace ui
