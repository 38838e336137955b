#include "ui/FolderIcons.h"

#include <QPixmap>

namespace ui {

namespace {

// clang-format off
// 16 x 16, four colours: outline, folder face, its lighter edge, and transparent.
const char* const kClosedFolder[] = {
    "16 16 4 1",
    "  c None",
    ". c #000000",
    "y c #E8C860",
    "w c #FFF4C0",
    "                ",
    "                ",
    "                ",
    "  .....         ",
    " .wwwww.        ",
    ".wyyyyyw......  ",
    ".wwwwwwwwwwwww. ",
    ".wyyyyyyyyyyyy. ",
    ".wyyyyyyyyyyyy. ",
    ".wyyyyyyyyyyyy. ",
    ".wyyyyyyyyyyyy. ",
    ".wyyyyyyyyyyyy. ",
    ".wyyyyyyyyyyyy. ",
    ".wyyyyyyyyyyyy. ",
    " .............. ",
    "                ",
};

// The same folder with its front flap folded down, its inside in a darker shade.
const char* const kOpenFolder[] = {
    "16 16 5 1",
    "  c None",
    ". c #000000",
    "y c #E8C860",
    "w c #FFF4C0",
    "d c #B89430",
    "                ",
    "                ",
    "                ",
    "  .....         ",
    " .wwwww.        ",
    ".wdddddw......  ",
    ".wdddddddddddd. ",
    ".wdd..........  ",
    ".wd.wwwwwwwwww. ",
    ".wd.yyyyyyyyyy. ",
    ".w.wyyyyyyyyy.  ",
    ".w.yyyyyyyyyy.  ",
    "..wyyyyyyyyy.   ",
    "..yyyyyyyyyy.   ",
    " ...........    ",
    "                ",
};
// clang-format on

}  // namespace

QIcon OpenFolderIcon() {
    return QIcon(QPixmap(kOpenFolder));
}

QIcon ClosedFolderIcon() {
    return QIcon(QPixmap(kClosedFolder));
}

}  // namespace ui
