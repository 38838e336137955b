// The main window's behaviour, whatever toolkit draws it: the browsing state of the four linked
// controls (Browser.h), the loaded logo, the Palm user box and "Add to Palm". A view
// (FormView.h, which tells the data flow) forwards each control's event to one command here;
// every command runs as one event of the window, so that a run-time error that leaves it stops
// it and is shown in the standard error box (EventGuard.h), and the window goes on.
//
//   ui::TImageForm (Qt)   \                       / FormView: caption, lists, boxes, beep,
//   winui::ImageForm (API) -> FormModel commands ->            the whole picture or none
//                          /          |           \ platform::MessageBoxService: the boxes
//                    Browser (platform::FileBrowser), logo::ReadLogoFile,
//                    palmdesktop::OfferedTargets (TUserData's users, J-Pilot),
//                    palmdesktop::AddToPalm
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "form/Browser.h"
#include "form/EditKeys.h"
#include "form/EventGuard.h"
#include "form/FormView.h"
#include "form/ListPictures.h"
#include "form/LogoEditor.h"
#include "form/OffThread.h"
#include "form/SelectedLogos.h"
#include "form/WindowThread.h"
#include "logo/Logo.h"
#include "logo/LogoKind.h"
#include "logo/LogoWriters.h"
#include "logo/Picture.h"
#include "logo/PictureEdit.h"
#include "logo/ReadLogo.h"
#include "network/NetworkNames.h"
#include "network/SystemNetworkNames.h"
#include "palmdesktop/AddToPalm.h"
#include "palmdesktop/InstallTargetList.h"
#include "palmdesktop/InstallTargets.h"
#include "palmdesktop/OfferedTargets.h"
#include "platform/FileBrowser.h"
#include "platform/MessageBox.h"
#include "platform/SaveFileDialog.h"

namespace palmdesktop {
class TUserData;
}  // namespace palmdesktop

namespace form {

// The window's caption at creation.
inline constexpr const char* kCaption = "Brivelink";
// The key code of Enter in FileEditKeyPress.
inline constexpr char kEnterKey = 13;

// What the model works with; the program passes the real services, tests their stand-ins.
// All must outlive the model.
struct FormServices {
    // Every box of the window and of the code it calls.
    platform::MessageBoxService& messages;
    // Browsing: folders, files, drives, the working directory.
    platform::FileBrowser& files;
    // Makes the Palm Desktop user directory; throws the run-time errors of its reading.
    std::function<std::unique_ptr<palmdesktop::TUserData>()> makeUserData;
    // The current time, stamped into the logo database.
    std::function<std::chrono::system_clock::time_point()> now;
    // The names of the networks that operator logos belong to.
    const network::NetworkNames& networkNames = network::SystemNetworkNames();
    // J-Pilot's queue when the user has J-Pilot (palmdesktop::FindJPilotQueue), else nullptr;
    // an empty function finds none, as on Windows, where there is no J-Pilot.
    std::function<std::unique_ptr<palmdesktop::InstallTargets>()> findJPilot = {};
    // Whether Palm Desktop is installed (TUserData::Installed). Asked only when J-Pilot is
    // there: without Palm Desktop the user directory is then not made, so that its "not
    // correctly installed" box does not come up, and J-Pilot is offered alone. An empty
    // function answers yes.
    std::function<bool()> palmDesktopInstalled = {};
    // The window's thread. When given, a chosen file is read away from it (OffThread), so that
    // the window stays responsive while a picture takes long, and choosing another file drops
    // the slow one's result when it comes. Without it each file is read on the window's thread
    // as it is chosen.
    WindowThread* windowThread = nullptr;
    // Reads a logo file; logo::ReadLogoFile when empty. Called on the reading thread.
    std::function<logo::ReadResult(logo::LogoKind, const std::string&)> readLogo = {};
    // Asks for the name of a file to save the logo to; nullptr where nothing can be saved.
    platform::SaveFileDialog* saveDialog = nullptr;
    // Asks the user for a line of text (`question` says what for, `proposed` is there to
    // start with); nothing when the user cancelled. The network of a logo saved as an operator
    // logo that has none is asked this way; an empty function cannot ask, and such a logo is
    // then not saved as one, with a box that says why.
    std::function<std::optional<std::string>(const std::string& question,
                                             const std::string& proposed)>
        askText = {};
};

// The format Save writes a logo of `kind` back to its own file in: the formats whose writer
// gives the file back as it was read; nothing for the others, which Save as writes.
std::optional<logo::OutputFormat> SaveFormatOf(logo::LogoKind kind);

// The user box at the moment of "Add to Palm": the selected entry (-1 for none) and the text
// its edit field shows.
struct UserChoice {
    int index = -1;
    std::string text;
};

// The last "Add to Palm" that got as far as queueing, for whom.
struct AddReport {
    palmdesktop::AddOutcome outcome;
    std::string userName;  // as the user box shows it
};

class FormModel {
public:
    // Nothing is shown or read until FormCreate.
    FormModel(FormView& view, FormServices services);
    ~FormModel();
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    // --- Commands: one per event of the window, each guarded.

    // The window is made: the controls' start state (caption "Brivelink", the filter pairs at
    // the first, the drives, the lists in the working directory, FileEdit showing the mask),
    // then the handler FormCreate (caption prefix, Add to Palm off, the user directory and the
    // user box). An error in either part is shown at once and the window still opens.
    void FormCreate();
    // The window goes: frees the user directory.
    void FormDestroy();

    // The user selected the line `index` of FileListBox1 (mouse or keys): the selection moves,
    // the handler FileListBox1Click loads a logo by its extension, then FileEdit shows the
    // name (unless the handler failed: FileEdit then keeps its text until the next change).
    // A load reads the file afresh: a logo goes to the view whole and switches Add to Palm on;
    // a refused file leaves no picture and no logo, shows its warning box and switches Add to
    // Palm off; a file that cannot be read leaves no picture and no logo and its error is shown
    // (Add to Palm keeps its state, with nothing to add). A name of no logo kind changes
    // nothing: the logo shown stays loaded.
    void FileListBox1Click(int index);

    // The user changed FileListBox1's extended selection (Shift or Ctrl with the mouse or the
    // keys, Ctrl+A): `lines` are all its selected lines, `focused` the line with the focus.
    // One line alone (or none) is FileListBox1Click of it. With several, the window stays on
    // the logo it shows unless the focus moved to another selected line, which then loads as
    // a click loads it (when the user keeps an edited logo instead, the list goes back to its
    // line alone); with two or more logo files among them, Add to Palm is on and queues them
    // all (ButtonAddClick).
    void FileListBox1Select(const std::vector<int>& lines, int focused);

    // A key typed into FileEdit, whose text is `text`. Enter (kEnterKey) applies the typed-text
    // rules (Browser::SetFileName) and loads what is then selected; the view must then swallow
    // the key, which the result says (true). Every other key goes on to the edit (false).
    bool FileEditKeyPress(char key, const std::string& text);

    // The user chose the filter pair at `index`: the file list takes its mask, Add to Palm off.
    void FilterComboBox1Change(int index);
    // The user opened line `line` of DirectoryListBox1 (double click, Enter): the lists move
    // there, Add to Palm off.
    void DirectoryListBox1Change(int line);
    // The user chose the drive at `index`: the lists move to that drive's current folder, Add
    // to Palm off. A drive that cannot be entered shows the error; the drive box stays on it
    // and the lists where they were.
    void DriveComboBox1Change(int index);

    // "Add to Palm" for the user in `user` (its entry, or the user of exactly the typed name).
    // Writes, queues and beeps (palmdesktop::AddToPalm); a missing user directory, no user
    // chosen, or a failed queueing is told in a warning box instead of the beep. With two or
    // more logo files selected, every one of them is queued, each its own database, in one
    // batch (QueueSelected.h): two that would make one database refuse the batch in a warning
    // box before anything is written; a file that cannot be read or queued leaves the others
    // to go, and the outcome line counts it; none queued at all is told in a warning box.
    void ButtonAddClick(const UserChoice& user);

    // Whether a file dropped on the window is taken: a name whose extension selects a reader.
    bool AcceptsDrop(const std::string& path) const;
    // A dropped logo file (its full path) goes through the typed-text rules as a typed full
    // name would, then loads.
    void FormDragDrop(const std::string& path);

    // A file named on the program's command line, after FormCreate: opens as a drop of it
    // would. A name that selects no reader is left alone, as its drop would be refused; a
    // relative name is taken from the working directory, where the lists start.
    void OpenFile(const std::string& path);

    // --- The editor (FormEditing.cpp): Edit mode on the enlarged preview, its tool row, New
    // and Save as. What is queued is the picture as it stands. Choosing another file, New and
    // closing the window ask first while the picture has unsaved changes (Yes saves, No drops
    // them, Cancel stays).

    // ButtonEdit: Edit mode on or off. On with nothing loaded starts an empty logo, as New.
    void ButtonEditClick();
    // A button of the tool row (design::kToolButtons).
    void ToolClick(EditTool tool);
    // TextEdit's text changed: the text tool draws it.
    void TextEditChange(const std::string& text);
    // Enter in TextEdit: the text centred on the picture, one step.
    void TextEditEnter();
    // The mouse on EnlargedImage in Edit mode, at a logo pixel (PreviewScale.h's PixelAt; it
    // may lie outside the picture): press, move with the button down, release.
    void EditPress(logo::Point at);
    void EditDrag(logo::Point at);
    void EditRelease(logo::Point at);
    // A key on the enlarged preview in Edit mode (EditKeys.h). True when it was the editor's
    // (the view then swallows it).
    bool EditKeyPress(const EditKey& key);
    // An editing command, also from a key.
    void Edit(EditCommand command);
    // ButtonNew: an empty logo (white, "untitled.ngg" until saved), in Edit mode.
    void ButtonNewClick();
    // ButtonSaveAs: asks for a file name and type (the save dialog service) and writes the
    // logo there; a logo without a network written as an operator logo takes the network
    // (MCC and MNC) the user types.
    void ButtonSaveAsClick();
    // Saves to the file the logo came from or was last saved to, in its format; asks as
    // ButtonSaveAsClick does for a new logo and for a file the writers would not give back as
    // it was (a picture or bitmap fitted to the logo, a Logo Manager file).
    void Save();
    // The window is asked to close: false keeps it open (the user cancelled, or the saving
    // asked for failed).
    bool FormCloseQuery();

    bool Editing() const noexcept { return editing_; }
    const LogoEditor& Editor() const noexcept { return editor_; }
    // What the editor's controls show (FormView::ShowEditor).
    EditorState EditorShown() const;
    // The file the logo was read from or last saved to; "" for a new logo or none.
    const std::string& LoadedPath() const noexcept { return loadedPath_; }

    // --- State, for views and tests.

    const std::string& Caption() const noexcept { return caption_; }
    bool AddEnabled() const noexcept { return addEnabled_; }
    // The loaded logo's kind; kNone when nothing is loaded (or the logo was drawn from none).
    logo::LogoKind LogoKind() const;
    // The logo loaded, as it now stands; nullptr when nothing is loaded.
    const logo::Logo* Loaded() const noexcept { return loaded_ ? &*loaded_ : nullptr; }
    // The loaded logo's file name (its last component), the name its database takes; "" when
    // no logo is loaded.
    const std::string& LoadedName() const noexcept { return loadedName_; }
    const Browser& Browsing() const noexcept { return browser_; }
    const palmdesktop::TUserData* UserData() const noexcept { return userData_.get(); }
    // The user box's targets: Palm Desktop's users in the order of the user table, then
    // J-Pilot when it is there.
    const palmdesktop::InstallTargets& Targets() const noexcept {
        if (offered_)
            return offered_->List();
        return noTargets_;
    }
    // The user box's names, in the order of the targets (host spelling).
    const std::vector<std::string>& UserNames() const noexcept { return userNames_; }
    // The logos that a step on the selection takes when several logo files are selected
    // (SeveralLogosSelected): each read now, but the focused one, which is the logo shown as
    // it stands. Reads on the calling thread.
    SelectedLogos ReadSelection() const;
    // The last "Add to Palm" of one logo that reached the queueing step, if any.
    const std::optional<AddReport>& LastAdd() const noexcept { return lastAdd_; }
    // What line `line` of FileListBox1 shows before its name: a logo file's picture (read away
    // from the window's thread when the line is first drawn, ShowFileLinePicture telling the
    // view when it has come), an empty frame while it is read, an empty frame with a mark and
    // why for a file that cannot be read, nothing for other files. Without a window thread,
    // nothing: the list shows names only.
    FileLinePicture FileLine(int line);
    // The file list's pictures kept now.
    std::size_t FileLinePicturesKept() const { return pictures_ ? pictures_->Kept() : 0; }

    // Whether the chosen file is still being read away from the window's thread.
    bool Reading() const noexcept { return reading_; }

private:
    // The window's handlers, run inside the guarded commands.
    void CreateHandler();
    // FileListBox1Click's steps, which FileEditKeyPress and FormDragDrop also run: the file
    // the browser names is loaded when its extension is a logo kind's. False when the user
    // chose to keep the edited logo instead (MayDropChanges).
    bool LoadChosenFile();
    // The one step of FilterComboBox1Change, DirectoryListBox1Change and DriveComboBox1Change
    // (and of the directory list's own change): Add to Palm waits for a file to be chosen.
    void DisableAddOnListChange();
    void AddHandler(const UserChoice& user);
    // Add to Palm of the selected logos for the target at `index`.
    void AddSelection(int index);

    void LoadLogo(logo::LogoKind kind, const std::string& path, const std::string& name);
    // What a reading of the chosen file came to, on the window's thread: the logo shown, or
    // the refusal's warning box.
    void ShowRead(logo::ReadResult result, const std::string& name);
    // The loaded operator logo's network on NetworkLabel.
    void ShowLoadedNetwork();
    void SetCaption(const std::string& caption);
    void SetAddEnabled(bool enabled);
    int ChosenUserIndex(const UserChoice& user);
    palmdesktop::InstallTargets& TargetList();
    void ShowWarning(const std::string& text);

    // The editor's steps (FormEditing.cpp).
    // The picture after an edit: the previews show it, the logo takes the committed picture.
    void ShowEdited();
    void ShowEditorState();
    // Asks about unsaved changes before they would be lost: true to go on.
    bool MayDropChanges();
    // Writes the logo to `path` in `format`; false when the user cancelled a question on the
    // way. A failure to write is thrown.
    bool WriteTo(const std::string& path, logo::OutputFormat format);
    // Save as: true when the logo was written.
    bool SaveAs();
    bool SaveOrAsk();
    // A new empty logo, shown and in Edit mode.
    void StartNewLogo();

    FormView& view_;
    FormServices services_;
    EventGuard guard_;
    Browser browser_;
    // The logo shown, with the name of its file; nothing and "" when there is none.
    std::optional<logo::Logo> loaded_;
    std::string loadedName_;
    // Where the loaded logo is saved by Save, and in which format; "" and nothing for a new
    // logo and for one that only Save as writes.
    std::string loadedPath_;
    std::optional<logo::OutputFormat> saveFormat_;
    LogoEditor editor_;
    bool editing_ = false;
    std::string caption_;
    std::string captionPrefix_;
    bool addEnabled_ = false;
    std::unique_ptr<palmdesktop::TUserData> userData_;
    // The user box's targets once the window is created; before, and after a failed reading
    // without J-Pilot, none.
    std::unique_ptr<palmdesktop::OfferedTargets> offered_;
    palmdesktop::InstallTargetList noTargets_;
    std::vector<std::string> userNames_;
    std::optional<AddReport> lastAdd_;
    // The readings of chosen files: each is numbered, and only the latest one's result is
    // shown when it comes.
    std::optional<OffThread> offThread_;
    std::uint64_t readNumber_ = 0;
    bool reading_ = false;
    // The file list's pictures, for the listing of the browser's number picturesListing_.
    std::optional<ListPictures> pictures_;
    std::uint64_t picturesListing_ = 0;
};

}  // namespace form
