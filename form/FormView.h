// The window as the form model sees it. The model (FormModel.h) owns the window's state and
// rules; each toolkit's window (Qt in ui/, the Windows API in winui/) lays out the controls,
// forwards their events to the model's commands and shows what the model tells it here: the
// logo's picture comes whole (ShowPicture), for the real-size preview Image1 and the enlarged
// one. The model shows its boxes through platform::MessageBoxService.
//
// Data flow, a key press in the file-name box:
//   view: a key in FileEdit -> FormModel::FileEditKeyPress(key, the edit's text)
//   model: Enter only; the typed-text rules (Browser::SetFileName) check the text through
//          platform::FileBrowser and move the browsing state (folder, mask, names, selection)
//          -> DirectoryListBox1Change (Add to Palm off) -> FileListBox1Click (caption,
//          logo::ReadLogoFile reads the file, the picture is shown, Add to Palm on)
//   view: ShowDirectories, SelectDrive, ShowFiles / SelectFile, SetFileEditText, SetCaption,
//         ShowPicture, SetAddEnabled.
// A run-time error on the way stops the handler and shows the standard error box.
//
// The model calls the view only from its commands, on the toolkit's one thread. Calls from the
// model never raise the view's events back into the model: a view that sets a list's selection
// or a box's entry for the model does it silently.
#pragma once

#include <string>
#include <vector>

#include "form/LogoEditor.h"
#include "logo/Picture.h"

namespace form {

// What the editor's controls show (the tool row of WindowDesign.h).
struct EditorState {
    bool editing = false;  // Edit mode: the enlarged preview grown, the surface drawn on
    EditTool tool = EditTool::kPen;
    bool canSave = false;  // a logo is loaded, so Save as... can write it
    bool canUndo = false;
    bool canRedo = false;
    bool changed = false;  // the picture differs from the one loaded or last saved

    bool operator==(const EditorState&) const = default;
};

// A line of the directory list DirectoryListBox1: the folders from the root down to the
// current one (open folder pictures), then the current folder's subfolders (closed ones).
struct DirectoryLine {
    std::string text;  // what the line shows: the root's path, or the folder's own name
    std::string path;  // the folder it stands for
    int level = 0;     // indent steps: 0 for the root, one more per folder below it
    bool open = true;  // an open folder (the current one and those above it), else closed

    bool operator==(const DirectoryLine&) const = default;
};

class FormView {
public:
    virtual ~FormView() = default;

    // The window's caption.
    virtual void SetCaption(const std::string& caption) = 0;

    // Image1 and EnlargedImage show `picture` whole; nullptr: no picture, the panel's face.
    // The picture is copied: the pointer is good for this call only.
    virtual void ShowPicture(const logo::Picture* picture) = 0;

    // Enables or disables the push button ButtonAdd ("Add to Palm").
    virtual void SetAddEnabled(bool enabled) = 0;

    // DriveComboBox1: the drives' texts, and the one shown (an index into them).
    virtual void ShowDrives(const std::vector<std::string>& drives, int current) = 0;
    // DriveComboBox1 shows the drive at `index`.
    virtual void SelectDrive(int index) = 0;

    // DirectoryListBox1: all its lines, and the current folder's line, brought into view.
    virtual void ShowDirectories(const std::vector<DirectoryLine>& lines, int current) = 0;

    // FileListBox1: all its names and the selected one (-1: none), brought into view. The
    // vector belongs to the model and stays as it is until the next ShowFiles, so a view may
    // keep a reference to it rather than copy a large folder's names.
    virtual void ShowFiles(const std::vector<std::string>& names, int selected) = 0;
    // FileListBox1 selects the name at `index` of the last ShowFiles and brings it into view.
    virtual void SelectFile(int index) = 0;
    // The picture of FileListBox1's line `line` has come or changed: the view draws the line
    // again, asking FormModel::FileLine what it shows. A view without pictures leaves it out.
    virtual void ShowFileLinePicture(int line) { (void)line; }

    // FilterComboBox1: the descriptions of the filter pairs, and the one shown.
    virtual void ShowFilters(const std::vector<std::string>& descriptions, int current) = 0;

    // FileEdit shows `text`, all of it selected.
    virtual void SetFileEditText(const std::string& text) = 0;

    // AutoInstallComboBox: replaces its items by `names`, clears its typed text and selects the
    // entry `selected` (-1: none), whose name its edit field then shows.
    virtual void ShowUsers(const std::vector<std::string>& names, int selected) = 0;
    // AutoInstallComboBox's tooltips, one per entry of the last ShowUsers: where each target's
    // files go (a Palm Desktop user's install folder, J-Pilot's folder). A view without
    // tooltips leaves them out.
    virtual void ShowUserTips(const std::vector<std::string>& tips) { (void)tips; }
    // AutoInstallComboBox selects the entry at `index`.
    virtual void SelectUser(int index) = 0;
    virtual void SetUsersEnabled(bool enabled) = 0;

    // The system's default beep.
    virtual void Beep() = 0;

    // The added controls (form/WindowDesign.h).
    // OutcomeLabel: what the last "Add to Palm" did ("telia.pdb queued for Ben Okafor"), with
    // `detail` (the install folder) as its tooltip; an empty text clears both.
    virtual void ShowOutcome(const std::string& text, const std::string& detail) = 0;
    // NetworkLabel: the loaded operator logo's network, its codes ("MCC 244 · MNC 91") and,
    // on a line of their own below them, its name and country ("Telia, Finland"; empty when
    // not known). Empty codes clear the label.
    virtual void ShowNetwork(const std::string& codes, const std::string& name) = 0;

    // The editor's controls: the Edit toggle pressed in Edit mode, the enlarged preview grown
    // then (design::kEditingPanel), the tool's button pressed, Save as... enabled when a logo
    // is loaded. The picture itself comes through ShowPicture. A view without the editor leaves
    // it out.
    virtual void ShowEditor(const EditorState& state) { (void)state; }
};

}  // namespace form
