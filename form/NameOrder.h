// The order of the browsing lists.
#pragma once

#include <string>

namespace form {

// By name without regard to ASCII case, ties broken by the bytes, so that the order is total
// and stable.
bool NameLess(const std::string& a, const std::string& b);

}  // namespace form
