// The Windows window's editor: Edit mode on the enlarged preview, the tool row, New and Save
// as, each forwarded to the form model's editor (form/FormModel.h), and what the model says
// the editor shows (ShowEditor).
#include <algorithm>
#include <string>

#include "form/EditKeys.h"
#include "winui/ImageForm.h"

namespace winui {

namespace {

using form::design::kControls;
using form::design::kToolButtons;

// The tool of a tool row button's ID, if it is one.
const form::design::ToolButton* ToolOf(int id) {
    const char* name = ControlName(id);
    const auto found =
        std::find_if(kToolButtons.begin(), kToolButtons.end(),
                     [&](const auto& button) { return std::string_view(button.name) == name; });
    return found == kToolButtons.end() ? nullptr : &*found;
}

bool Held(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

// The editor's key of a WM_KEYDOWN: the arrows, Delete, or a letter; nothing for the others.
std::optional<form::EditKey> EditKeyOf(WPARAM key) {
    form::EditKey edit;
    switch (key) {
        case VK_LEFT:
            edit.named = form::EditKey::kLeft;
            break;
        case VK_RIGHT:
            edit.named = form::EditKey::kRight;
            break;
        case VK_UP:
            edit.named = form::EditKey::kUp;
            break;
        case VK_DOWN:
            edit.named = form::EditKey::kDown;
            break;
        case VK_DELETE:
            edit.named = form::EditKey::kDelete;
            break;
        default:
            if (key < 'A' || key > 'Z')
                return std::nullopt;
            edit.letter = static_cast<char>(key);
            break;
    }
    edit.control = Held(VK_CONTROL);
    edit.shift = Held(VK_SHIFT);
    return edit;
}

}  // namespace

form::design::Placement ImageForm::PlaceOf(std::size_t index) const {
    const form::design::Control& entry = kControls[index];
    if (!editorShown_.editing)
        return entry.at;
    // In Edit mode the panel takes its editing place, the preview inside it as before, two
    // pixels in from each edge.
    const form::design::Placement& grown = form::design::kEditingPanel;
    if (entry.name == std::string_view("EnlargedPanel"))
        return grown;
    if (entry.name == std::string_view("EnlargedImage")) {
        const form::design::Placement& designed = form::design::Find("EnlargedPanel").at;
        return {entry.at.left, entry.at.top, grown.width - (designed.width - entry.at.width),
                grown.height - (designed.height - entry.at.height)};
    }
    return entry.at;
}

void ImageForm::ShowEditor(const form::EditorState& state) {
    ApplyEditorState(state, false);
}

void ImageForm::ApplyEditorState(const form::EditorState& state, bool all) {
    const bool grows = all || state.editing != editorShown_.editing;
    editorShown_ = state;
    const auto check = [](HWND button, bool down) {
        ::SendMessageW(button, BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
    };
    // A control about to be disabled hands the focus on, as a disabled one cannot keep it.
    const auto enable = [this](HWND control, bool enabled) {
        if (!enabled && ::GetFocus() == control)
            ::SetFocus(::GetNextDlgTabItem(window_, control, FALSE));
        ::EnableWindow(control, enabled ? TRUE : FALSE);
    };
    check(Control(kButtonEditId), state.editing);
    for (const form::design::ToolButton& button : kToolButtons) {
        HWND control = Control(static_cast<ControlId>(IdOf(button.name)));
        // Out of Edit mode no tool is in use: the row shows none pressed.
        check(control, state.editing && state.tool == button.tool);
        enable(control, state.editing);
    }
    enable(Control(kTextEditId), state.editing);
    enable(Control(kButtonSaveAsId), state.canSave);
    if (grows) {
        HWND picture = Control(kEnlargedImageId);
        if (!state.editing && ::GetFocus() == picture)
            ::SetFocus(Control(kButtonEditId));
        enlarged_.SetEditing(state.editing ? static_cast<PreviewDrawing*>(this) : nullptr);
        PlaceControls();
        ::InvalidateRect(window_, nullptr, TRUE);
    }
}

bool ImageForm::EditorCommand(int id, int notification) {
    if (const form::design::ToolButton* tool = ToolOf(id)) {
        if (notification == BN_CLICKED)
            model_->ToolClick(tool->tool);
        return true;
    }
    switch (id) {
        case kButtonEditId:
            if (notification == BN_CLICKED)
                model_->ButtonEditClick();
            return true;
        case kButtonNewId:
            if (notification == BN_CLICKED)
                model_->ButtonNewClick();
            return true;
        case kButtonSaveAsId:
            if (notification == BN_CLICKED)
                model_->ButtonSaveAsClick();
            return true;
        case kTextEditId:
            if (notification == EN_CHANGE)
                model_->TextEditChange(ControlText(kTextEditId));
            return true;
        default:
            return false;
    }
}

bool ImageForm::InEditor(HWND window) const {
    if (window == nullptr)
        return false;
    if (window == Control(kEnlargedImageId) || window == Control(kButtonEditId) ||
        window == Control(kButtonNewId) || window == Control(kButtonSaveAsId))
        return true;
    return std::any_of(kToolButtons.begin(), kToolButtons.end(), [&](const auto& button) {
        return window == Control(static_cast<ControlId>(IdOf(button.name)));
    });
}

bool ImageForm::EditorKey(const MSG& message) {
    // WM_SYSKEYDOWN (Alt held) is the system's: menus and mnemonics.
    if (message.message != WM_KEYDOWN || !model_ || !InEditor(message.hwnd))
        return false;
    const std::optional<form::EditKey> key = EditKeyOf(message.wParam);
    return key && model_->EditKeyPress(*key);
}

void ImageForm::StrokeBegin(logo::Point at) {
    model_->EditPress(at);
}

void ImageForm::StrokeMove(logo::Point at) {
    model_->EditDrag(at);
}

void ImageForm::StrokeEnd(logo::Point at) {
    model_->EditRelease(at);
}

}  // namespace winui
