#include "ui/ImageWin.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "logo/LogoDatabase.h"
#include "logo/LogoReader.h"
#include "palmdesktop/AutoInst.h"
#include "platform/TempFolder.h"
#include "platform/TextEncoding.h"
#include "ui/Application.h"
#include "ui/BevelPanel.h"
#include "ui/DirectoryListBox.h"
#include "ui/DriveComboBox.h"
#include "ui/FileListBox.h"
#include "ui/FilterComboBox.h"
#include "ui/Paths.h"
#include "ui/PreviewImage.h"
#include "ui/WorkingDirectory.h"

namespace ui {

namespace {

constexpr int kClientWidth = 528;
constexpr int kClientHeight = 302;
constexpr const char* kCaption = "Brivelink";
constexpr const char* kCaptionSeparator = " - ";
constexpr const char* kLogoMask = "*.ngg;*.nol;*.bmp";
constexpr const char* kFilter =
    "Nokia Graphic (*.ngg;*.nol, *.bmp)|*.ngg;*.nol;*.bmp|Group Graphic (*.ngg)|*.ngg|"
    "Operator Logo (*.nol)|*.nol|Bitmap 72x14x1 (*.bmp)|*.bmp|All files (*.*)|*.*";
constexpr const char* kPalmNameCaption = "Palm name:";
constexpr const char* kAddCaption = "Add to Palm";
constexpr QChar kEnterKey = QChar(13);

// The window's own texts for the cases where adding cannot go on.
constexpr const char* kNoUserText = "No Palm Desktop user could be read.";
constexpr const char* kChooseUserText = "Choose a Palm user in the Palm name box.";
// "<file> could not be queued for <user> in <install folder>."
constexpr const char* kNotQueuedText = " could not be queued for ";
constexpr const char* kNotQueuedIn = " in ";
constexpr const char* kFullStop = ".";
// The install folder as Palm Desktop names it: desktop path, user folder, "Install".
constexpr const char* kPalmSeparator = "\\";
constexpr const char* kInstallFolderName = "Install";

struct Placement {
    int left;
    int top;
    int width;
    int height;
};
constexpr Placement kBevel1{364, 13, 157, 284};
constexpr Placement kLabel1{368, 24, 66, 13};
constexpr Placement kDirectoryListBox1{8, 12, 148, 260};
constexpr Placement kDriveComboBox1{9, 277, 148, 19};
constexpr Placement kFileEdit{166, 13, 187, 21};
constexpr Placement kPanel1{404, 99, 76, 18};
constexpr Placement kImage1{2, 2, 72, 14};
constexpr Placement kFileListBox1{166, 41, 187, 227};
constexpr Placement kFilterComboBox1{166, 275, 187, 21};
constexpr Placement kButtonAdd{392, 136, 105, 25};
constexpr Placement kAutoInstallComboBox{368, 40, 145, 21};

template <typename Control>
Control* Place(Control* control, const char* name, const Placement& at) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(at.left, at.top, at.width, at.height);
    return control;
}

}  // namespace

TImageForm::TImageForm(FormServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      services_(std::move(services)),
      guard_(services_.messages) {
    setObjectName(QStringLiteral("ImageForm"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(WindowFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    face.setColor(QPalette::WindowText, Qt::black);
    setPalette(face);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    CreateControls();
    reader_ = std::make_unique<logo::LogoReader>(
        *Image1, services_.messages, [this](bool enabled) { ButtonAdd->setEnabled(enabled); });
    guard_.Run([this] { LinkControls(); });
    FileEdit->setFocus();
    guard_.Run([this] { FormCreate(); });
}

TImageForm::~TImageForm() {
    guard_.Run([this] { FormDestroy(); });
}

logo::LogoKind TImageForm::LogoKind() const {
    return reader_->Kind();
}

void TImageForm::CreateControls() {
    Bevel1 = Place(new QFrame(this), "Bevel1", kBevel1);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label1 = Place(new QLabel(QString::fromLatin1(kPalmNameCaption), this), "Label1", kLabel1);
    // The label sizes itself to its caption, so that a wider face than the designed one
    // still shows all of it.
    Label1->resize(std::max(kLabel1.width, Label1->sizeHint().width()), kLabel1.height);

    DirectoryListBox1 =
        Place(new DirectoryListBox(guard_, this), "DirectoryListBox1", kDirectoryListBox1);
    DriveComboBox1 =
        Place(new DriveComboBox(guard_, services_.drives, this), "DriveComboBox1", kDriveComboBox1);

    FileEdit = Place(new QLineEdit(QString::fromLatin1(kLogoMask), this), "FileEdit", kFileEdit);
    FileEdit->installEventFilter(this);
    FileEdit->setAcceptDrops(false);

    Panel1 = Place(new BevelPanel(this), "Panel1", kPanel1);
    Panel1->setFocusPolicy(Qt::NoFocus);
    Image1 = Place(new PreviewImage(Panel1), "Image1", kImage1);

    FileListBox1 = Place(new FileListBox(guard_, this), "FileListBox1", kFileListBox1);
    FilterComboBox1 = Place(new FilterComboBox(guard_, this), "FilterComboBox1", kFilterComboBox1);

    ButtonAdd =
        Place(new QPushButton(QString::fromLatin1(kAddCaption), this), "ButtonAdd", kButtonAdd);
    ButtonAdd->setAutoDefault(false);
    ButtonAdd->setEnabled(false);

    AutoInstallComboBox = Place(new QComboBox(this), "AutoInstallComboBox", kAutoInstallComboBox);
    AutoInstallComboBox->setEditable(true);
    AutoInstallComboBox->setInsertPolicy(QComboBox::NoInsert);
    AutoInstallComboBox->setCompleter(nullptr);
    AutoInstallComboBox->lineEdit()->setAcceptDrops(false);

    QWidget::setTabOrder(FileEdit, DirectoryListBox1);
    QWidget::setTabOrder(DirectoryListBox1, FileListBox1);
    QWidget::setTabOrder(FileListBox1, DriveComboBox1);
    QWidget::setTabOrder(DriveComboBox1, FilterComboBox1);
    QWidget::setTabOrder(FilterComboBox1, ButtonAdd);
    QWidget::setTabOrder(ButtonAdd, AutoInstallComboBox);

    connect(ButtonAdd, &QPushButton::clicked, this,
            [this] { guard_.Run([this] { ButtonAddClick(); }); });
}

// drive -> directory list -> file list <- filter; the file list writes into FileEdit. The
// lists start in the process's working directory; the handlers are attached afterwards, so
// that setting up raises no event.
void TImageForm::LinkControls() {
    FileListBox1->SetFileEdit(FileEdit);
    FilterComboBox1->SetFilter(kFilter);
    FilterComboBox1->SetFileList(FileListBox1);
    DirectoryListBox1->SetFileList(FileListBox1);
    DriveComboBox1->SetDirectoryList(DirectoryListBox1);
    DirectoryListBox1->SetDirectory(CurrentDirectory());

    FileListBox1->OnClick = [this] { FileListBox1Click(); };
    DirectoryListBox1->OnChange = [this] { DirectoryListBox1Change(); };
    DriveComboBox1->OnChange = [this] { DriveComboBox1Change(); };
    FilterComboBox1->OnChange = [this] { FilterComboBox1Change(); };
}

void TImageForm::FormCreate() {
    CaptionPrefix = windowTitle().toStdString() + kCaptionSeparator;
    ButtonAdd->setEnabled(false);

    UserData_ = services_.makeUserData();
    const int count = UserData_->GetUserCount();
    if (count == 0) {
        AutoInstallComboBox->setEnabled(false);
        return;
    }
    AutoInstallComboBox->setEnabled(true);
    AutoInstallComboBox->clear();
    AutoInstallComboBox->setEditText(QString());
    for (int index = 0; index < count; ++index) {
        AutoInstallComboBox->addItem(UserName(index));
    }
    AutoInstallComboBox->setCurrentIndex(UserData_->GetLastUserIndex());
}

void TImageForm::FormDestroy() {
    UserData_.reset();
}

void TImageForm::FileListBox1Click() {
    const std::string fileName = FileListBox1->FileName();
    const logo::LogoKind kind = logo::KindByExtension(fileName);
    if (kind == logo::LogoKind::kNone) {
        return;
    }
    setWindowTitle(QString::fromStdString(CaptionPrefix + LastPart(fileName)));
    reader_->Load(kind, fileName);
}

void TImageForm::FileEditKeyPress(QChar& key) {
    if (key != kEnterKey) {
        return;
    }
    key = QChar();
    FileListBox1->SetFileName(FileEdit->text().toStdString());
    FileListBox1Click();
}

void TImageForm::FilterComboBox1Change() {
    ButtonAdd->setEnabled(false);
}

void TImageForm::DirectoryListBox1Change() {
    ButtonAdd->setEnabled(false);
}

void TImageForm::DriveComboBox1Change() {
    ButtonAdd->setEnabled(false);
}

// Writes the logo database into a private temporary folder under the selected file's
// database name, queues it for the chosen user and removes the folder again. The beep says
// that the logo was queued; a failure to queue is told in a warning box.
void TImageForm::ButtonAddClick() {
    const logo::LogoKind kind = reader_->Kind();
    if (kind == logo::LogoKind::kNone) {
        return;
    }
    if (!UserData_ || UserData_->GetUserCount() == 0) {
        ShowWarning(kNoUserText);
        return;
    }
    const int user = ChosenUserIndex();
    if (user < 0) {
        ShowWarning(kChooseUserText);
        return;
    }
    const std::string logoName = LastPart(FileListBox1->FileName());
    const std::string databaseName = logo::DatabaseFileName(logoName);

    platform::TempFolder folder;
    const std::string databasePath = JoinPath(folder.Path(), databaseName);
    logo::WriteLogoDatabase(databasePath, reader_->Loaded(), logoName, services_.now());
    const bool queued = UserData_->InstallFile(user, databasePath);
    folder.Remove();

    if (queued) {
        services_.beep();
        return;
    }
    const std::string installFolder = UserData_->GetPath() + kPalmSeparator +
                                      UserData_->GetUserDirectory(user) + kPalmSeparator +
                                      kInstallFolderName;
    ShowWarning(databaseName + kNotQueuedText + UserName(user).toStdString() + kNotQueuedIn +
                platform::AnsiToUtf8(installFolder) + kFullStop);
}

// The user box's entry when its edit shows it; for a typed text, the user of exactly that
// name (whose entry is then selected); -1 when there is none. (The box keeps its selected
// entry while the user types, unlike the system box the window was designed with.)
int TImageForm::ChosenUserIndex() {
    const QString text = AutoInstallComboBox->currentText();
    const int selected = AutoInstallComboBox->currentIndex();
    if (selected >= 0 && AutoInstallComboBox->itemText(selected) == text) {
        return selected;
    }
    for (int index = 0; index < UserData_->GetUserCount(); ++index) {
        if (UserName(index) == text) {
            AutoInstallComboBox->setCurrentIndex(index);
            return index;
        }
    }
    return -1;
}

// Palm Desktop keeps names in the Windows-1252 code page.
QString TImageForm::UserName(int index) const {
    return QString::fromStdString(platform::AnsiToUtf8(UserData_->GetUserName(index)));
}

void TImageForm::ShowWarning(const std::string& text) {
    services_.messages.Show(text, QCoreApplication::applicationName().toStdString(),
                            platform::mb::kIconWarning | platform::mb::kOk);
}

// A dropped logo goes through the file list as a typed full name would, then loads.
void TImageForm::FormDragDrop(const std::string& fileName) {
    FileListBox1->SetFileName(fileName);
    FileListBox1Click();
}

bool TImageForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FileEdit && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1) {
            QChar key = text.front();
            bool handled = false;
            guard_.Run([this, &key, &handled] {
                FileEditKeyPress(key);
                handled = true;
            });
            // A swallowed key, or one whose handler failed, goes no further.
            return !handled || key.isNull();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TImageForm::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedLogoFile(*event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void TImageForm::dropEvent(QDropEvent* event) {
    const std::string fileName = DroppedLogoFile(*event->mimeData());
    if (fileName.empty()) {
        return;
    }
    event->acceptProposedAction();
    guard_.Run([this, &fileName] { FormDragDrop(fileName); });
}

std::string DroppedLogoFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return {};
    }
    const std::string path = urls.front().toLocalFile().toStdString();
    if (logo::KindByExtension(path) == logo::LogoKind::kNone) {
        return {};
    }
    return path;
}

}  // namespace ui
