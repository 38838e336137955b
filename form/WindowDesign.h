// The main window's design, written once: its client area and every control's place, size,
// tab order and caption, in pixels at 96 DPI. Both windows (ui/ on Qt, winui/ on the Windows
// API) make their controls from this table and from nothing else; each window's tests check
// its controls against it.
//
// The table lists the controls from front to back: the bevel comes last, below the controls it
// frames. The controls that take the focus come in their tab order (checked below).
//
// Beyond the eleven designed controls, the window has these. In the room the design leaves
// free in the right-hand panel, inside Bevel1 below ButtonAdd:
//   ButtonSend     "Send to Handheld", below Add to Palm and enabled with it: the loaded logo
//                  straight to a handheld by a network HotSync (SendToHandheld.h), its waiting
//                  panel laid out in SendPanelDesign.h
//   NetworkLabel   the loaded operator logo's network (FormView::ShowNetwork)
//   OutcomeLabel   what the last "Add to Palm" or "Send to Handheld" did (FormView::ShowOutcome),
//                  its detail as the tooltip
// And in the editor's room below the designed area (its top at kDesignedHeight), framed by
// Bevel2, clear of every designed control:
//   EnlargedPanel  a lowered panel holding EnlargedImage: the preview's picture again, each
//                  logo pixel a sharp square of whole pixels (PreviewScale.h), the surface the
//                  logo is drawn on; in Edit mode grown to kEditingPanel, as wide as the room
//                  allows
//   the tool row   below it: ButtonEdit (Edit mode on and off), the tools' buttons (one of
//                  them down: kToolButtons), TextEdit (the text tool's text), ButtonNew (an
//                  empty logo) and ButtonSaveAs
#pragma once

#include <array>
#include <string_view>

#include "form/LogoEditor.h"

namespace form::design {

inline constexpr int kClientWidth = 528;
// The designed window's height; the editor's room lies below it.
inline constexpr int kDesignedHeight = 302;
inline constexpr int kClientHeight = 452;
// The resolution the places are designed for; a window at another one scales them.
inline constexpr int kDesignDpi = 96;

struct Placement {
    int left;
    int top;
    int width;
    int height;
};

// What a control is; each window picks its toolkit's control for each kind.
enum class ControlKind {
    kEdit,           // one line of editable text
    kDirectoryList,  // the folder lines, indented, with open and closed folder pictures
    kFileList,       // one file per line, its picture (kFileLine) and name, one selected
    kDropDownList,   // a drop-down box without an edit field
    kDropDownCombo,  // a drop-down box with an edit field
    kPanel,          // a raised outer and a lowered inner edge, a pixel each, around a preview
    kPreview,        // the logo's picture (FormView::ShowPicture), whole pixels, centred
    kButton,         // a push button with its caption
    kToggle,         // a push button with its caption that stays down while its state is on
    kToolButton,     // a push button of a group with its caption, the one of the group in use down
    kLabel,          // its caption on one line, as wide as the caption needs
    kTextLines,      // a text the model sets, centred, wrapped at blanks
    kBevel,          // an etched frame
};

struct Control {
    const char* name;
    ControlKind kind;
    const char* parent;   // the panel it lies in, or "" for the window
    Placement at;         // in the parent's client area
    int tab;              // its place in the tab order, from 1; 0: it takes no focus
    const char* caption;  // a label's or button's caption; "" for the others
    int lineHeight;       // a list's line height; 0 for the others
};

// clang-format off
inline constexpr std::array<Control, 27> kControls{{
    // name                 kind                          parent           left top   w    h   tab caption        line
    {"FileEdit",            ControlKind::kEdit,           "",              {166,  13, 187,  21}, 1, "",            0},
    {"DirectoryListBox1",   ControlKind::kDirectoryList,  "",              {  8,  12, 148, 260}, 2, "",           16},
    {"FileListBox1",        ControlKind::kFileList,       "",              {166,  41, 187, 227}, 3, "",           18},
    {"DriveComboBox1",      ControlKind::kDropDownList,   "",              {  9, 277, 148,  19}, 4, "",            0},
    {"FilterComboBox1",     ControlKind::kDropDownList,   "",              {166, 275, 187,  21}, 5, "",            0},
    {"Panel1",              ControlKind::kPanel,          "",              {404,  99,  76,  18}, 0, "",            0},
    {"Image1",              ControlKind::kPreview,        "Panel1",        {  2,   2,  72,  14}, 0, "",            0},
    {"ButtonAdd",           ControlKind::kButton,         "",              {392, 136, 105,  25}, 6, "Add to Palm", 0},
    {"AutoInstallComboBox", ControlKind::kDropDownCombo,  "",              {368,  40, 145,  21}, 7, "",            0},
    {"Label1",              ControlKind::kLabel,          "",              {368,  24,  66,  13}, 0, "Palm name:",  0},
    {"ButtonSend",          ControlKind::kButton,         "",              {380, 168, 129,  25}, 8, "Send to Handheld", 0},
    {"EnlargedPanel",       ControlKind::kPanel,          "",              { 46, 315, 436,  88}, 0, "",            0},
    {"EnlargedImage",       ControlKind::kPreview,        "EnlargedPanel", {  2,   2, 432,  84}, 0, "",            0},
    {"ButtonEdit",          ControlKind::kToggle,         "",              { 12, 416,  44,  23}, 9, "Edit",        0},
    {"ToolPen",             ControlKind::kToolButton,     "",              { 62, 416,  38,  23},10, "Pen",         0},
    {"ToolLine",            ControlKind::kToolButton,     "",              {100, 416,  38,  23},11, "Line",        0},
    {"ToolRectangle",       ControlKind::kToolButton,     "",              {138, 416,  62,  23},12, "Rectangle",   0},
    {"ToolFilled",          ControlKind::kToolButton,     "",              {200, 416,  46,  23},13, "Filled",      0},
    {"ToolFill",            ControlKind::kToolButton,     "",              {246, 416,  36,  23},14, "Fill",        0},
    {"ToolText",            ControlKind::kToolButton,     "",              {282, 416,  38,  23},15, "Text",        0},
    {"TextEdit",            ControlKind::kEdit,           "",              {324, 417,  80,  21},16, "",            0},
    {"ButtonNew",           ControlKind::kButton,         "",              {410, 416,  44,  23},17, "New",         0},
    {"ButtonSaveAs",        ControlKind::kButton,         "",              {456, 416,  62,  23},18, "Save as\xE2\x80\xA6", 0},
    {"NetworkLabel",        ControlKind::kTextLines,      "",              {366, 210, 153,  40}, 0, "",            0},
    {"OutcomeLabel",        ControlKind::kTextLines,      "",              {366, 254, 153,  40}, 0, "",            0},
    {"Bevel1",              ControlKind::kBevel,          "",              {364,  13, 157, 284}, 0, "",            0},
    {"Bevel2",              ControlKind::kBevel,          "",              {  8, 304, 513, 142}, 0, "",            0},
}};
// clang-format on

// EnlargedPanel's place in Edit mode, in the window: the widest panel the editor's room holds
// whole logo pixels in (seven screen pixels each at 96 DPI), EnlargedImage inside it as
// before, two pixels in from each edge.
inline constexpr Placement kEditingPanel{10, 308, 508, 102};

// The tool each of the tool row's buttons stands for.
struct ToolButton {
    const char* name;
    EditTool tool;
};
inline constexpr std::array<ToolButton, 6> kToolButtons{{
    {"ToolPen", EditTool::kPen},
    {"ToolLine", EditTool::kLine},
    {"ToolRectangle", EditTool::kRectangle},
    {"ToolFilled", EditTool::kFilledRectangle},
    {"ToolFill", EditTool::kFill},
    {"ToolText", EditTool::kText},
}};

// A line of FileListBox1, in pixels from the line's top left corner: a logo file's picture at
// real size inside a frame of one pixel (an empty frame while it is read, with a cross of
// markSize pixels in its middle for a file that cannot be read; nothing for a file of no logo
// kind), then the name. The line is as high as the frame and a pixel above and below it.
struct FileLineLayout {
    int frameLeft;
    int frameTop;
    int frameWidth;
    int frameHeight;
    int markSize;
    int textLeft;
    int lineHeight;
};
inline constexpr FileLineLayout kFileLine{2, 1, 74, 16, 8, 80, 18};
static_assert(kFileLine.frameWidth == 72 + 2 && kFileLine.frameHeight == 14 + 2);
static_assert(kFileLine.lineHeight == kFileLine.frameTop + kFileLine.frameHeight + 1);

// The control of that name; a name the table lacks does not compile where it is constant.
constexpr const Control& Find(std::string_view name) {
    for (const Control& control : kControls) {
        if (name == control.name)
            return control;
    }
    throw "no control of that name";
}

// Where the control of that name stands in the table.
constexpr int IndexOf(std::string_view name) {
    return static_cast<int>(&Find(name) - kControls.data());
}

// The controls that take the focus are listed in their tab order, 1, 2, 3 and on, and every
// parent comes before the controls inside it.
constexpr bool TableIsOrdered() {
    int tab = 0;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const Control& control = kControls[i];
        if (control.tab != 0 && control.tab != ++tab)
            return false;
        if (*control.parent != '\0' && IndexOf(control.parent) >= static_cast<int>(i))
            return false;
    }
    return true;
}
static_assert(TableIsOrdered());
static_assert(Find("FileListBox1").lineHeight == kFileLine.lineHeight);
static_assert(Find("EnlargedImage").at.width == 6 * 72 &&
              Find("EnlargedImage").at.height == 6 * 14);
static_assert(kEditingPanel.width - 4 == 7 * 72 && kEditingPanel.height - 4 == 7 * 14);

}  // namespace form::design
