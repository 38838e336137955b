/*
 * Splits a filter string into descriptions, shown in the box, and masks, kept at the same indexes
 * so that the box's index picks the mask. The file list gets a mask when it is linked and again on
 * each user choice. SetFilter sends it nothing, so the filter belongs before SetFileList.
 */
#include "ui/FilterComboBox.h"

#include "ui/FileListBox.h"

namespace ui {

namespace {

constexpr char kSeparator = '|';

}  // namespace

FilterComboBox::FilterComboBox(const EventGuard& guard, QWidget* parent)
    : QComboBox(parent), guard_(guard) {
    connect(this, &QComboBox::activated, this, [this](int index) { ChooseEntry(index); });
}

void FilterComboBox::SetFilter(const std::string& filter) {
    clear();
    masks_.clear();
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The "<=" lets a closing separator yield a last empty part: "A|" gives "A" and "", a
    // description with an empty mask.
    while (start <= filter.size()) {
        std::size_t end = filter.find(kSeparator, start);
        if (end == std::string::npos) {
            end = filter.size();
        }
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    // A description without a mask is dropped: "A|*.a|B" gives three parts, and only the first two
    // form an entry.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        addItem(QString::fromStdString(parts[i]));
        masks_.push_back(parts[i + 1]);
    }
    setCurrentIndex(masks_.empty() ? -1 : 0);
}

void FilterComboBox::SetFileList(FileListBox* list) {
    fileList_ = list;
    if (!masks_.empty()) {
        list->SetMask(Mask());
    }
}

std::string FilterComboBox::Mask() const {
    const int index = currentIndex();
    return index < 0 ? std::string() : masks_[static_cast<std::size_t>(index)];
}

void FilterComboBox::ChooseEntry(int index) {
    guard_.Run([this, index] {
        if (fileList_ != nullptr) {
            fileList_->SetMask(masks_.at(static_cast<std::size_t>(index)));
        }
        if (OnChange) {
            OnChange();
        }
    });
}

}  // namespace ui
