// The drive selector: the mounted volumes, each with its own current folder as the drives of
// the logos' home system have one. Choosing a drive moves the directory list to that drive's
// current folder (its root the first time).
#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "ui/EventGuard.h"

namespace ui {

class DirectoryListBox;

class DriveComboBox : public QComboBox {
public:
    // `drives`: absolute folders, the root first (see MountedDrives).
    DriveComboBox(const EventGuard& guard, std::vector<std::string> drives,
                  QWidget* parent = nullptr);

    // Raised when the user has chosen a drive and the directory list has moved to it.
    std::function<void()> OnChange;

    // Links the directory list both ways; the box then shows the list's drive.
    void SetDirectoryList(DirectoryListBox* list);

    const std::vector<std::string>& Drives() const { return drives_; }
    // The current folder of the drive at `index`.
    const std::string& DriveDirectory(int index) const;

    // Called by the directory list whenever it moves: `directory` becomes its drive's current
    // folder, and the box shows that drive (without an event).
    void ShowDirectory(const std::string& directory);

private:
    void ChooseDrive(int index);

    const EventGuard& guard_;
    std::vector<std::string> drives_;
    std::vector<std::string> driveDirectories_;
    DirectoryListBox* directoryList_ = nullptr;
};

}  // namespace ui
