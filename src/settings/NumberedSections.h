#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ConfIni.h"

// Lists kept as numbered sections, [Profile1], [Profile2], ... or [Binding1], ...: numbered
// from 1 without gaps, read up to the first number whose section holds nothing of the list.
class NumberedSections {
 public:
  NumberedSections(std::string_view prefix, std::size_t most) : prefix_(prefix), most_(most) {}

  // The section of the item at this place: [Binding1] for the first.
  std::string section(std::size_t index) const;

  // Each section read in turn, up to the first that `read` finds nothing in, at most `most`.
  template <typename Item>
  std::vector<Item> read(const std::function<std::optional<Item>(const std::string&)>& read) const {
    std::vector<Item> items;
    while (items.size() < most_) {
      auto item = read(section(items.size()));
      if (!item) break;
      items.push_back(std::move(*item));
    }
    return items;
  }

  // Each item's section written whole, then the sections after the last that still hold an
  // item removed, so that the list reads back as written and no old item comes back when it
  // grows again. Raises IniWriteError when a write is refused.
  void write(ConfIni& ini, const std::vector<ProfileFile::SectionKeys>& sections,
             const std::function<bool(const std::string&)>& holdsItem) const;

 private:
  std::string prefix_;
  std::size_t most_;
};
