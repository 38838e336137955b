#include "cli/InOutCode.h"

#include "platform/RunError.h"

namespace cli {

int InOutCodeOf(const std::error_code& error) {
    // The portable condition carries an errno value whatever the system's own numbering.
    std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category()) {
        return platform::InOutCodeFromErrno(condition.value());
    }
    return error.value();
}

}  // namespace cli
