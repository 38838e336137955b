#include "ui/QtMessageBoxService.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

// The icon part of the box flags.
constexpr unsigned kIconMask = 0xF0;

QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & kIconMask) {
        case platform::mb::kIconError:
            return QMessageBox::Critical;
        case platform::mb::kIconQuestion:
            return QMessageBox::Question;
        case platform::mb::kIconWarning:
            return QMessageBox::Warning;
        case platform::mb::kIconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

void QtMessageBoxService::Show(const std::string& text, const std::string& caption,
                               unsigned flags) {
    QMessageBox box(IconOf(flags), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

platform::Answer QtMessageBoxService::Ask(const std::string& text, const std::string& caption,
                                          unsigned flags) {
    QMessageBox box(IconOf(flags), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return platform::Answer::kYes;
        case QMessageBox::No:
            return platform::Answer::kNo;
        default:
            return platform::Answer::kCancel;
    }
}

}  // namespace ui
