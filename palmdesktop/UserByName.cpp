#include "palmdesktop/UserByName.h"

#include "platform/TextEncoding.h"
#include "platform/UserNameCase.h"

namespace palmdesktop {

UsersByName FindUsersByName(const std::vector<std::string>& names, std::string_view typed,
                            NameCase rule) {
    UsersByName found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == typed)
            found.indices.push_back(static_cast<int>(i));
    }
    if (!found.indices.empty() || rule == NameCase::kExact)
        return found;
    const std::u16string wanted = platform::Utf8ToUtf16(typed);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (platform::SameUserNameInAnyCase(platform::Utf8ToUtf16(names[i]), wanted))
            found.indices.push_back(static_cast<int>(i));
    }
    found.anyCase = !found.indices.empty();
    return found;
}

}  // namespace palmdesktop
