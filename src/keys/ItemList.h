#pragma once

#include <string>

// Anything that takes list items in the order they are added (a combo box's drop-down list).
class ItemList {
 public:
  virtual ~ItemList() = default;
  virtual void addItem(const std::string& item) = 0;
  // Removes every item; a text typed beside the list stays.
  virtual void clearItems() = 0;
};
