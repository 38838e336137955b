// The save dialog of the running program: the system's common Save As dialog.
#pragma once

#include "platform/SaveFileDialog.h"
#include "winui/WinApi.h"

namespace winui {

// Owned by the main window once it exists; asks before replacing a file, and gives a name typed
// without an extension the chosen type's.
class WinSaveFileDialog : public platform::SaveFileDialog {
public:
    void SetOwner(HWND owner) { owner_ = owner; }
    std::optional<platform::SaveFileAnswer> AskSaveName(
        const platform::SaveFileQuestion& question) override;

private:
    HWND owner_ = nullptr;
};

}  // namespace winui
