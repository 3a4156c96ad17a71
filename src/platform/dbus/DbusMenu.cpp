/*
 * Serves a tray menu to the desktop as a com.canonical.dbusmenu object through sd-bus. refresh()
 * takes the program's lines into menu_ and raises revision_ when they differ; update() signals
 * such a change, and the static handlers answer the host's calls from menu_. A click comes back as
 * an id, which goes through later_ to choose() and on to choose_ as a command. An id must
 * therefore mean the same line in the layout sent and in the click that returns.
 */
#include "platform/dbus/DbusMenu.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kMenuInterface = "com.canonical.dbusmenu";
constexpr std::int32_t kMenuRoot = 0;
// A separator does nothing the program knows: its id is its place, past every command's.
constexpr std::int32_t kSeparatorIds = 1 << 20;

}  // namespace

DbusMenu::DbusMenu(Lines lines, Choose choose, Later later)
    : lines_(std::move(lines)), choose_(std::move(choose)), later_(std::move(later)) {}

DbusMenu::~DbusMenu() {
  detach();
}

bool DbusMenu::attach(sd_bus* bus) {
  static const sd_bus_vtable kMenu[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_PROPERTY("Version", "u", GetMenuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("TextDirection", "s", GetMenuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("Status", "s", GetMenuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("IconThemePath", "as", GetMenuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_METHOD("GetLayout", "iias", "u(ia{sv}av)", OnGetLayout, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetGroupProperties", "aias", "a(ia{sv})", OnGetGroupProperties,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetProperty", "is", "v", OnGetMenuItemProperty, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("Event", "isvu", "", OnEvent, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("EventGroup", "a(isvu)", "ai", OnEventGroup, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("AboutToShow", "i", "b", OnAboutToShow, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("AboutToShowGroup", "ai", "aiai", OnAboutToShowGroup,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_SIGNAL("ItemsPropertiesUpdated", "a(ia{sv})a(ias)", 0),
      SD_BUS_SIGNAL("LayoutUpdated", "ui", 0),
      SD_BUS_SIGNAL("ItemActivationRequested", "iu", 0),
      SD_BUS_VTABLE_END};
  // Dropping an earlier registration first lets attach be called again, on the same bus or
  // another.
  detach();
  bus_ = bus;
  // sd-bus keeps a pointer to the table instead of copying it, which is why the table is static.
  // The object's own pointer comes back as each handler's data, so it must stay at its address
  // while attached.
  return sd_bus_add_object_vtable(bus, &slot_, kMenuPath, kMenuInterface, kMenu, this) >= 0;
}

void DbusMenu::detach() {
  // Unregisters the object; the call returns null, so a second detach does nothing.
  slot_ = sd_bus_slot_unref(slot_);
  bus_ = nullptr;
}

void DbusMenu::update() {
  // Without a bus the lines aren't read, so a change is still there for the next refresh to find.
  if (bus_ && refresh()) {
    sd_bus_emit_signal(bus_, kMenuPath, kMenuInterface, "LayoutUpdated", "ui", revision_,
                       kMenuRoot);
  }
}

bool DbusMenu::refresh() {
  std::vector<TrayMenuEntry> now = lines_();
  // An unchanged menu keeps its revision. A change is reported to one caller only: if
  // OnAboutToShow finds it first, the next update() sees equal lines and sends no signal.
  if (now == menu_) return false;
  menu_ = std::move(now);
  ++revision_;
  return true;
}

std::int32_t DbusMenu::idOf(std::size_t index) const {
  const int command = menu_[index].command;
  // A command is its own id and keeps it when lines move; other lines are numbered by place, the
  // third being 1048576 + 2 = 1048578. Commands must be distinct and below 1 << 20, or entryOf
  // could find another line.
  return command > 0 ? command : kSeparatorIds + static_cast<std::int32_t>(index);
}

const TrayMenuEntry* DbusMenu::entryOf(std::int32_t id) const {
  for (std::size_t i = 0; i < menu_.size(); ++i) {
    if (id != kMenuRoot && idOf(i) == id) return &menu_[i];
  }
  return nullptr;
}

void DbusMenu::choose(std::int32_t id) {
  // The lookup is made against the menu as it is when the click is handled; an id that has gone,
  // or a separator's, does nothing.
  const TrayMenuEntry* entry = entryOf(id);
  if (entry && entry->command > 0) choose_(entry->command);
}

int DbusMenu::GetMenuProperty(sd_bus*, const char*, const char*, const char* property,
                              sd_bus_message* reply, void*, sd_bus_error*) {
  const std::string name = property;
  if (name == "Version") return sd_bus_message_append(reply, "u", 3u);
  if (name == "TextDirection") return sd_bus_message_append(reply, "s", "ltr");
  if (name == "Status") return sd_bus_message_append(reply, "s", "normal");
  return sd_bus_message_append(reply, "as", 0);
}

// A label's underscore would mark its access key: doubled, it shows as itself.
int DbusMenu::appendItemProperties(sd_bus_message* reply, std::int32_t id) const {
  // Each step runs only while result is not negative, so the first sd-bus error skips the rest and
  // reaches the caller.
  int result = sd_bus_message_open_container(reply, 'a', "{sv}");
  if (id == kMenuRoot) {
    if (result >= 0)
      result = sd_bus_message_append(reply, "{sv}", "children-display", "s", "submenu");
  } else {
    // The id must be known here: callers pass the root, an id from idOf or one that entryOf has
    // found.
    const TrayMenuEntry& entry = *entryOf(id);
    if (entry.text.empty()) {
      if (result >= 0) result = sd_bus_message_append(reply, "{sv}", "type", "s", "separator");
    } else {
      std::string label;
      for (char c : entry.text) label += c == '_' ? std::string("__") : std::string(1, c);
      if (result >= 0) result = sd_bus_message_append(reply, "{sv}", "label", "s", label.c_str());
      if (result >= 0) result = sd_bus_message_append(reply, "{sv}", "enabled", "b", entry.enabled);
      if (entry.checkable && result >= 0) {
        result = sd_bus_message_append(reply, "{sv}", "toggle-type", "s", "checkmark");
        if (result >= 0) {
          result = sd_bus_message_append(reply, "{sv}", "toggle-state", "i", entry.checked ? 1 : 0);
        }
      }
    }
  }
  if (result >= 0) result = sd_bus_message_close_container(reply);
  return result;
}

int DbusMenu::appendMenuItem(sd_bus_message* reply, std::int32_t id) const {
  // Writes one struct of id, properties and children. Only the root has children, so the recursion
  // goes one level down and an ordinary item ends with an empty array.
  int result = sd_bus_message_open_container(reply, 'r', "ia{sv}av");
  if (result >= 0) result = sd_bus_message_append(reply, "i", id);
  if (result >= 0) result = appendItemProperties(reply, id);
  if (result >= 0) result = sd_bus_message_open_container(reply, 'a', "v");
  if (id == kMenuRoot) {
    for (std::size_t i = 0; i < menu_.size() && result >= 0; ++i) {
      // The children array holds variants, so each one is opened here before the recursive call
      // opens the child's struct inside it.
      result = sd_bus_message_open_container(reply, 'v', "(ia{sv}av)");
      if (result >= 0) result = appendMenuItem(reply, idOf(i));
      if (result >= 0) result = sd_bus_message_close_container(reply);
    }
  }
  if (result >= 0) result = sd_bus_message_close_container(reply);
  if (result >= 0) result = sd_bus_message_close_container(reply);
  return result;
}

namespace {

// Answers a call with what `append` writes, or with the error it met.
template <typename Append>
int Reply(sd_bus_message* call, Append append) {
  sd_bus_message* reply = nullptr;
  int result = sd_bus_message_new_method_return(call, &reply);
  if (result >= 0) result = append(reply);
  if (result >= 0) result = sd_bus_send(nullptr, reply, nullptr);
  // Reached on failure too, where it drops the half-written reply; the negative result then makes
  // sd-bus answer with an error.
  sd_bus_message_unref(reply);
  return result;
}

}  // namespace

int DbusMenu::OnGetLayout(sd_bus_message* message, void* data, sd_bus_error* error) {
  auto* self = static_cast<DbusMenu*>(data);
  std::int32_t parent = 0;
  std::int32_t depth = 0;
  if (sd_bus_message_read(message, "ii", &parent, &depth) < 0) return -EINVAL;
  // Refreshed before the id is checked and the tree written, so the revision and the items in the
  // reply belong together.
  self->refresh();
  if (parent != kMenuRoot && !self->entryOf(parent)) {
    return sd_bus_error_set(error, "com.canonical.dbusmenu.Error.UnknownId", "no such item");
  }
  return Reply(message, [&](sd_bus_message* reply) {
    const int result = sd_bus_message_append(reply, "u", self->revision_);
    return result < 0 ? result : self->appendMenuItem(reply, parent);
  });
}

int DbusMenu::OnGetGroupProperties(sd_bus_message* message, void* data, sd_bus_error*) {
  const auto* self = static_cast<const DbusMenu*>(data);
  const void* ids = nullptr;
  std::size_t size = 0;
  if (sd_bus_message_read_array(message, 'i', &ids, &size) < 0) return -EINVAL;
  // The size is in bytes: 12 bytes are 3 ids.
  std::vector<std::int32_t> wanted(size / sizeof(std::int32_t));
  if (size) std::memcpy(wanted.data(), ids, wanted.size() * sizeof(std::int32_t));
  return Reply(message, [&](sd_bus_message* reply) {
    int result = sd_bus_message_open_container(reply, 'a', "(ia{sv})");
    for (std::int32_t id : wanted) {
      // Unknown ids are left out without failing the call, so the reply can hold fewer entries
      // than were asked for.
      if (id != kMenuRoot && !self->entryOf(id)) continue;
      if (result >= 0) result = sd_bus_message_open_container(reply, 'r', "ia{sv}");
      if (result >= 0) result = sd_bus_message_append(reply, "i", id);
      if (result >= 0) result = self->appendItemProperties(reply, id);
      if (result >= 0) result = sd_bus_message_close_container(reply);
    }
    if (result >= 0) result = sd_bus_message_close_container(reply);
    return result;
  });
}

int DbusMenu::OnGetMenuItemProperty(sd_bus_message* message, void* data, sd_bus_error* error) {
  const auto* self = static_cast<const DbusMenu*>(data);
  std::int32_t id = 0;
  const char* name = nullptr;
  if (sd_bus_message_read(message, "is", &id, &name) < 0) return -EINVAL;
  const TrayMenuEntry* entry = self->entryOf(id);
  if (!entry || std::strcmp(name, "label") != 0) {
    return sd_bus_error_set(error, "com.canonical.dbusmenu.Error.UnknownId", "no such property");
  }
  const std::string& label = entry->text;
  return sd_bus_reply_method_return(message, "v", "s", label.c_str());
}

int DbusMenu::OnEvent(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<DbusMenu*>(data);
  std::int32_t id = 0;
  const char* event = nullptr;
  if (sd_bus_message_read(message, "is", &id, &event) < 0) return -EINVAL;
  const bool clicked = std::strcmp(event, "clicked") == 0;
  // The id is captured by value, so the task needs nothing from the message; self has to be alive
  // when it runs.
  if (clicked) self->later_([self, id] { self->choose(id); });
  return sd_bus_reply_method_return(message, "");
}

int DbusMenu::OnEventGroup(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<DbusMenu*>(data);
  std::vector<std::int32_t> clicked;
  if (sd_bus_message_enter_container(message, 'a', "(isvu)") < 0) return -EINVAL;
  while (sd_bus_message_enter_container(message, 'r', "isvu") > 0) {
    std::int32_t id = 0;
    const char* event = nullptr;
    if (sd_bus_message_read(message, "is", &id, &event) < 0) return -EINVAL;
    if (std::strcmp(event, "clicked") == 0) clicked.push_back(id);
    // The variant and the timestamp are skipped because sd-bus refuses to leave a struct with
    // unread fields.
    if (sd_bus_message_skip(message, "vu") < 0 || sd_bus_message_exit_container(message) < 0) {
      return -EINVAL;
    }
  }
  // Passed on only after the events have been read, so a malformed one returns early with no click
  // handed over.
  for (std::int32_t id : clicked) self->later_([self, id] { self->choose(id); });
  return sd_bus_reply_method_return(message, "ai", 0);
}

int DbusMenu::OnAboutToShow(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<DbusMenu*>(data);
  // True tells the host to fetch the layout again before showing the menu.
  return sd_bus_reply_method_return(message, "b", self->refresh());
}

int DbusMenu::OnAboutToShowGroup(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<DbusMenu*>(data);
  const bool changed = self->refresh();
  // Each array is given as its count and then its elements: one id, the root, then an empty second
  // array.
  if (changed) return sd_bus_reply_method_return(message, "aiai", 1, kMenuRoot, 0);
  return sd_bus_reply_method_return(message, "aiai", 0, 0);
}
