// The save dialog of the running program: Qt's file dialog.
#pragma once

#include "platform/SaveFileDialog.h"

namespace ui {

// Shows the dialog application-modal over the active window, with one filter per file type
// ("Group graphic (*.ngg)"); a name typed without an extension gets the chosen type's.
class QtSaveFileDialog : public platform::SaveFileDialog {
public:
    std::optional<platform::SaveFileAnswer> AskSaveName(
        const platform::SaveFileQuestion& question) override;
};

}  // namespace ui
