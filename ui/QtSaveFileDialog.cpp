/*
 * Asks for a file name to save under and returns the path with the index of the chosen type, or
 * nothing on cancel. The filters are built in the order of the question's types, so a filter's
 * position is also its type's index; the suffix and the answer both rely on that.
 */
#include "ui/QtSaveFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace ui {

std::optional<platform::SaveFileAnswer> QtSaveFileDialog::AskSaveName(
    const platform::SaveFileQuestion& question) {
    QStringList filters;
    for (const platform::SaveFileType& type : question.types)
        filters << QString::fromStdString(type.description);
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(question.title),
                       QString::fromStdString(question.folder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // An index outside the list, such as -1 or 3 with three types, preselects nothing and sets no
    // suffix until the user picks a filter.
    const bool known = question.type >= 0 && question.type < filters.size();
    if (known) {
        dialog.selectNameFilter(filters[question.type]);
        dialog.setDefaultSuffix(QString::fromStdString(
            question.types[static_cast<std::size_t>(question.type)].extension));
    }
    // The chosen type's extension is what a bare name gets.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters, &question](const QString& filter) {
                         // The lookup is by text, so types with equal descriptions would all
                         // resolve to the first of them.
                         const auto index = filters.indexOf(filter);
                         if (index >= 0)
                             dialog.setDefaultSuffix(QString::fromStdString(
                                 question.types[static_cast<std::size_t>(index)].extension));
                     });
    dialog.selectFile(QString::fromStdString(question.fileName));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // When the selected filter is not in the list, the index is -1 and the question's own type
    // goes back instead.
    const int type = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    return platform::SaveFileAnswer{
        QDir::toNativeSeparators(dialog.selectedFiles().front()).toStdString(),
        type < 0 ? question.type : type};
}

}  // namespace ui
