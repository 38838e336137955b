/*
 * Sorts a key in three stages: named keys, letters with Control, plain letters. It keeps no state;
 * on nullopt FormModel::EditKeyPress returns false and runs no command.
 */
#include "form/EditKeys.h"

namespace form {

std::optional<EditCommand> CommandForKey(const EditKey& key) {
    // Control is not tested for the named keys, so Ctrl+Left shifts as Left does.
    switch (key.named) {
        case EditKey::kLeft:
            return key.shift ? EditCommand::kWrapLeft : EditCommand::kShiftLeft;
        case EditKey::kRight:
            return key.shift ? EditCommand::kWrapRight : EditCommand::kShiftRight;
        case EditKey::kUp:
            return key.shift ? EditCommand::kWrapUp : EditCommand::kShiftUp;
        case EditKey::kDown:
            return key.shift ? EditCommand::kWrapDown : EditCommand::kShiftDown;
        case EditKey::kDelete:
            return EditCommand::kClear;
        case EditKey::kCharacter:
            break;
    }
    if (key.control) {
        switch (key.letter) {
            case 'Z':
                return key.shift ? EditCommand::kRedo : EditCommand::kUndo;
            case 'Y':
                return EditCommand::kRedo;
            case 'S':
                return EditCommand::kSave;
            // Stops here so that Ctrl+V does not reach the plain V below and flip the picture.
            default:
                return std::nullopt;
        }
    }
    switch (key.letter) {
        case 'I':
            return EditCommand::kInvert;
        case 'H':
            return EditCommand::kFlipLeftRight;
        case 'V':
            return EditCommand::kFlipUpDown;
        default:
            return std::nullopt;
    }
}

}  // namespace form
