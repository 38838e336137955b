/*
 * Matches user names by the same case-blind rule as file names.
 */
#include "platform/UserNameCase.h"

#include "platform/WindowsNames.h"

namespace platform {

bool SameUserNameInAnyCase(std::u16string_view a, std::u16string_view b) {
    return SameWindowsName(a, b);
}

}  // namespace platform
