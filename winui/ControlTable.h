// The Windows window's control IDs. Every control of the window's design (form/WindowDesign.h)
// is made with the ID kFirstControlId plus its place in the design's table, so that a control's
// name and design are found from its ID, and the controls are made in the table's order: the
// front-to-back order that is also the dialog's tab order.
#pragma once

#include <string_view>

#include "form/WindowDesign.h"

namespace winui {

inline constexpr int kFirstControlId = 100;

// The ID of the design's control of that name.
constexpr int IdOf(std::string_view name) {
    return kFirstControlId + form::design::IndexOf(name);
}

// The IDs the window's code names.
enum ControlId : int {
    kFileEditId = IdOf("FileEdit"),
    kDirectoryListBox1Id = IdOf("DirectoryListBox1"),
    kFileListBox1Id = IdOf("FileListBox1"),
    kDriveComboBox1Id = IdOf("DriveComboBox1"),
    kFilterComboBox1Id = IdOf("FilterComboBox1"),
    kPanel1Id = IdOf("Panel1"),
    kImage1Id = IdOf("Image1"),
    kButtonAddId = IdOf("ButtonAdd"),
    kAutoInstallComboBoxId = IdOf("AutoInstallComboBox"),
    kLabel1Id = IdOf("Label1"),
    kButtonSendId = IdOf("ButtonSend"),
    kEnlargedPanelId = IdOf("EnlargedPanel"),
    kEnlargedImageId = IdOf("EnlargedImage"),
    kButtonEditId = IdOf("ButtonEdit"),
    kTextEditId = IdOf("TextEdit"),
    kButtonNewId = IdOf("ButtonNew"),
    kButtonSaveAsId = IdOf("ButtonSaveAs"),
    kNetworkLabelId = IdOf("NetworkLabel"),
    kOutcomeLabelId = IdOf("OutcomeLabel"),
    kBevel1Id = IdOf("Bevel1"),
    kBevel2Id = IdOf("Bevel2"),
};

// The design of the control with that ID (nullptr when there is none).
constexpr const form::design::Control* DesignOf(int id) {
    const int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(form::design::kControls.size()))
        return nullptr;
    return &form::design::kControls[static_cast<std::size_t>(index)];
}

// The name of the control with that ID ("" when there is none).
constexpr const char* ControlName(int id) {
    const form::design::Control* control = DesignOf(id);
    return control == nullptr ? "" : control->name;
}

}  // namespace winui
