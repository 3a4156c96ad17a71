#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/Controls.h"

// A dialog's list of items with one shown in the fields at a time: choosing another takes the
// fields into the one shown first (an error it raises keeps the selection), adding takes them
// and shows the new item, deleting shows the one after. What the list shows of an item, how
// the fields show it and how they are taken are the dialog's own.
template <typename Item>
class ListEditor {
 public:
  virtual ~ListEditor() = default;

  // Another item chosen in the list.
  void lstChange() {
    const int wanted = list_.selected();
    if (wanted == current_) return;
    try {
      takeFields();
    } catch (...) {
      list_.setSelected(current_);
      throw;
    }
    current_ = wanted;
    show();
  }
  void btnDeleteClick() {
    if (current_ < 0) return;
    items_.erase(items_.begin() + current_);
    if (current_ >= static_cast<int>(items_.size())) current_ = static_cast<int>(items_.size()) - 1;
    show();
  }
  // OK: the fields taken; the items as they now stand.
  std::vector<Item> okItems() {
    takeFields();
    return items_;
  }

 protected:
  ListEditor(ListControl& list, std::vector<Item> items)
      : list_(list), items_(std::move(items)), current_(items_.empty() ? -1 : 0) {}

  // The list's line for each item, in order.
  virtual std::vector<std::string> lines() const = 0;
  // The fields show the item selected; greyed where none is.
  virtual void showSelected() = 0;
  // The fields as they stand become the item's; nothing is taken where one cannot be.
  virtual void takeFields() = 0;

  // The list and the fields as the items stand.
  void show() {
    showList();
    showSelected();
  }
  void showList() {
    list_.setItems(lines());
    list_.setSelected(current_);
  }
  // Shows a new item, the fields taken into the one shown before.
  void add(Item item) {
    items_.push_back(std::move(item));
    current_ = static_cast<int>(items_.size()) - 1;
    show();
  }
  bool selected() const { return current_ >= 0; }
  Item& current() { return items_[static_cast<std::size_t>(current_)]; }

  ListControl& list_;
  std::vector<Item> items_;
  int current_;  // the item the fields show; -1 where none is
};
