// The main window on the Windows API, a view of the form model (form/FormModel.h): the controls
// of the window's design (form/WindowDesign.h) made from its table at their places (scaled from
// 96 DPI), the font and the start state; each control's event is forwarded to one command of
// the model, and what the model tells the view (form::FormView) is shown. No rule of the
// window's behaviour or design lives here.
//
//   a message of a control -> ImageForm::Handle -> form::FormModel command
//   form::FormModel -> form::FormView calls (caption, lists, boxes, beep) -> the controls
//                   -> the whole picture (ShowPicture) -> Image1 repaints
//
// In Edit mode (ImageFormEditing.cpp) the enlarged preview grows to the design's editing
// place and takes the mouse: its strokes go to the model in logo pixels, and the keys pressed
// on it or on the tool row go to the model's editor keys.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "form/FormModel.h"
#include "form/FormView.h"
#include "form/SendToHandheld.h"
#include "form/SendView.h"
#include "hotsync/NetSyncLayout.h"
#include "winui/ControlTable.h"
#include "winui/FolderPictures.h"
#include "winui/PreviewImage.h"
#include "winui/WinApi.h"

#include <shellapi.h>

#include "winui/SendPanel.h"
#include "winui/WinWindowThread.h"

namespace winui {

class ImageForm : public form::FormView, public form::SendView, private PreviewDrawing {
public:
    // Creates the window (hidden) and its controls, then the model's FormCreate: a box it
    // shows comes before the window appears. `beep` sounds the system's default beep. With
    // `readOffThread` a chosen file is read away from the window's thread (the window's own
    // WinWindowThread), so that the window stays responsive while a picture takes long; tests
    // of other rules read on the window's thread, where a selection has loaded its file once
    // its notification returns. "Send to Handheld" listens on `sendPort` (0: one the system
    // picks, for tests).
    ImageForm(HINSTANCE instance, form::FormServices services, std::function<void()> beep,
              bool readOffThread = true, std::uint16_t sendPort = hotsync::netsync::kDefaultPort);
    ~ImageForm() override;
    ImageForm(const ImageForm&) = delete;
    ImageForm& operator=(const ImageForm&) = delete;

    HWND Handle() const { return window_; }
    // The control with that ID (Image1 lies inside Panel1).
    HWND Control(ControlId id) const;
    const PreviewImage& Image1() const { return image_; }
    const PreviewImage& EnlargedImage() const { return enlarged_; }
    form::FormModel& Model() { return *model_; }
    const form::SendToHandheld& Sender() const { return *send_; }
    // The waiting panel of Send to Handheld; null before the first send.
    const SendPanel* Panel() const { return panel_.get(); }

    // Shows the window and puts the focus in FileEdit.
    void Show(int showCommand);

    // A file named on the command line: opened as a dropped file would be.
    void OpenFile(const std::string& path);

    // Whether a message is taken before the message loop dispatches it: a key of the editor
    // (Ctrl+Z, I, the arrows... on the picture or the tool row in Edit mode), which it runs, or
    // the window's dialog navigation (Tab and the arrow keys between controls). The loop does
    // not dispatch those again.
    bool IsNavigation(MSG& message);

    // The tooltip a control shows ("" for none).
    std::string TipText(HWND control) const;
    // The tooltip of the user box's open list on its entry `index` ("" for none).
    std::string EntryTipText(int index) const;
    // The tooltip window all of the window's tooltips live in.
    HWND TipWindow() const { return tips_; }

    // Closing the window ends the message loop (off in tests, which run none).
    void SetQuitOnClose(bool quit) { quitOnClose_ = quit; }

    // --- form::FormView
    void SetCaption(const std::string& caption) override;
    void ShowPicture(const logo::Picture* picture) override;
    void SetAddEnabled(bool enabled) override;
    void ShowDrives(const std::vector<std::string>& drives, int current) override;
    void SelectDrive(int index) override;
    void ShowDirectories(const std::vector<form::DirectoryLine>& lines, int current) override;
    void ShowFiles(const std::vector<std::string>& names, int selected) override;
    void SelectFile(int index) override;
    void ShowFileLinePicture(int line) override;
    void ShowFilters(const std::vector<std::string>& descriptions, int current) override;
    void SetFileEditText(const std::string& text) override;
    void ShowUsers(const std::vector<std::string>& names, int selected) override;
    void ShowUserTips(const std::vector<std::string>& tips) override;
    void SelectUser(int index) override;
    void SetUsersEnabled(bool enabled) override;
    void Beep() override;
    void ShowOutcome(const std::string& text, const std::string& detail) override;
    void ShowNetwork(const std::string& codes, const std::string& name) override;
    void ShowEditor(const form::EditorState& state) override;

    // What the editor's controls show now.
    const form::EditorState& EditorShown() const { return editorShown_; }

    // --- form::SendView
    void ShowSendPanel(const form::SendPanelText& text) override;
    void CloseSendPanel() override;
    void ShowSendOutcome(const std::string& text) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK FileEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self);
    static LRESULT CALLBACK DirectoryListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR, DWORD_PTR self);
    static LRESULT CALLBACK UserListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self);
    static LRESULT CALLBACK FileListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self);
    static LRESULT CALLBACK TextEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(int id, int notification);
    void DropFiles(HDROP drop);

    // --- The editor (ImageFormEditing.cpp)
    // A notification of the editor's controls (the Edit toggle, the tool row, TextEdit, New,
    // Save as); false for the other controls'.
    bool EditorCommand(int id, int notification);
    // A key for the editor, run; false when it is not one (or not pressed where it counts).
    bool EditorKey(const MSG& message);
    // Whether a window is the enlarged preview or a control of the tool row.
    bool InEditor(HWND window) const;
    // The editor's controls as `state` says; `all`: every one, else what changed from the
    // state shown.
    void ApplyEditorState(const form::EditorState& state, bool all);
    // PreviewDrawing: the strokes on the enlarged preview, to the model.
    void StrokeBegin(logo::Point at) override;
    void StrokeMove(logo::Point at) override;
    void StrokeEnd(logo::Point at) override;

    void CreateControls();
    void FitDroppedWidth();
    void ShowChosenUserTip();
    void ShowEntryTips();
    void PlaceEntryTips(HWND list);
    void SetTip(HWND control, const std::string& text);
    void PlaceControls();
    // A control's place in its parent at 96 DPI: the design's, or its editing place for the
    // enlarged preview in Edit mode.
    form::design::Placement PlaceOf(std::size_t index) const;
    void ApplyFont();
    void DrawPanel(const DRAWITEMSTRUCT& item) const;
    void DrawDirectoryLine(const DRAWITEMSTRUCT& item) const;
    // A line of the file list as the design lays it out (form::design::kFileLine): what the
    // model says it shows before its name (FormModel::FileLine), then the name.
    void DrawFileLine(const DRAWITEMSTRUCT& item) const;

    // The file list's selection: the line `index` alone (-1: none), brought into view, taken
    // as told to the model.
    void SelectFileLine(int index);
    std::vector<int> SelectedFileLines() const;
    // The selected lines and the focused one; one line alone or none has no focus of its own.
    std::pair<std::vector<int>, int> FileSelection() const;
    // Tells the model of a change of the file list's selection by the user.
    void FileSelectionChanged();

    std::string ControlText(ControlId id) const;
    void FillList(ControlId id, UINT reset, UINT add, UINT select,
                  const std::vector<std::string>& items, int selected);

    HINSTANCE instance_;
    std::function<void()> beep_;
    HWND window_ = nullptr;
    std::array<HWND, form::design::kControls.size()> controls_{};
    PreviewImage image_;
    PreviewImage enlarged_;
    FolderPictures folders_;
    std::vector<form::DirectoryLine> directoryLines_;
    // The file list's selection as the model knows it: its lines and the focused line.
    std::pair<std::vector<int>, int> fileSelection_{{}, -1};
    // The file list's line whose tooltip its tool shows (-1: none), as the mouse last moved.
    int fileTipLine_ = -1;
    HWND tips_ = nullptr;
    std::vector<std::string> userTips_;
    // The open list's entries that have a tooltip, from its last opening, and the list's top
    // line when they were last placed.
    int entryTipCount_ = 0;
    int entryTipsTop_ = 0;
    bool placingEntryTips_ = false;
    HFONT font_ = nullptr;
    int dpi_ = form::design::kDesignDpi;
    bool quitOnClose_ = false;
    form::EditorState editorShown_{};
    WinWindowThread windowThread_;  // before the model, which posts to it
    std::unique_ptr<form::FormModel> model_;
    std::unique_ptr<SendPanel> panel_;
    // After the model, before which it goes: its send is cancelled and waited for first.
    std::unique_ptr<form::SendToHandheld> send_;
};

}  // namespace winui
