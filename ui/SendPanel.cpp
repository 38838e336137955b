/*
 * Builds the panel once from the design table; after that, Show refreshes its two labels. The
 * button, reject and closeEvent all run the one stored callback, and none of them hides the dialog
 * itself. The callback can therefore run repeatedly while the panel stays up.
 */
#include "ui/SendPanel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "form/SendPanelDesign.h"
#include "ui/Application.h"

namespace ui {

namespace {

namespace send_design = form::send_design;

QLabel* TextLines(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    // Markup characters in a text appear as they are, not read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

template <typename Widget>
Widget* Place(Widget* widget, const char* name) {
    const form::design::Control& control = send_design::Find(name);
    widget->setObjectName(QString::fromLatin1(control.name));
    widget->setGeometry(control.at.left, control.at.top, control.at.width, control.at.height);
    return widget;
}

}  // namespace

// `cancel` must hold a callable: calling an empty std::function throws.
SendPanel::SendPanel(QWidget& window, std::function<void()> cancel)
    : QDialog(&window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      cancel_(std::move(cancel)) {
    setObjectName(QStringLiteral("SendPanel"));
    setWindowTitle(QString::fromUtf8(send_design::kCaption));
    setWindowModality(Qt::WindowModal);
    setFixedSize(send_design::kClientWidth, send_design::kClientHeight);
    setFont(WindowFont());
    setPalette(window.palette());
    setAutoFillBackground(true);
    status_ = Place(TextLines(this), "SendStatusLabel");
    progress_ = Place(TextLines(this), "SendProgressLabel");
    cancelButton_ = Place(
        new QPushButton(QString::fromUtf8(send_design::Find("ButtonCancelSend").caption), this),
        "ButtonCancelSend");
    // A dialog's buttons are auto-default otherwise, and Enter would press this one.
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancel_(); });
}

void SendPanel::Show(const form::SendPanelText& text) {
    status_->setText(QString::fromStdString(text.status));
    progress_->setText(QString::fromStdString(text.progress));
    // Only the first text shows the panel and sets the focus; later ones leave both alone.
    if (!isVisible()) {
        show();
        cancelButton_->setFocus();
    }
}

// Escape: the send is cancelled; the model closes the panel when it has ended.
void SendPanel::reject() {
    cancel_();
}

// The base handler would call reject() and so cancel twice. With the event ignored, close() from
// code leaves the panel up too; hide() or destruction removes it.
void SendPanel::closeEvent(QCloseEvent* event) {
    cancel_();
    event->ignore();
}

}  // namespace ui
