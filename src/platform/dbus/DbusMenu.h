#pragma once

#include <systemd/sd-bus.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "ports/TrayIcon.h"

// The notification icon's menu served over com.canonical.dbusmenu, as StatusNotifierItem hosts
// read an item's menu: the lines the program has now, each known to hosts by an id (the line's
// command; 0 is the menu itself), with a new revision whenever the lines change.
class DbusMenu {
 public:
  static constexpr const char* kMenuPath = "/MenuBar";

  using Lines = std::function<std::vector<TrayMenuEntry>()>;
  using Choose = std::function<void(int command)>;
  // Runs an action once the bus is done with its messages: a choice may open a box or a menu,
  // whose loop takes the bus's next messages meanwhile.
  using Later = std::function<void(std::function<void()>)>;

  DbusMenu(Lines lines, Choose choose, Later later);
  ~DbusMenu();
  DbusMenu(const DbusMenu&) = delete;
  DbusMenu& operator=(const DbusMenu&) = delete;

  // Serves the menu on this bus; false where it cannot.
  bool attach(sd_bus* bus);
  void detach();
  // Takes the program's lines again, and tells the hosts where they changed.
  void update();

 private:
  static int GetMenuProperty(sd_bus* bus, const char* path, const char* interface,
                             const char* property, sd_bus_message* reply, void* self,
                             sd_bus_error* error);
  static int OnGetLayout(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnGetGroupProperties(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnGetMenuItemProperty(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnEvent(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnEventGroup(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnAboutToShow(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnAboutToShowGroup(sd_bus_message* message, void* self, sd_bus_error* error);

  // The lines as the program has them now; true (and a new revision) where they changed.
  bool refresh();
  void choose(std::int32_t id);
  std::int32_t idOf(std::size_t index) const;
  const TrayMenuEntry* entryOf(std::int32_t id) const;
  int appendMenuItem(sd_bus_message* reply, std::int32_t id) const;
  int appendItemProperties(sd_bus_message* reply, std::int32_t id) const;

  Lines lines_;
  Choose choose_;
  Later later_;
  sd_bus* bus_ = nullptr;
  sd_bus_slot* slot_ = nullptr;
  std::vector<TrayMenuEntry> menu_;
  std::uint32_t revision_ = 1;
};
