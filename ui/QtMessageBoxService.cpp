#include "ui/QtMessageBoxService.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

// The icon part of the box flags.
constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kIconQuestion = 0x20;
constexpr unsigned kIconInformation = 0x40;

QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & kIconMask) {
        case platform::mb::kIconError:
            return QMessageBox::Critical;
        case kIconQuestion:
            return QMessageBox::Question;
        case platform::mb::kIconWarning:
            return QMessageBox::Warning;
        case kIconInformation:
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

}  // namespace ui
