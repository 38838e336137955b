// A wrong command line or environment: reported with a pointer to --help, exit status 2.
#pragma once

#include <stdexcept>

namespace cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cli
