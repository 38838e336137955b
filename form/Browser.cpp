#include "form/Browser.h"

#include <algorithm>

#include "form/FileMask.h"
#include "form/NameOrder.h"

namespace form {

namespace {

constexpr char kFilterSeparator = '|';
constexpr const char* kDriveLabelOpen = " [";
constexpr const char* kDriveLabelClose = "]";
constexpr std::size_t kDriveLetterLength = 2;  // "C:"

// "c: [System]" for a lettered drive, as the drive box of the logos' home system shows it;
// the mount point elsewhere.
std::string DriveText(const platform::DriveInfo& drive) {
    const bool lettered = drive.root.size() >= kDriveLetterLength &&
                          drive.root.size() <= kDriveLetterLength + 1 && drive.root[1] == ':';
    if (!lettered) {
        return drive.label.empty() ? drive.root
                                   : drive.root + kDriveLabelOpen + drive.label + kDriveLabelClose;
    }
    std::string text = drive.root.substr(0, kDriveLetterLength);
    text[0] = static_cast<char>(text[0] >= 'A' && text[0] <= 'Z' ? text[0] - 'A' + 'a' : text[0]);
    if (!drive.label.empty()) {
        text += kDriveLabelOpen + drive.label + kDriveLabelClose;
    }
    return text;
}

}  // namespace

std::vector<FilterPair> ParseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size()) {
        std::size_t end = filter.find(kFilterSeparator, start);
        if (end == std::string::npos) {
            end = filter.size();
        }
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    std::vector<FilterPair> pairs;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        pairs.push_back({parts[i], parts[i + 1]});
    }
    return pairs;
}

Browser::Browser(platform::FileBrowser& files, FormView& view)
    : files_(files), syntax_(files.Syntax()), view_(view) {}

void Browser::Start(const std::string& filter) {
    filters_ = ParseFilter(filter);
    filterIndex_ = filters_.empty() ? -1 : 0;
    std::vector<std::string> descriptions;
    for (const FilterPair& pair : filters_) {
        descriptions.push_back(pair.description);
    }
    view_.ShowFilters(descriptions, filterIndex_);
    if (!filters_.empty()) {
        mask_ = filters_.front().mask;
    }
    UpdateFileEdit();

    drives_ = files_.Drives();
    std::vector<std::string> driveTexts;
    driveDirectories_.clear();
    for (const platform::DriveInfo& drive : drives_) {
        driveTexts.push_back(DriveText(drive));
        driveDirectories_.push_back(files_.DriveFolder(drive.root));
    }
    driveIndex_ = drives_.empty() ? -1 : 0;
    view_.ShowDrives(driveTexts, driveIndex_);

    MoveTo(files_.WorkingDirectory(), false);
}

const std::string& Browser::DriveDirectory(int index) const {
    return driveDirectories_.at(static_cast<std::size_t>(index));
}

void Browser::ChooseDrive(int index) {
    const std::string& folder = DriveDirectory(index);
    driveIndex_ = index;
    view_.SelectDrive(index);
    SetDirectory(folder);
}

// The drive of `directory`: the longest drive root that holds it; the first drive when none
// does. It shows that drive, and `directory` becomes that drive's current folder.
void Browser::ShowDriveOf(const std::string& directory) {
    if (drives_.empty()) {
        return;
    }
    std::size_t best = 0;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        const std::string& root = drives_[i].root;
        if (syntax_.Contains(root, directory) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    driveDirectories_[best] = directory;
    driveIndex_ = static_cast<int>(best);
    view_.SelectDrive(driveIndex_);
}

void Browser::SetDirectory(const std::string& directory) {
    MoveTo(directory, true);
}

void Browser::MoveTo(const std::string& directory, bool raiseChange) {
    const std::string target =
        syntax_.Absolute(directory_.empty() ? directory : directory_, directory);
    // The same folder keeps its spelling (Windows takes a folder in any case).
    const bool moves = directory_.empty() || !syntax_.SameName(target, directory_);
    files_.SetWorkingDirectory(moves ? target : directory_);
    if (moves) {
        directory_ = target;
        ReadDirectoryLines();
        ReadFileNames();
    }
    ShowDriveOf(directory_);
    if (raiseChange && OnDirectoryChange) {
        OnDirectoryChange();
    }
}

void Browser::OpenLine(int line) {
    if (line < 0 || line >= static_cast<int>(lines_.size())) {
        return;
    }
    const std::string path = lines_[static_cast<std::size_t>(line)].path;
    SetDirectory(path);
}

void Browser::ReadDirectoryLines() {
    lines_.clear();
    const std::vector<std::string> chain = syntax_.Chain(directory_);
    for (std::size_t level = 0; level < chain.size(); ++level) {
        lines_.push_back({level == 0 ? chain[level] : syntax_.LastPart(chain[level]), chain[level],
                          static_cast<int>(level), true});
    }
    const int current = static_cast<int>(lines_.size()) - 1;
    std::vector<std::string> folders = files_.ListFolders(directory_);
    SortNames(folders);
    for (const std::string& name : folders) {
        lines_.push_back(
            {name, syntax_.Join(directory_, name), static_cast<int>(chain.size()), false});
    }
    view_.ShowDirectories(lines_, current);
}

void Browser::ChooseFilter(int index) {
    const std::string mask = filters_.at(static_cast<std::size_t>(index)).mask;
    filterIndex_ = index;
    SetMask(mask);
}

std::string Browser::FileName() const {
    if (selected_ < 0) {
        return {};
    }
    return syntax_.Join(directory_, names_[static_cast<std::size_t>(selected_)]);
}

void Browser::SetMask(const std::string& mask) {
    mask_ = mask;
    ReadFileNames();
}

void Browser::ListAgain(const std::string& name) {
    ReadFileNames();
    SelectName(name);
}

void Browser::ReadFileNames() {
    ++listing_;
    names_.clear();
    selected_ = -1;
    selectedLines_.clear();
    if (!directory_.empty()) {
        const FileMask mask(mask_);
        names_ = files_.ListFiles(directory_,
                                  [&mask](std::string_view name) { return mask.Matches(name); });
        SortNames(names_);
    }
    view_.ShowFiles(names_, selected_);
    UpdateFileEdit();
}

void Browser::SelectLine(int index) {
    selected_ = index >= 0 && index < static_cast<int>(names_.size()) ? index : -1;
    selectedLines_.clear();
    if (selected_ >= 0)
        selectedLines_.push_back(selected_);
}

void Browser::SelectLines(std::vector<int> lines, int focused) {
    const int count = static_cast<int>(names_.size());
    std::erase_if(lines, [count](int line) { return line < 0 || line >= count; });
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    const auto selected = [&lines](int line) {
        return std::binary_search(lines.begin(), lines.end(), line);
    };
    if (selected(focused))
        selected_ = focused;
    else if (!selected(selected_))
        selected_ = lines.empty() ? -1 : lines.front();
    selectedLines_ = std::move(lines);
}

void Browser::UpdateFileEdit() {
    view_.SetFileEditText(selected_ < 0 ? mask_ : names_[static_cast<std::size_t>(selected_)]);
}

// The listed name itself, or else (on a file system that ignores case) one the file system
// takes for the same name.
bool Browser::SelectName(const std::string& name) {
    auto found = std::lower_bound(names_.begin(), names_.end(), name, NameLess);
    if (found == names_.end() || *found != name) {
        found = std::find_if(names_.begin(), names_.end(), [&](const std::string& listed) {
            return syntax_.SameName(listed, name);
        });
    }
    if (found == names_.end()) {
        return false;
    }
    SelectLine(static_cast<int>(found - names_.begin()));
    view_.SelectFile(selected_);
    UpdateFileEdit();
    return true;
}

void Browser::SetFileName(const std::string& text) {
    if (text.empty() || syntax_.SameTextAnyCase(text, FileName()) ||
        syntax_.SameTextAnyCase(text, directory_)) {
        return;
    }
    const platform::TypedPath typed = syntax_.SplitTyped(directory_, text);
    const bool isMask = HasWildcard(typed.last);
    const std::string target = syntax_.Join(typed.directory, typed.last);
    files_.CheckFolder(typed.directory);
    if (!isMask && !typed.last.empty()) {
        files_.CheckExists(target);
    }

    SetDirectory(typed.directory);
    if (typed.last.empty()) {
        return;
    }
    if (isMask) {
        SetMask(typed.last);
    } else if (files_.IsFolder(target)) {
        const std::string folder = syntax_.Absolute(typed.directory, typed.last);
        if (!syntax_.SameName(folder, typed.directory)) {
            SetDirectory(folder);
        }
    } else if (!SelectName(typed.last)) {
        SetMask(typed.last);
        SelectName(typed.last);
    }
}

}  // namespace form
