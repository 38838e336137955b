#include "winui/WinMessageBoxService.h"

#include "winui/WideText.h"

namespace winui {

namespace {

// The system's box over the main window once it exists, else task-modal; its button's ID.
int ShowBox(HWND owner, const std::string& text, const std::string& caption, unsigned flags) {
    if (owner != nullptr && !::IsWindow(owner))
        owner = nullptr;
    if (owner == nullptr)
        flags |= MB_TASKMODAL;
    return ::MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), flags);
}

}  // namespace

void WinMessageBoxService::Show(const std::string& text, const std::string& caption,
                                unsigned flags) {
    ShowBox(owner_, text, caption, flags);
}

platform::Answer WinMessageBoxService::Ask(const std::string& text, const std::string& caption,
                                           unsigned flags) {
    // MB_YESNOCANCEL makes Yes the default button; Escape and the close box give IDCANCEL.
    switch (ShowBox(owner_, text, caption, flags | MB_YESNOCANCEL)) {
        case IDYES:
            return platform::Answer::kYes;
        case IDNO:
            return platform::Answer::kNo;
        default:
            return platform::Answer::kCancel;
    }
}

void DefaultBeep() {
    ::MessageBeep(0);
}

}  // namespace winui
