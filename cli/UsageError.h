// A wrong command line or environment: reported with a pointer to --help, exit status 2.
#pragma once

#include "platform/RunError.h"

namespace cli {

class UsageError : public platform::RunError {
public:
    using platform::RunError::RunError;
};

}  // namespace cli
