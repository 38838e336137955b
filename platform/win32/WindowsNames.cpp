#include "platform/WindowsNames.h"

#include <limits>
#include <string>

#include "platform/win32/SystemFunction.h"
#include "platform/win32/WinApi.h"

namespace platform {

namespace {

// CompareStringOrdinal, from Windows Vista on.
using CompareStringOrdinalFunction = int(WINAPI*)(LPCWCH, int, LPCWCH, int, BOOL);
constexpr int kCompareEqual = 2;  // CSTR_EQUAL

// Windows XP: both names upper-cased by the system's invariant table, then unit by unit.
std::wstring Upper(std::u16string_view text) {
    std::wstring upper(reinterpret_cast<const wchar_t*>(text.data()), text.size());
    if (!upper.empty()) {
        ::LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, upper.c_str(),
                       static_cast<int>(upper.size()), upper.data(),
                       static_cast<int>(upper.size()));
    }
    return upper;
}

}  // namespace

// The one place the program compares names as the file system does: by CompareStringOrdinal
// where the system has it, by the invariant upper case on Windows XP.
bool SameWindowsName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    if (a.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return a == b;
    static const auto compare =
        SystemFunction<CompareStringOrdinalFunction>(L"kernel32.dll", "CompareStringOrdinal");
    if (compare == nullptr)
        return Upper(a) == Upper(b);
    const int length = static_cast<int>(a.size());
    return compare(reinterpret_cast<const wchar_t*>(a.data()), length,
                   reinterpret_cast<const wchar_t*>(b.data()), length, TRUE) == kCompareEqual;
}

}  // namespace platform
