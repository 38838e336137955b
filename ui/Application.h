// Start-up settings of the application object, shared by the program and its window tests.
#pragma once

#include <QFont>
#include <QIcon>
#include <QStringList>
#include <string>

#include "form/EventGuard.h"

class QApplication;

namespace ui {

// The application title: the caption of the standard error box (the model's).
inline constexpr const char* kApplicationTitle = form::kApplicationTitle;

// Sets the application title and the window icon.
void SetUpApplication(QApplication& application);

// The program's 32 x 32 icon of 16 colours: a phone showing a logo.
QIcon ApplicationIcon();

// The file named on the command line (`arguments` as QCoreApplication::arguments() gives them,
// the program first), in the system's spelling of file names; "" when none is named. A second
// name is ignored: the window shows one logo.
std::string CommandLineFile(const QStringList& arguments);

// The window's font: "MS Sans Serif" bold at 11 pixels (8 points at 96 dpi) where it exists;
// elsewhere the closest sans-serif face at that size and weight.
QFont WindowFont();

}  // namespace ui
