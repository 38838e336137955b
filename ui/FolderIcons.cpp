#include "ui/FolderIcons.h"

#include <QPixmap>

// The pictures, also made into the Windows window's icons.
#include "ui/folder-closed.xpm"
#include "ui/folder-open.xpm"

namespace ui {

QIcon OpenFolderIcon() {
    return QIcon(QPixmap(folder_open_xpm));
}

QIcon ClosedFolderIcon() {
    return QIcon(QPixmap(folder_closed_xpm));
}

}  // namespace ui
