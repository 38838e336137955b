#include "ui/ImageWin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QUrl>
#include <algorithm>
#include <map>
#include <string_view>

#include "form/WindowDesign.h"
#include "ui/Application.h"
#include "ui/BevelPanel.h"
#include "ui/DirectoryListBox.h"
#include "ui/EditSurface.h"
#include "ui/FileListBox.h"
#include "ui/PreviewImage.h"
#include "ui/QtWindowThread.h"
#include "ui/SendPanel.h"

namespace ui {

namespace {

namespace design = form::design;

// A label of the model's texts: centred, wrapped at blanks, empty at start.
QLabel* TextLines(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The widget for a control of the design, with its caption, in `parent`; a file list's lines
// show what `lineOf` tells.
QWidget* MakeControl(const design::Control& control, QWidget* parent,
                     const std::function<form::FileLinePicture(int)>& lineOf) {
    const QString caption = QString::fromUtf8(control.caption);
    switch (control.kind) {
        case design::ControlKind::kEdit:
            return new QLineEdit(parent);
        case design::ControlKind::kDirectoryList:
            return new DirectoryListBox(control.lineHeight, parent);
        case design::ControlKind::kFileList:
            return new FileListBox(lineOf, parent);
        case design::ControlKind::kDropDownList:
            return new QComboBox(parent);
        case design::ControlKind::kDropDownCombo: {
            auto* box = new QComboBox(parent);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setCompleter(nullptr);
            box->lineEdit()->setAcceptDrops(false);
            return box;
        }
        case design::ControlKind::kPanel: {
            auto* panel = new BevelPanel(parent);
            panel->setFocusPolicy(Qt::NoFocus);
            return panel;
        }
        case design::ControlKind::kPreview:
            return new PreviewImage(parent);
        case design::ControlKind::kButton: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(false);
            return button;
        }
        case design::ControlKind::kToggle:
        case design::ControlKind::kToolButton: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(false);
            button->setCheckable(true);
            // The model says which is down (ShowEditor): a click only asks for it.
            button->setAutoExclusive(false);
            return button;
        }
        case design::ControlKind::kLabel:
            return new QLabel(caption, parent);
        case design::ControlKind::kTextLines:
            return TextLines(parent);
        case design::ControlKind::kBevel: {
            auto* bevel = new QFrame(parent);
            bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
            return bevel;
        }
    }
    return new QWidget(parent);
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
    setFixedSize(design::kClientWidth, design::kClientHeight);
    setFont(WindowFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    face.setColor(QPalette::WindowText, Qt::black);
    setPalette(face);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    CreateControls();
    form::FormView& view = *this;
    windowThread_ = std::make_unique<QtWindowThread>(*this);
    if (services.readOffThread && services.model.windowThread == nullptr) {
        services.model.windowThread = windowThread_.get();
    }
    form::WindowThread& sendThread =
        services.model.windowThread != nullptr ? *services.model.windowThread : *windowThread_;
    send_ = std::make_unique<form::SendToHandheld>(
        static_cast<form::SendView&>(*this),
        form::SendServices{services.model.messages, sendThread, services.model.now,
                           services.sendPort});
    model_ = std::make_unique<form::FormModel>(view, services.model);
    FileEdit->setFocus();
    ShowEditor(model_->EditorShown());
    model_->FormCreate();
    // The handlers are attached afterwards, so that setting up raises no event.
    ConnectControls();
    ConnectEditor();
}

TImageForm::~TImageForm() {
    model_->FormDestroy();
}

// The design's controls, made back to front so that each lies above those listed after it
// (Qt stacks a later sibling above an earlier one), then chained in the design's tab order.
void TImageForm::CreateControls() {
    // The model is made after the controls: the list asks it once it draws.
    const std::function<form::FileLinePicture(int)> lineOf = [this](int row) {
        return model_ ? model_->FileLine(row) : form::FileLinePicture{};
    };
    std::map<std::string_view, QWidget*> made;
    for (auto control = design::kControls.rbegin(); control != design::kControls.rend();
         ++control) {
        QWidget* parent = *control->parent == '\0' ? this : nullptr;
        if (parent == nullptr) {
            // A panel is listed before what it holds, so it is made after it: make it first.
            parent = made[control->parent];
            if (parent == nullptr) {
                const design::Control& panel = design::Find(control->parent);
                parent = made[panel.name] = MakeControl(panel, this, lineOf);
            }
        }
        QWidget*& widget = made[control->name];
        if (widget == nullptr) {
            widget = MakeControl(*control, parent, lineOf);
        }
        widget->setObjectName(QString::fromLatin1(control->name));
        widget->setGeometry(control->at.left, control->at.top, control->at.width,
                            control->at.height);
        widget->raise();
    }
    Bevel1 = static_cast<QFrame*>(made["Bevel1"]);
    Label1 = static_cast<QLabel*>(made["Label1"]);
    DirectoryListBox1 = static_cast<DirectoryListBox*>(made["DirectoryListBox1"]);
    DriveComboBox1 = static_cast<QComboBox*>(made["DriveComboBox1"]);
    FileEdit = static_cast<QLineEdit*>(made["FileEdit"]);
    Panel1 = static_cast<BevelPanel*>(made["Panel1"]);
    Image1 = static_cast<PreviewImage*>(made["Image1"]);
    FileListBox1 = static_cast<FileListBox*>(made["FileListBox1"]);
    FilterComboBox1 = static_cast<QComboBox*>(made["FilterComboBox1"]);
    ButtonAdd = static_cast<QPushButton*>(made["ButtonAdd"]);
    ButtonSend = static_cast<QPushButton*>(made["ButtonSend"]);
    AutoInstallComboBox = static_cast<QComboBox*>(made["AutoInstallComboBox"]);
    EnlargedPanel = static_cast<BevelPanel*>(made["EnlargedPanel"]);
    EnlargedImage = static_cast<PreviewImage*>(made["EnlargedImage"]);
    NetworkLabel = static_cast<QLabel*>(made["NetworkLabel"]);
    OutcomeLabel = static_cast<QLabel*>(made["OutcomeLabel"]);
    ButtonEdit = static_cast<QPushButton*>(made["ButtonEdit"]);
    for (const design::ToolButton& tool : design::kToolButtons) {
        toolButtons_.emplace_back(static_cast<QPushButton*>(made[tool.name]), tool.tool);
    }
    TextEdit = static_cast<QLineEdit*>(made["TextEdit"]);
    ButtonNew = static_cast<QPushButton*>(made["ButtonNew"]);
    ButtonSaveAs = static_cast<QPushButton*>(made["ButtonSaveAs"]);
    TextEdit->setAcceptDrops(false);

    // The label sizes itself to its caption, so that a wider face than the designed one
    // still shows all of it.
    Label1->resize(std::max(Label1->width(), Label1->sizeHint().width()), Label1->height());
    FileEdit->installEventFilter(this);
    FileEdit->setAcceptDrops(false);
    ButtonAdd->setEnabled(false);
    ButtonSend->setEnabled(false);

    QWidget* previous = nullptr;
    for (int tab = 1;; ++tab) {
        const auto next = std::find_if(design::kControls.begin(), design::kControls.end(),
                                       [tab](const design::Control& c) { return c.tab == tab; });
        if (next == design::kControls.end()) {
            break;
        }
        QWidget* widget = made[next->name];
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

// Each control's event goes to the model's command of the same name.
void TImageForm::ConnectControls() {
    FileListBox1->OnSelect = [this](const std::vector<int>& lines, int focused) {
        model_->FileListBox1Select(lines, focused);
    };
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
    connect(ButtonSend, &QPushButton::clicked, this, [this] { send_->ButtonSendClick(*model_); });
}

void TImageForm::ConnectEditor() {
    editSurface_ = new EditSurface(*EnlargedImage, *model_);
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { model_->ButtonEditClick(); });
    for (const auto& [button, tool] : toolButtons_) {
        connect(button, &QPushButton::clicked, this,
                [this, tool = tool] { model_->ToolClick(tool); });
    }
    connect(TextEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_->TextEditChange(text.toStdString()); });
    connect(TextEdit, &QLineEdit::returnPressed, this, [this] { model_->TextEditEnter(); });
    connect(ButtonNew, &QPushButton::clicked, this, [this] { model_->ButtonNewClick(); });
    connect(ButtonSaveAs, &QPushButton::clicked, this, [this] { model_->ButtonSaveAsClick(); });
    const std::pair<QKeySequence, form::EditKey> shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), {form::EditKey::kCharacter, 'Z', true, false}},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
         {form::EditKey::kCharacter, 'Z', true, true}},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), {form::EditKey::kCharacter, 'Y', true, false}},
        {QKeySequence(Qt::CTRL | Qt::Key_S), {form::EditKey::kCharacter, 'S', true, false}},
    };
    for (const auto& [sequence, key] : shortcuts) {
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this,
                [this, key = key] { model_->EditKeyPress(key); });
    }
}

void TImageForm::ShowEditor(const form::EditorState& state) {
    ButtonEdit->setChecked(state.editing);
    for (const auto& [button, tool] : toolButtons_) {
        button->setChecked(tool == state.tool);
        button->setEnabled(state.editing);
    }
    TextEdit->setEnabled(state.editing);
    ButtonSaveAs->setEnabled(state.canSave);
    if (state.editing != editorShown_.editing || !EnlargedImage->isVisible()) {
        // Edit mode grows the enlarged preview to the room's width; the picture keeps its
        // centre.
        const design::Placement panel =
            state.editing ? design::kEditingPanel : design::Find("EnlargedPanel").at;
        const design::Placement image = design::Find("EnlargedImage").at;
        EnlargedPanel->setGeometry(panel.left, panel.top, panel.width, panel.height);
        EnlargedImage->setGeometry(image.left, image.top, panel.width - 2 * image.left,
                                   panel.height - 2 * image.top);
        EnlargedImage->SetGrid(state.editing);
        EnlargedImage->setFocusPolicy(state.editing ? Qt::ClickFocus : Qt::NoFocus);
        if (state.editing) {
            EnlargedImage->setFocus(Qt::OtherFocusReason);
        }
    }
    editorShown_ = state;
}

void TImageForm::closeEvent(QCloseEvent* event) {
    if (!model_->FormCloseQuery()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TImageForm::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void TImageForm::ShowPicture(const logo::Picture* picture) {
    Image1->Show(picture);
    EnlargedImage->Show(picture);
}

// Send to Handheld goes with Add to Palm: both want a loaded logo.
void TImageForm::SetAddEnabled(bool enabled) {
    ButtonAdd->setEnabled(enabled);
    ButtonSend->setEnabled(enabled);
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

void TImageForm::ShowFileLinePicture(int line) {
    FileListBox1->RedrawLine(line);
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

void TImageForm::ShowSendPanel(const form::SendPanelText& text) {
    if (sendPanel_ == nullptr) {
        sendPanel_ = new SendPanel(*this, [this] { send_->CancelClick(); });
    }
    sendPanel_->Show(text);
}

void TImageForm::CloseSendPanel() {
    if (sendPanel_ != nullptr) {
        sendPanel_->hide();
    }
}

void TImageForm::ShowSendOutcome(const std::string& text) {
    ShowOutcome(text, {});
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
