/*
 * Asks for one line of text in a modal input dialog that starts with the proposed text.
 */
#include "ui/QtTextQuestion.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "form/EventGuard.h"

namespace ui {

std::optional<std::string> AskTextLine(const std::string& question, const std::string& proposed) {
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(),
                                               QString::fromUtf8(form::kApplicationTitle),
                                               QString::fromStdString(question), QLineEdit::Normal,
                                               QString::fromStdString(proposed), &accepted);
    // The flag decides, not the text: an empty line confirmed with OK returns "", while Cancel
    // returns no value.
    if (!accepted) {
        return std::nullopt;
    }
    return text.toStdString();
}

}  // namespace ui
