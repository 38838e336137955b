// A failure found by brivelink-cli itself (a file of no logo kind, an unknown Palm user...),
// reported like the run time's errors as "brivelink-cli: SUBJECT: message", exit status 1.
#pragma once

#include <stdexcept>

namespace cli {

class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cli
