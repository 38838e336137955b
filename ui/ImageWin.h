// The main window on Qt: the controls of the window's design (form/WindowDesign.h) made and
// placed from its table, their events forwarded to the form model (form/FormModel.h), and what
// the model shows (form/FormView.h) put on the widgets. The window's behaviour and design are
// form/'s; this is widgets and wiring.
//
// Data flow: a key in FileEdit -> eventFilter -> FormModel::FileEditKeyPress -> the model's
//            browsing state and the logo's reading -> FormView calls back here (lists,
//            FileEdit, caption, the picture for Image1 and EnlargedImage, Add to Palm).
//            Send to Handheld -> form::SendToHandheld -> SendView calls back here (the
//            waiting panel, SendPanel.h, and the outcome line).
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form/FormModel.h"
#include "form/FormView.h"
#include "form/SendToHandheld.h"
#include "form/SendView.h"
#include "hotsync/NetSyncLayout.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;

namespace ui {

class BevelPanel;
class EditSurface;
class QtWindowThread;
class DirectoryListBox;
class FileListBox;
class PreviewImage;
class SendPanel;

// What the window works with: the model's services, and the beep (tests count it).
struct WindowServices {
    form::FormServices model;
    std::function<void()> beep;
    // Whether the chosen file is read away from the window's thread (the window's own
    // QtWindowThread), so that the window stays responsive while a picture takes long; tests
    // of other rules read on the window's thread, where a click has loaded the file once it
    // returns.
    bool readOffThread = true;
    // The port "Send to Handheld" listens on; 0: one the system picks (tests).
    std::uint16_t sendPort = hotsync::netsync::kDefaultPort;
};

class TImageForm : public QWidget, private form::FormView, private form::SendView {
public:
    // Builds the window and runs FormCreate in the process's working directory; an error there
    // is shown at once and the window is still made.
    explicit TImageForm(WindowServices services, QWidget* parent = nullptr);
    // Runs FormDestroy.
    ~TImageForm() override;

    const form::FormModel& Model() const { return *model_; }
    const form::SendToHandheld& Sender() const { return *send_; }

    // Opens a file named on the command line, as a drop of it would (FormModel::OpenFile).
    void OpenFile(const std::string& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Unsaved changes ask first (FormModel::FormCloseQuery); Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void ConnectControls();
    void ShowChosenUserTip();

    // form::FormView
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

    // The editor's shortcuts that work wherever the focus is in the window (Ctrl+Z, Ctrl+Y,
    // Ctrl+S); the other keys of the editor go to the enlarged preview (EditSurface).
    void ConnectEditor();

    // form::SendView
    void ShowSendPanel(const form::SendPanelText& text) override;
    void CloseSendPanel() override;
    void ShowSendOutcome(const std::string& text) override;

    std::function<void()> beep_;

    QFrame* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    DirectoryListBox* DirectoryListBox1 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QLineEdit* FileEdit = nullptr;
    BevelPanel* Panel1 = nullptr;
    PreviewImage* Image1 = nullptr;
    FileListBox* FileListBox1 = nullptr;
    QComboBox* FilterComboBox1 = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonSend = nullptr;
    QComboBox* AutoInstallComboBox = nullptr;
    BevelPanel* EnlargedPanel = nullptr;
    PreviewImage* EnlargedImage = nullptr;
    QLabel* NetworkLabel = nullptr;
    QLabel* OutcomeLabel = nullptr;
    QPushButton* ButtonEdit = nullptr;
    std::vector<std::pair<QPushButton*, form::EditTool>> toolButtons_;
    QLineEdit* TextEdit = nullptr;
    QPushButton* ButtonNew = nullptr;
    QPushButton* ButtonSaveAs = nullptr;
    EditSurface* editSurface_ = nullptr;
    form::EditorState editorShown_;

    std::unique_ptr<QtWindowThread> windowThread_;  // before the model, which posts to it
    std::unique_ptr<form::FormModel> model_;
    SendPanel* sendPanel_ = nullptr;  // a child of the window, made at the first send
    // After the model, before which it goes: its send is cancelled and waited for first.
    std::unique_ptr<form::SendToHandheld> send_;
};

// A dropped file: the local path of the one file the data names; "" otherwise.
std::string DroppedFile(const QMimeData& data);

}  // namespace ui
