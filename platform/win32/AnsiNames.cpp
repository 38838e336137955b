// The system's ANSI code page.
#include "platform/AnsiNames.h"

#include "platform/win32/WinApi.h"

namespace platform {

bool AnsiCanSpell(std::u16string_view character) {
    // Exactly, not a look-alike ("best fit").
    BOOL usedDefault = FALSE;
    const int size = ::WideCharToMultiByte(
        CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(character.data()),
        static_cast<int>(character.size()), nullptr, 0, nullptr, &usedDefault);
    return size > 0 && !usedDefault;
}

}  // namespace platform
