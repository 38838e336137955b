// The editor's keys, the same in both windows: what a key on the enlarged preview does in Edit
// mode. A view turns its toolkit's key into an EditKey and hands over the command this gives.
//
//   Ctrl+Z undo, Ctrl+Y (and Ctrl+Shift+Z) redo, Ctrl+S save
//   I invert, H flip left and right, V flip top and bottom, Delete clear
//   the arrows shift one pixel (what leaves an edge is lost), with Shift wrapping around
#pragma once

#include <optional>

namespace form {

enum class EditCommand {
    kUndo,
    kRedo,
    kSave,
    kInvert,
    kFlipLeftRight,
    kFlipUpDown,
    kClear,
    kShiftLeft,
    kShiftRight,
    kShiftUp,
    kShiftDown,
    kWrapLeft,
    kWrapRight,
    kWrapUp,
    kWrapDown,
};

// A key as the views tell it: a letter (upper case), or one of the keys without a character.
struct EditKey {
    enum Named { kCharacter, kLeft, kRight, kUp, kDown, kDelete };
    Named named = kCharacter;
    char letter = 0;  // 'A'..'Z' for kCharacter
    bool control = false;
    bool shift = false;
};

// The command of `key`, if it has one.
std::optional<EditCommand> CommandForKey(const EditKey& key);

}  // namespace form
