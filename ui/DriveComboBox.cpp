/*
 * Remembers one folder per drive and moves the directory list when the user picks a drive. A
 * choice hands the remembered folder to the list, while ShowDirectory records a folder and selects
 * its drive. That selection uses setCurrentIndex, which does not emit activated, so it never comes
 * back as a choice.
 */
#include "ui/DriveComboBox.h"

#include "ui/DirectoryListBox.h"
#include "ui/MountedDrives.h"

namespace ui {

// The second list copies the member drives_, not the moved-from parameter, so drives_ must stay
// declared before driveDirectories_.
DriveComboBox::DriveComboBox(const EventGuard& guard, std::vector<std::string> drives,
                             QWidget* parent)
    : QComboBox(parent), guard_(guard), drives_(std::move(drives)), driveDirectories_(drives_) {
    for (const std::string& drive : drives_) {
        addItem(QString::fromStdString(drive));
    }
    connect(this, &QComboBox::activated, this, [this](int index) { ChooseDrive(index); });
}

void DriveComboBox::SetDirectoryList(DirectoryListBox* list) {
    directoryList_ = list;
    list->SetDriveComboBox(this);
    if (!list->Directory().empty()) {
        ShowDirectory(list->Directory());
    }
}

const std::string& DriveComboBox::DriveDirectory(int index) const {
    return driveDirectories_.at(static_cast<std::size_t>(index));
}

void DriveComboBox::ShowDirectory(const std::string& directory) {
    if (drives_.empty()) {
        return;
    }
    const std::size_t index = DriveIndexOf(drives_, directory);
    driveDirectories_[index] = directory;
    setCurrentIndex(static_cast<int>(index));
}

// The box shows the chosen drive already; when its folder cannot be entered, the lists stay
// where they were and the error box tells why.
void DriveComboBox::ChooseDrive(int index) {
    guard_.Run([this, index] {
        // If SetDirectory throws, control leaves for the guard and OnChange is not raised.
        if (directoryList_ != nullptr) {
            directoryList_->SetDirectory(DriveDirectory(index));
        }
        if (OnChange) {
            OnChange();
        }
    });
}

}  // namespace ui
