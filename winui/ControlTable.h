// The window's eleven controls: their names, IDs, designed places (pixels at 96 DPI, relative
// to the parent's client area) and window classes. The table's order is the creation order, so
// the order of the controls that take the focus is the tab order: FileEdit, DirectoryListBox1,
// FileListBox1, DriveComboBox1, FilterComboBox1, ButtonAdd, AutoInstallComboBox. It is also the
// order from top to bottom: the bevel comes last, below the controls it frames.
#pragma once

#include <array>
#include <string_view>

#include "form/AddedControls.h"

namespace winui {

// Control IDs: a control's name is found from its ID through the table (ControlName).
enum ControlId : int {
    kFileEditId = 100,
    kDirectoryListBox1Id,
    kFileListBox1Id,
    kDriveComboBox1Id,
    kFilterComboBox1Id,
    kPanel1Id,
    kImage1Id,
    kButtonAddId,
    kAutoInstallComboBoxId,
    kBevel1Id,
    kLabel1Id,
    // Beyond the design: the lines the model fills (form/AddedControls.h).
    kNetworkLabelId,
    kOutcomeLabelId,
};

struct Placement {
    int left;
    int top;
    int width;
    int height;
};

// What kind of window a control is; the window picks the class and styles for each.
enum class ControlKind {
    kEdit,
    kDirectoryList,  // owner-drawn list box: folder pictures and indentation
    kFileList,
    kDropDownList,   // combo box without an edit field
    kDropDownCombo,  // combo box with an edit field
    kPanel,          // static, drawn with a raised outer and a lowered inner edge
    kPreview,        // the one-bit picture at real size, inside the panel
    kButton,
    kBevel,  // static etched frame
    kLabel,
    kTextLines,  // static, centred, wrapped at blanks
};

struct ControlEntry {
    const char* name;
    ControlId id;
    ControlKind kind;
    Placement at;
    // The height of a list's lines (0: the font's).
    int lineHeight;
    // The designed caption of a label or button ("" for the others, whose text the model sets).
    const char* caption;
};

inline constexpr int kClientWidth = 528;
inline constexpr int kClientHeight = 302;
inline constexpr int kDesignDpi = 96;

// clang-format off
constexpr Placement Added(form::added::Placement at) {
    return {at.left, at.top, at.width, at.height};
}

inline constexpr std::array<ControlEntry, 13> kControls{{
    // name                 id                       kind                          left top  w    h  line caption
    {"FileEdit",            kFileEditId,             ControlKind::kEdit,          {166, 13, 187, 21},  0, ""},
    {"DirectoryListBox1",   kDirectoryListBox1Id,    ControlKind::kDirectoryList, {8, 12, 148, 260},  16, ""},
    {"FileListBox1",        kFileListBox1Id,         ControlKind::kFileList,      {166, 41, 187, 227}, 13, ""},
    {"DriveComboBox1",      kDriveComboBox1Id,       ControlKind::kDropDownList,  {9, 277, 148, 19},   0, ""},
    {"FilterComboBox1",     kFilterComboBox1Id,      ControlKind::kDropDownList,  {166, 275, 187, 21}, 0, ""},
    {"Panel1",              kPanel1Id,               ControlKind::kPanel,         {404, 99, 76, 18},   0, ""},
    // Inside Panel1: its place is relative to the panel.
    {"Image1",              kImage1Id,               ControlKind::kPreview,       {2, 2, 72, 14},      0, ""},
    {"ButtonAdd",           kButtonAddId,            ControlKind::kButton,        {392, 136, 105, 25}, 0, "Add to Palm"},
    {"AutoInstallComboBox", kAutoInstallComboBoxId,  ControlKind::kDropDownCombo, {368, 40, 145, 21},  0, ""},
    {"Label1",              kLabel1Id,               ControlKind::kLabel,         {368, 24, 66, 13},   0, "Palm name:"},
    {"NetworkLabel",        kNetworkLabelId,         ControlKind::kTextLines,     Added(form::added::kNetworkLabel), 0, ""},
    {"OutcomeLabel",        kOutcomeLabelId,         ControlKind::kTextLines,     Added(form::added::kOutcomeLabel), 0, ""},
    {"Bevel1",              kBevel1Id,               ControlKind::kBevel,         {364, 13, 157, 284}, 0, ""},
}};
// clang-format on

// The control of that name (nullptr when there is none).
constexpr const ControlEntry* FindControl(std::string_view name) {
    for (const ControlEntry& entry : kControls) {
        if (name == entry.name)
            return &entry;
    }
    return nullptr;
}

// The name of the control with that ID ("" when there is none).
constexpr const char* ControlName(int id) {
    for (const ControlEntry& entry : kControls) {
        if (entry.id == id)
            return entry.name;
    }
    return "";
}

}  // namespace winui
