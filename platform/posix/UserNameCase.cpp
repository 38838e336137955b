#include "platform/UserNameCase.h"

#include "platform/TextEncoding.h"

namespace platform {

bool SameUserNameInAnyCase(std::u16string_view a, std::u16string_view b) {
    return EqualsIgnoreCase(a, b);
}

}  // namespace platform
