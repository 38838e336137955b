// The browsing state of the window's four linked controls, as the form model keeps it:
//
//   DriveComboBox1 -> DirectoryListBox1 -> FileListBox1 <- FilterComboBox1
//                                               |
//                                            FileEdit (the selected name, or the mask)
//
// The drives (each with its own current folder), the directory list's lines, the current
// folder, the mask, the sorted file names, the selection, the filter pairs and the filter's
// entry; and the typed-text rules of FileEdit (SetFileName). Every file-system call goes
// through platform::FileBrowser, every path rule through its platform::PathSyntax. Each change
// is shown on the FormView at once; the directory list's change event is OnDirectoryChange.
// Whenever the directory list or the file list moves, its folder becomes the process's working
// directory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "form/FormView.h"
#include "platform/FileBrowser.h"

namespace form {

// One entry of the filter box: "Bitmap 72x14x1 (*.bmp)" and "*.bmp".
struct FilterPair {
    std::string description;
    std::string mask;

    bool operator==(const FilterPair&) const = default;
};

// Pairs of a description and a mask, all separated by "|"; an odd part at the end is dropped.
std::vector<FilterPair> ParseFilter(const std::string& filter);

class Browser {
public:
    // `files` and `view` must outlive the browser. Nothing is read until Start.
    Browser(platform::FileBrowser& files, FormView& view);

    // Raised on every SetDirectory, also when the folder stays the same.
    std::function<void()> OnDirectoryChange;

    // The start state, without events: the filter's pairs at the first entry (its mask the
    // file list's), the drives, and the lists in the process's working directory, nothing
    // selected. Throws InOutError when the working directory cannot be listed or entered.
    void Start(const std::string& filter);

    // --- Drives.
    const std::vector<platform::DriveInfo>& Drives() const noexcept { return drives_; }
    int DriveIndex() const noexcept { return driveIndex_; }
    // The current folder of the drive at `index` (its root until the lists visit it).
    const std::string& DriveDirectory(int index) const;
    // The drive box shows `index` at once; then the lists move to that drive's current folder
    // (SetDirectory). Throws InOutError when that cannot be entered: the lists stay then.
    void ChooseDrive(int index);

    // --- Directory list.
    const std::string& Directory() const noexcept { return directory_; }
    // Moves to `directory` (absolute, or relative to the current folder) or stays when it is
    // the current one, makes it the working directory, shows its drive, and raises
    // OnDirectoryChange. Throws InOutError when it cannot be entered; nothing changes then.
    void SetDirectory(const std::string& directory);
    // SetDirectory to the folder of the line at `line`.
    void OpenLine(int line);

    // --- Filter box.
    int FilterIndex() const noexcept { return filterIndex_; }
    // The filter's entry `index` becomes current and the file list takes its mask.
    void ChooseFilter(int index);

    // --- File list: the directory list's folder, through the mask.
    const std::string& Mask() const noexcept { return mask_; }
    // The folder's regular, visible files that match the mask, sorted by NameLess.
    const std::vector<std::string>& FileNames() const noexcept { return names_; }
    // The selected line, or -1; with several lines selected, the one the window loads and
    // FileEdit names (the focused line).
    int ItemIndex() const noexcept { return selected_; }
    // Every selected line, in the list's order: ItemIndex alone after any change but
    // SelectLines, none when nothing is selected.
    const std::vector<int>& SelectedLines() const noexcept { return selectedLines_; }
    // Counts the file list's listings: another number each time the folder is read anew.
    std::uint64_t Listing() const noexcept { return listing_; }
    // The full name of the selected file, or "" when nothing is selected.
    std::string FileName() const;
    // The file list shows the folder again through `mask` ("*.ngg;*.nol"), nothing selected.
    void SetMask(const std::string& mask);
    // The file list reads its folder again and selects `name` when the mask lists it (a file
    // just saved there), else nothing.
    void ListAgain(const std::string& name);
    // The user's selection of line `index` (the view shows it already); FileEdit is not
    // updated here (UpdateFileEdit), so that the click handler runs in between.
    void SelectLine(int index);
    // The user's extended selection of `lines` (any order; lines out of the list are dropped),
    // the view showing it already. ItemIndex becomes `focused` when it is among them, else
    // stays when it still is, else becomes the first of them (-1 for none), so that taking a
    // line out of the selection does not move the window off the logo it shows. FileEdit is
    // not updated here.
    void SelectLines(std::vector<int> lines, int focused);
    // FileEdit shows the selected name, or the mask when nothing is selected.
    void UpdateFileEdit();

    // The typed-text rules. An empty text, the selected file's full name or the directory
    // list's folder (in any case) changes nothing. Otherwise the text's folder and, unless its
    // last part is a mask, the last part must exist (else InOutError, and nothing changes);
    // then the directory list moves to the folder (or stays) and raises its change event, and
    // the last part becomes the mask, the selected file (the mask becomes its name when the
    // current one hides it) or the folder entered.
    void SetFileName(const std::string& text);

private:
    void MoveTo(const std::string& directory, bool raiseChange);
    void ReadFileNames();
    void ReadDirectoryLines();
    bool SelectName(const std::string& name);
    void ShowDriveOf(const std::string& directory);

    platform::FileBrowser& files_;
    const platform::PathSyntax& syntax_;
    FormView& view_;

    std::vector<platform::DriveInfo> drives_;
    std::vector<std::string> driveDirectories_;
    int driveIndex_ = -1;

    std::string directory_;
    std::uint64_t listing_ = 0;
    std::vector<DirectoryLine> lines_;

    std::vector<FilterPair> filters_;
    int filterIndex_ = -1;

    std::string mask_ = "*.*";
    std::vector<std::string> names_;
    int selected_ = -1;
    std::vector<int> selectedLines_;
};

}  // namespace form
