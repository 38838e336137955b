// The window's message boxes: the system's modal message box, owned by the main window once it
// exists (so that the window is disabled while the box is open), task-modal before that.
#pragma once

#include "platform/MessageBox.h"
#include "winui/WinApi.h"

namespace winui {

class WinMessageBoxService : public platform::MessageBoxService {
public:
    void SetOwner(HWND owner) { owner_ = owner; }
    void Show(const std::string& text, const std::string& caption, unsigned flags) override;
    platform::Answer Ask(const std::string& text, const std::string& caption,
                         unsigned flags) override;

private:
    HWND owner_ = nullptr;
};

// The system's default beep (a message beep of type 0).
void DefaultBeep();

}  // namespace winui
