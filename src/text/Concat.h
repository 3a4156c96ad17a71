#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Joins texts by appending into one reserved string. Plain operator+ chains that start from a
// literal make GCC 12 at -O3 report a false -Wrestrict; appending never does.
inline std::string Concat(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string joined;
  joined.reserve(size);
  for (std::string_view part : parts) joined.append(part);
  return joined;
}
