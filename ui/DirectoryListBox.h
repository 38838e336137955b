// The directory list's widget: the lines the form model gives (the folders from the root down
// to the current one, then its subfolders), indented, with open and closed folder pictures, in
// whole lines only. Double-click or Enter on a line asks to open it.
#pragma once

#include <QIcon>
#include <QListWidget>
#include <functional>
#include <vector>

#include "form/FormView.h"

namespace ui {

class DirectoryListBox : public QListWidget {
public:
    // Lines of `lineHeight` pixels.
    explicit DirectoryListBox(int lineHeight, QWidget* parent = nullptr);

    // Raised with the line the user opened.
    std::function<void(int)> OnOpen;

    // Shows `lines`, the line `current` current and in view, without raising OnOpen.
    void ShowLines(const std::vector<form::DirectoryLine>& lines, int current);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OpenLine(int row);

    const QIcon openIcon_;    // the current folder and those above it
    const QIcon closedIcon_;  // the folders inside it
    const int lineHeight_;
};

}  // namespace ui
