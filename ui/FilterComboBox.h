// The file-type filter: shows the descriptions of a filter string ("Bitmap (*.bmp)|*.bmp|...")
// and gives the chosen entry's mask to the file list.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "ui/EventGuard.h"

namespace ui {

class FileListBox;

class FilterComboBox : public QComboBox {
public:
    explicit FilterComboBox(const EventGuard& guard, QWidget* parent = nullptr);

    // Raised when the user has chosen an entry and the file list shows its mask.
    std::function<void()> OnChange;

    // Pairs of a description and a mask, all separated by "|"; the box starts at the first.
    void SetFilter(const std::string& filter);
    // The file list whose mask the box sets; it takes the current entry's mask at once.
    void SetFileList(FileListBox* list);

    // The current entry's mask ("" when the filter is empty).
    std::string Mask() const;

private:
    void ChooseEntry(int index);

    const EventGuard& guard_;
    std::vector<std::string> masks_;
    FileListBox* fileList_ = nullptr;
};

}  // namespace ui
