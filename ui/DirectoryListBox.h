// The directory list: the folders from the root down to the current one, then its
// subfolders, in whole lines only. Double-click or Enter on a line enters that folder. The file
// list follows it, and its folder is always the process's working directory.
#pragma once

#include <QIcon>
#include <QListWidget>
#include <functional>
#include <string>

#include "ui/EventGuard.h"

namespace ui {

class DriveComboBox;
class FileListBox;

class DirectoryListBox : public QListWidget {
public:
    explicit DirectoryListBox(const EventGuard& guard, QWidget* parent = nullptr);

    // Raised on every SetDirectory, also when the folder stays the same.
    std::function<void()> OnChange;

    // The file list that shows the current folder's files.
    void SetFileList(FileListBox* list);
    // The drive selector that shows the current folder's drive (set by
    // DriveComboBox::SetDirectoryList).
    void SetDriveComboBox(DriveComboBox* drive) { drive_ = drive; }

    const std::string& Directory() const { return directory_; }

    // Moves to `directory` (absolute, or relative to the current folder) or stays when it is
    // the current one, makes it the working directory, and raises OnChange. Throws
    // platform::InOutError when it cannot be entered; nothing changes then.
    void SetDirectory(const std::string& directory);

    // The folder a line stands for.
    std::string ItemPath(int row) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ReadDirectoryNames();
    void EnterLine(int row);

    const EventGuard& guard_;
    const QIcon openIcon_;    // the current folder and those above it
    const QIcon closedIcon_;  // the folders inside it
    FileListBox* fileList_ = nullptr;
    DriveComboBox* drive_ = nullptr;
    std::string directory_;
};

}  // namespace ui
