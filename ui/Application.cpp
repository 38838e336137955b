/*
 * Gives the application object its title and icon, turns the arguments into a file name, and picks
 * the window's font by probing the installed families. The pixmap and the font database need a
 * QApplication that already exists.
 */
#include "ui/Application.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPixmap>
#include <array>

#include "ui/brivelink.xpm"

namespace ui {

namespace {

constexpr int kFontPixelSize = 11;

// The designed face first, then faces of about its width before the wider defaults.
constexpr std::array<const char*, 8> kFontFamilies = {
    "MS Sans Serif", "Microsoft Sans Serif",  "Tahoma",      "Arial", "Liberation Sans",
    "Nimbus Sans",   "DejaVu Sans Condensed", "DejaVu Sans",
};

}  // namespace

void SetUpApplication(QApplication& application) {
    QApplication::setApplicationName(kApplicationTitle);
    application.setWindowIcon(ApplicationIcon());
}

QIcon ApplicationIcon() {
    return QIcon(QPixmap(brivelink_xpm));
}

std::string CommandLineFile(const QStringList& arguments) {
    if (arguments.size() < 2) {
        return {};
    }
    return QFile::encodeName(arguments.at(1)).toStdString();
}

QFont WindowFont() {
    QFont font;
    const QStringList installed = QFontDatabase::families();
    // The first installed name wins, so the table's order is the preference: with only Arial and
    // DejaVu Sans present, Arial is taken. With no match the font keeps its default family, and
    // the style hint below steers the substitution.
    for (const char* family : kFontFamilies) {
        if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) {
            font.setFamily(QString::fromLatin1(family));
            break;
        }
    }
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFontPixelSize);
    font.setBold(true);
    return font;
}

}  // namespace ui
