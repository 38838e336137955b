// The file list's widget: shows the names the form model lists, one line each, and reports the
// user's changes of selection. The model decides what is listed and selected.
#pragma once

#include <QListView>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class FileNameModel;

class FileListBox : public QListView {
public:
    // Lines of `lineHeight` pixels.
    explicit FileListBox(int lineHeight, QWidget* parent = nullptr);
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
