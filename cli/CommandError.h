// A failure found by brivelink-cli itself (a file of no logo kind, an unknown Palm user...),
// reported like the run time's errors as "brivelink-cli: SUBJECT: message", exit status 1.
#pragma once

#include "platform/RunError.h"

namespace cli {

class CommandError : public platform::RunError {
public:
    using platform::RunError::RunError;
};

}  // namespace cli
