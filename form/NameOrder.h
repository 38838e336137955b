// The order of the browsing lists.
#pragma once

#include <string>
#include <vector>

namespace form {

// By name without regard to ASCII case, ties broken by the bytes, so that the order is total
// and stable.
bool NameLess(const std::string& a, const std::string& b);

// Sorts `names` by NameLess. A folder may hold a hundred thousand logos: each name is folded
// once rather than in every comparison.
void SortNames(std::vector<std::string>& names);

}  // namespace form
