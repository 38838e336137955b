#include "platform/WindowsNames.h"

#include <limits>

#include "platform/win32/WinApi.h"

namespace platform {

// The one call of CompareStringOrdinal in the program: systems without it (before Windows
// Vista) need a stand-in here.
bool SameWindowsName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    if (a.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return a == b;
    const int length = static_cast<int>(a.size());
    return ::CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), length,
                                  reinterpret_cast<const wchar_t*>(b.data()), length,
                                  TRUE) == CSTR_EQUAL;
}

}  // namespace platform
