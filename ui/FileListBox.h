// The file list: the files of one folder that match a mask, with a linked edit that shows the
// selected name, and the typed-path rules by which a text sets the selection.
#pragma once

#include <QListView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/EventGuard.h"

class QLineEdit;

namespace ui {

class DirectoryListBox;
class FileNameModel;

class FileListBox : public QListView {
public:
    explicit FileListBox(const EventGuard& guard, QWidget* parent = nullptr);
    ~FileListBox() override;

    // Raised when the user changes the selection with the mouse or the keys, before the linked
    // edit is updated; never when the program sets the selection.
    std::function<void()> OnClick;

    // The edit that shows the selected name, or the mask when nothing is selected.
    void SetFileEdit(QLineEdit* edit);
    // The directory list that typed folders go to (set by DirectoryListBox::SetFileList).
    void SetDirectoryList(DirectoryListBox* list) { directoryList_ = list; }

    const std::string& Directory() const { return directory_; }
    // Lists `directory` (absolute) with nothing selected and makes it the working directory.
    // Throws platform::InOutError when it cannot be entered; nothing changes then.
    void SetDirectory(const std::string& directory);

    const std::string& Mask() const { return mask_; }
    // Lists the folder again through `mask` ("*.ngg;*.nol"), with nothing selected.
    void SetMask(const std::string& mask);

    // The full name of the selected file, or "" when nothing is selected.
    std::string FileName() const;

    // Applies a typed text (see FileListBox.cpp): a mask, a file to select, a folder to enter.
    // Throws platform::InOutError when its folder or last part does not exist; nothing
    // changes then.
    void SetFileName(const std::string& text);

    // The selected line, or -1.
    int ItemIndex() const;
    const std::vector<std::string>& Items() const;

protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void ReadFileNames();
    void UpdateFileEdit();
    bool SelectName(const std::string& name);
    void EnterDirectory(const std::string& directory);

    const EventGuard& guard_;
    FileNameModel* model_;
    QLineEdit* edit_ = nullptr;
    DirectoryListBox* directoryList_ = nullptr;
    std::string directory_;
    std::string mask_ = "*.*";
    bool settingSelection_ = false;
};

}  // namespace ui
