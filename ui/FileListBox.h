// The file list's widget: shows the names the form model lists, one line each, and reports the
// user's changes of selection. The model decides what is listed and selected.
#pragma once

#include <QListView>
#include <functional>
#include <string>
#include <utility>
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

    // Raised when the user changes the selection with the mouse or the keys (Shift and Ctrl
    // with either, Ctrl+A), with every selected line in order and the line with the focus;
    // never when the program sets the selection.
    std::function<void(const std::vector<int>&, int)> OnSelect;

    // Shows `names` (kept by reference: they must stay until the next call) with the line
    // `selected` (-1: none) selected, without raising OnSelect.
    void ShowNames(const std::vector<std::string>& names, int selected);
    // Selects the line `index` alone and brings it into view, without raising OnSelect.
    void SelectLine(int index);

    // The selected line with the focus, else the first selected line, or -1.
    int ItemIndex() const;
    // Every selected line, in order.
    std::vector<int> SelectedLines() const;

    // Draws the line `index` again (its picture has come).
    void RedrawLine(int index);

protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // Tells OnSelect of the selection and the focus unless that is what it was last told (or
    // what the program set): Qt changes the two apart, the selection first when a key moves
    // it and the focus first when the mouse does.
    void ReportSelection();
    // The selection as OnSelect is told of it; one line alone or none has no focus of its own.
    std::pair<std::vector<int>, int> Selection() const;

    FileNameModel* model_;
    bool settingSelection_ = false;
    std::pair<std::vector<int>, int> reported_{{}, -1};
};

}  // namespace ui
