// The main window: browse the disk for a logo, see it at real size, choose the Palm user and
// add the logo to that user's handheld.
//
// Data flow: FileListBox1 (a logo file) -> logo::LogoReader (the loaded logo, Image1)
//            -> ButtonAddClick: logo::WriteLogoDatabase (a .pdb in a private temporary folder)
//            -> palmdesktop::TUserData::InstallFile (the user's HotSync install queue).
#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logo/LogoKind.h"
#include "platform/MessageBox.h"
#include "ui/EventGuard.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;

namespace logo {
class LogoReader;
}
namespace palmdesktop {
class TUserData;
}

namespace ui {

class BevelPanel;
class DirectoryListBox;
class DriveComboBox;
class FileListBox;
class FilterComboBox;
class PreviewImage;

// What the window works with; the program passes the real services, tests their stand-ins.
struct FormServices {
    // Every box of the window and of the code it calls; must outlive the window.
    platform::MessageBoxService& messages;
    // Makes the Palm Desktop user directory; throws the run-time errors of its reading.
    std::function<std::unique_ptr<palmdesktop::TUserData>()> makeUserData;
    // The current time, stamped into the logo database.
    std::function<std::chrono::system_clock::time_point()> now;
    // The system's default beep.
    std::function<void()> beep;
    // The drive selector's volumes, the root first (MountedDrives()).
    std::vector<std::string> drives;
};

class TImageForm : public QWidget {
public:
    // Builds the window in the process's working directory and runs FormCreate; an error
    // there is shown at once and the window is still made.
    explicit TImageForm(FormServices services, QWidget* parent = nullptr);
    // Runs FormDestroy.
    ~TImageForm() override;

    logo::LogoKind LogoKind() const;
    const palmdesktop::TUserData* UserData() const { return UserData_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void LinkControls();

    // Event handlers, each run through guard_.
    void FormCreate();
    void FormDestroy();
    void FileListBox1Click();
    void FileEditKeyPress(QChar& key);
    void FilterComboBox1Change();
    void DirectoryListBox1Change();
    void DriveComboBox1Change();
    void ButtonAddClick();
    void FormDragDrop(const std::string& fileName);

    int ChosenUserIndex();
    QString UserName(int index) const;
    void ShowWarning(const std::string& text);

    FormServices services_;
    EventGuard guard_;

    QFrame* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    DirectoryListBox* DirectoryListBox1 = nullptr;
    DriveComboBox* DriveComboBox1 = nullptr;
    QLineEdit* FileEdit = nullptr;
    BevelPanel* Panel1 = nullptr;
    PreviewImage* Image1 = nullptr;
    FileListBox* FileListBox1 = nullptr;
    FilterComboBox* FilterComboBox1 = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QComboBox* AutoInstallComboBox = nullptr;

    std::string CaptionPrefix;
    std::unique_ptr<palmdesktop::TUserData> UserData_;
    // LogoKind and the loaded logo live in the reader.
    std::unique_ptr<logo::LogoReader> reader_;
};

// A dropped logo file: the local path of the one file the data names, when its extension
// selects a reader; "" otherwise.
std::string DroppedLogoFile(const QMimeData& data);

}  // namespace ui
