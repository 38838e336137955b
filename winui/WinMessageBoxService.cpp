#include "winui/WinMessageBoxService.h"

#include "winui/WideText.h"

namespace winui {

void WinMessageBoxService::Show(const std::string& text, const std::string& caption,
                                unsigned flags) {
    HWND owner = owner_ != nullptr && ::IsWindow(owner_) ? owner_ : nullptr;
    if (owner == nullptr)
        flags |= MB_TASKMODAL;
    ::MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), flags);
}

void DefaultBeep() {
    ::MessageBeep(0);
}

}  // namespace winui
