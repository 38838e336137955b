// The order of the browsing lists.
#pragma once

#include <string>
#include <vector>

namespace form {

// By name without regard to ASCII case, ties broken by the bytes, so that the order is total
// and stable.
bool NameLess(const std::string& a, const std::string& b);

// Sorts `names` by NameLess. A folder may hold a hundred thousand logos: the names are sorted
// byte by byte (a radix sort) rather than by comparing them, in less time than std::sort
// takes for their bytes alone.
void SortNames(std::vector<std::string>& names);

}  // namespace form
