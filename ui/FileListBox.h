// The file list's widget: shows the names the form model lists, one line each, and reports the
// user's changes of selection. The model decides what is listed and selected.
#pragma once

#include <QListView>
#include <functional>
#include <string>
#include <vector>

#include "form/ListPictures.h"

namespace ui {

class FileNameModel;

class FileListBox : public QListView {
public:
    // Lines as the design lays them out (form::design::kFileLine); `lineOf(row)` tells what a
    // line shows before its name and, for a file that cannot be read, its tooltip.
    explicit FileListBox(std::function<form::FileLinePicture(int)> lineOf,
                         QWidget* parent = nullptr);
    ~FileListBox() override;

    // Raised with the new line when the user changes the selection with the mouse or the keys;
    // never when the program sets the selection.
    std::function<void(int)> OnClick;

    // Shows `names` (kept by reference: they must stay until the next call) with the line
    // `selected` (-1: none) selected, without raising OnClick.
    void ShowNames(const std::vector<std::string>& names, int selected);
    // Selects the line `index` and brings it into view, without raising OnClick.
    void SelectLine(int index);

    // The selected line, or -1.
    int ItemIndex() const;

    // Draws the line `index` again (its picture has come).
    void RedrawLine(int index);

protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    FileNameModel* model_;
    bool settingSelection_ = false;
};

}  // namespace ui
