#include "platform/InOutCode.h"

#include "platform/RunError.h"

namespace platform {

int InOutCodeOf(const std::error_code& error) {
    // The portable condition carries an errno value whatever the system's own numbering.
    std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category()) {
        return InOutCodeFromErrno(condition.value());
    }
    return error.value();
}

}  // namespace platform
