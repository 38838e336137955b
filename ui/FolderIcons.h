// The folder pictures of the directory list: an open folder for the current folder and the
// folders above it, a closed one for the folders inside it. They are drawn in the program, so
// that showing the list loads no image reader or icon theme.
#pragma once

#include <QIcon>

namespace ui {

QIcon OpenFolderIcon();
QIcon ClosedFolderIcon();

}  // namespace ui
