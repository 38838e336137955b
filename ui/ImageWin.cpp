#include "ui/ImageWin.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <algorithm>

#include "form/AddedControls.h"
#include "ui/Application.h"
#include "ui/BevelPanel.h"
#include "ui/DirectoryListBox.h"
#include "ui/EnlargedPreview.h"
#include "ui/FileListBox.h"
#include "ui/PreviewImage.h"

namespace ui {

namespace {

constexpr int kClientWidth = 528;
constexpr int kClientHeight = 302;
constexpr const char* kPalmNameCaption = "Palm name:";
constexpr const char* kAddCaption = "Add to Palm";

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

template <typename Control, typename At>
Control* Place(Control* control, const char* name, const At& at) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(at.left, at.top, at.width, at.height);
    return control;
}

// A label of the added controls: centred, wrapped at blanks, empty at start.
QLabel* AddedLabel(QWidget* parent, const char* name, const form::added::Placement& at) {
    QLabel* label = Place(new QLabel(parent), name, at);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QStringList QStrings(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) {
        list << QString::fromStdString(text);
    }
    return list;
}

// Fills a box with `items` and shows `current`, without raising its events.
void FillComboBox(QComboBox* box, const std::vector<std::string>& items, int current) {
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(QStrings(items));
    box->setCurrentIndex(current);
}

}  // namespace

TImageForm::TImageForm(WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      beep_(std::move(services.beep)) {
    setObjectName(QStringLiteral("ImageForm"));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(WindowFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    face.setColor(QPalette::WindowText, Qt::black);
    setPalette(face);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    CreateControls();
    form::FormView& view = *this;
    model_ = std::make_unique<form::FormModel>(view, *Image1, services.model);
    FileEdit->setFocus();
    model_->FormCreate();
    // The handlers are attached afterwards, so that setting up raises no event.
    ConnectControls();
}

TImageForm::~TImageForm() {
    model_->FormDestroy();
}

void TImageForm::CreateControls() {
    Bevel1 = Place(new QFrame(this), "Bevel1", kBevel1);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label1 = Place(new QLabel(QString::fromLatin1(kPalmNameCaption), this), "Label1", kLabel1);
    // The label sizes itself to its caption, so that a wider face than the designed one
    // still shows all of it.
    Label1->resize(std::max(kLabel1.width, Label1->sizeHint().width()), kLabel1.height);

    DirectoryListBox1 = Place(new DirectoryListBox(this), "DirectoryListBox1", kDirectoryListBox1);
    DriveComboBox1 = Place(new QComboBox(this), "DriveComboBox1", kDriveComboBox1);

    FileEdit = Place(new QLineEdit(this), "FileEdit", kFileEdit);
    FileEdit->installEventFilter(this);
    FileEdit->setAcceptDrops(false);

    Panel1 = Place(new BevelPanel(this), "Panel1", kPanel1);
    Panel1->setFocusPolicy(Qt::NoFocus);
    Image1 = Place(new PreviewImage(Panel1), "Image1", kImage1);

    FileListBox1 = Place(new FileListBox(this), "FileListBox1", kFileListBox1);
    FilterComboBox1 = Place(new QComboBox(this), "FilterComboBox1", kFilterComboBox1);

    ButtonAdd =
        Place(new QPushButton(QString::fromLatin1(kAddCaption), this), "ButtonAdd", kButtonAdd);
    ButtonAdd->setAutoDefault(false);
    ButtonAdd->setEnabled(false);

    AutoInstallComboBox = Place(new QComboBox(this), "AutoInstallComboBox", kAutoInstallComboBox);
    AutoInstallComboBox->setEditable(true);
    AutoInstallComboBox->setInsertPolicy(QComboBox::NoInsert);
    AutoInstallComboBox->setCompleter(nullptr);
    AutoInstallComboBox->lineEdit()->setAcceptDrops(false);

    EnlargedPanel = Place(new BevelPanel(this), "EnlargedPanel", form::added::kEnlargedPanel);
    EnlargedPanel->setFocusPolicy(Qt::NoFocus);
    EnlargedImage = Place(new EnlargedPreview(*Image1, EnlargedPanel), "EnlargedImage",
                          form::added::kEnlargedImage);
    Image1->SetMirror(EnlargedImage);
    NetworkLabel = AddedLabel(this, "NetworkLabel", form::added::kNetworkLabel);
    OutcomeLabel = AddedLabel(this, "OutcomeLabel", form::added::kOutcomeLabel);

    QWidget::setTabOrder(FileEdit, DirectoryListBox1);
    QWidget::setTabOrder(DirectoryListBox1, FileListBox1);
    QWidget::setTabOrder(FileListBox1, DriveComboBox1);
    QWidget::setTabOrder(DriveComboBox1, FilterComboBox1);
    QWidget::setTabOrder(FilterComboBox1, ButtonAdd);
    QWidget::setTabOrder(ButtonAdd, AutoInstallComboBox);
}

// Each control's event goes to the model's command of the same name.
void TImageForm::ConnectControls() {
    FileListBox1->OnClick = [this](int index) { model_->FileListBox1Click(index); };
    DirectoryListBox1->OnOpen = [this](int line) { model_->DirectoryListBox1Change(line); };
    connect(DriveComboBox1, &QComboBox::activated, this,
            [this](int index) { model_->DriveComboBox1Change(index); });
    connect(FilterComboBox1, &QComboBox::activated, this,
            [this](int index) { model_->FilterComboBox1Change(index); });
    connect(AutoInstallComboBox, &QComboBox::currentIndexChanged, this,
            [this] { ShowChosenUserTip(); });
    connect(ButtonAdd, &QPushButton::clicked, this, [this] {
        model_->ButtonAddClick(form::UserChoice{AutoInstallComboBox->currentIndex(),
                                                AutoInstallComboBox->currentText().toStdString()});
    });
}

void TImageForm::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void TImageForm::SetAddEnabled(bool enabled) {
    ButtonAdd->setEnabled(enabled);
}

void TImageForm::ShowDrives(const std::vector<std::string>& drives, int current) {
    FillComboBox(DriveComboBox1, drives, current);
}

void TImageForm::SelectDrive(int index) {
    const QSignalBlocker blocker(DriveComboBox1);
    DriveComboBox1->setCurrentIndex(index);
}

void TImageForm::ShowDirectories(const std::vector<form::DirectoryLine>& lines, int current) {
    DirectoryListBox1->ShowLines(lines, current);
}

void TImageForm::ShowFiles(const std::vector<std::string>& names, int selected) {
    FileListBox1->ShowNames(names, selected);
}

void TImageForm::SelectFile(int index) {
    FileListBox1->SelectLine(index);
}

void TImageForm::ShowFilters(const std::vector<std::string>& descriptions, int current) {
    FillComboBox(FilterComboBox1, descriptions, current);
}

void TImageForm::SetFileEditText(const std::string& text) {
    FileEdit->setText(QString::fromStdString(text));
    FileEdit->selectAll();
}

void TImageForm::ShowUsers(const std::vector<std::string>& names, int selected) {
    AutoInstallComboBox->clear();
    AutoInstallComboBox->setEditText(QString());
    AutoInstallComboBox->addItems(QStrings(names));
    AutoInstallComboBox->setCurrentIndex(selected);
}

void TImageForm::ShowUserTips(const std::vector<std::string>& tips) {
    const int count = std::min(AutoInstallComboBox->count(), static_cast<int>(tips.size()));
    for (int index = 0; index < count; ++index) {
        AutoInstallComboBox->setItemData(index, QString::fromStdString(tips[index]),
                                         Qt::ToolTipRole);
    }
    ShowChosenUserTip();
}

// The closed box shows the tooltip of its entry.
void TImageForm::ShowChosenUserTip() {
    const int index = AutoInstallComboBox->currentIndex();
    AutoInstallComboBox->setToolTip(
        index < 0 ? QString() : AutoInstallComboBox->itemData(index, Qt::ToolTipRole).toString());
}

void TImageForm::SelectUser(int index) {
    AutoInstallComboBox->setCurrentIndex(index);
}

void TImageForm::SetUsersEnabled(bool enabled) {
    AutoInstallComboBox->setEnabled(enabled);
}

void TImageForm::Beep() {
    if (beep_) {
        beep_();
    }
}

void TImageForm::ShowOutcome(const std::string& text, const std::string& detail) {
    OutcomeLabel->setText(QString::fromStdString(text));
    OutcomeLabel->setToolTip(QString::fromStdString(detail));
}

void TImageForm::ShowNetwork(const std::string& codes, const std::string& name) {
    QString text = QString::fromStdString(codes);
    if (!name.empty()) {
        text += '\n' + QString::fromStdString(name);
    }
    NetworkLabel->setText(text);
}

void TImageForm::OpenFile(const std::string& path) {
    model_->OpenFile(path);
}

bool TImageForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FileEdit && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1) {
            const char16_t code = text.front().unicode();
            const char key = code < 0x80 ? static_cast<char>(code) : '\0';
            // A key the model took (Enter) goes no further.
            return model_->FileEditKeyPress(key, FileEdit->text().toStdString());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TImageForm::dragEnterEvent(QDragEnterEvent* event) {
    const std::string path = DroppedFile(*event->mimeData());
    if (!path.empty() && model_->AcceptsDrop(path)) {
        event->acceptProposedAction();
    }
}

void TImageForm::dropEvent(QDropEvent* event) {
    const std::string path = DroppedFile(*event->mimeData());
    if (path.empty() || !model_->AcceptsDrop(path)) {
        return;
    }
    event->acceptProposedAction();
    model_->FormDragDrop(path);
}

std::string DroppedFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return {};
    }
    return urls.front().toLocalFile().toStdString();
}

}  // namespace ui
