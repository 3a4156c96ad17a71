/*
 * Puts the icon on the session bus for StatusNotifier hosts and switches to a second, fallback
 * icon while no watcher has taken it. The first show() connects, requests a bus name and asks
 * whether a watcher is running; if so, the item registers with it, and the answers arrive later in
 * static callbacks that receive the object as their data pointer. Callbacks check shown_ before
 * acting, since an answer may come after hide(). Hosts read the picture and the tooltip out of
 * look_ through GetProperty. Messages are only queued here, so userBus_.send() follows to have the
 * loop write them.
 */
#include "platform/dbus/DbusStatusNotifierItem.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

// The tooltip's title is its first line; the rest is its text.
std::pair<std::string, std::string> TitleAndText(const std::string& tip) {
  // Only the first newline splits: "A\nB\nC" gives the title "A" and the text "B\nC". A tip
  // without a newline is all title, with an empty text.
  const auto newline = tip.find('\n');
  if (newline == std::string::npos) return {tip, ""};
  return {tip.substr(0, newline), tip.substr(newline + 1)};
}

}  // namespace

// The menu's callbacks look up clicks() each time they run, not now, so an unset handler means an
// empty menu or a choice that does nothing. The number kept from onGone() lets the destructor take
// back a callback that captures this.
DbusStatusNotifierItem::DbusStatusNotifierItem(TrayIcon& fallback, DbusUserBus& userBus)
    : fallback_(fallback),
      userBus_(userBus),
      goneNumber_(userBus.onGone([this] { dropConnection(); })),
      menu_([this] { return clicks().menu ? clicks().menu() : std::vector<TrayMenuEntry>{}; },
            [this](int command) {
              if (clicks().choose) clicks().choose(command);
            },
            [this](std::function<void()> action) { userBus_.later(std::move(action)); }) {}

// Does nothing once connected. bus_ is set only after the object, the menu and the signal match
// are all in place, so a non-null bus_ means the item is completely on the bus.
bool DbusStatusNotifierItem::connect() {
  if (bus_) return true;
  // Static because sd-bus keeps pointing at the table for as long as the object is registered.
  // Properties flagged CONST may be cached by hosts for good; IconPixmap and ToolTip carry no such
  // flag because they follow look_, and show() announces them with NewIcon and NewToolTip.
  static const sd_bus_vtable kItem[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_PROPERTY("Category", "s", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("Id", "s", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("Title", "s", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("Status", "s", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("WindowId", "i", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("IconName", "s", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("IconPixmap", "a(iiay)", GetProperty, 0, 0),
      SD_BUS_PROPERTY("OverlayIconName", "s", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("OverlayIconPixmap", "a(iiay)", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("AttentionIconName", "s", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("AttentionIconPixmap", "a(iiay)", GetProperty, 0,
                      SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("AttentionMovieName", "s", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", GetProperty, 0, 0),
      SD_BUS_PROPERTY("ItemIsMenu", "b", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("Menu", "o", GetProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_METHOD("Activate", "ii", "", OnActivate, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("SecondaryActivate", "ii", "", OnIgnored, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("ContextMenu", "ii", "", OnContextMenu, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("Scroll", "is", "", OnIgnored, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_SIGNAL("NewTitle", "", 0),
      SD_BUS_SIGNAL("NewIcon", "", 0),
      SD_BUS_SIGNAL("NewAttentionIcon", "", 0),
      SD_BUS_SIGNAL("NewOverlayIcon", "", 0),
      SD_BUS_SIGNAL("NewToolTip", "", 0),
      SD_BUS_SIGNAL("NewStatus", "s", 0),
      SD_BUS_VTABLE_END};

  // No session bus: the fallback alone.
  sd_bus* bus = userBus_.bus();
  if (!bus) return false;
  // Process 4321 gets org.kde.StatusNotifierItem-4321-1, so two running copies of the program
  // don't compete for one name.
  name_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
  // The steps stop at the first failure, and leaveBus() then undoes those that succeeded; slots
  // not yet made are still null, which unref accepts. The match covers owner changes of every
  // name, so OnWatcherOwner has to pick out the watcher's itself.
  if (sd_bus_add_object_vtable(bus, &itemSlot_, kItemPath, kItemInterface, kItem, this) < 0 ||
      !menu_.attach(bus) ||
      sd_bus_match_signal(bus, &watcherMatch_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "NameOwnerChanged", OnWatcherOwner, this) < 0) {
    leaveBus();
    return false;
  }
  bus_ = bus;
  return true;
}

DbusStatusNotifierItem::~DbusStatusNotifierItem() {
  // First of all, because the callback captures this and the shared bus object may outlive the
  // item.
  userBus_.forgetOnGone(goneNumber_);
  if (!bus_) return;
  // The bus may stay for another part: the watcher is told the item goes.
  if (shown_) sd_bus_release_name_async(bus_, nullptr, name_.c_str(), nullptr, nullptr);
  leaveBus();
  userBus_.send();
}

// Letting a slot go cancels its callback, so no answer can reach this object afterwards.
// sd_bus_slot_unref returns null, which clears each field in the same step and makes a second call
// harmless.
void DbusStatusNotifierItem::leaveBus() {
  nameCall_ = sd_bus_slot_unref(nameCall_);
  registerCall_ = sd_bus_slot_unref(registerCall_);
  watcherMatch_ = sd_bus_slot_unref(watcherMatch_);
  menu_.detach();
  itemSlot_ = sd_bus_slot_unref(itemSlot_);
  bus_ = nullptr;
}

// Called while the old connection still exists, so its slots can be released properly. Clearing
// shown_ makes the next show() go through the name request and the registration again on a new
// connection; an icon that was hidden stays hidden.
void DbusStatusNotifierItem::dropConnection() {
  leaveBus();
  if (shown_) {
    shown_ = false;
    useFallback(true);
  }
}

void DbusStatusNotifierItem::show(const TrayLook& look) {
  // Stored before anything else: the fallback and the hosts' property reads both take the look
  // from here.
  look_ = look;
  if (!connect()) {
    useFallback(true);
    return;
  }
  if (!shown_) {
    // Set before the requests go out, because their callbacks ignore answers while it is false.
    shown_ = true;
    menu_.update();
    // The bus takes a connection's messages in order: the name is the item's before the
    // watcher hears of it.
    if (sd_bus_request_name_async(bus_, &nameCall_, name_.c_str(), 0, OnNameRequested, this) < 0) {
      // shown_ stays true here, so later looks still reach the fallback through onFallback_.
      useFallback(true);
      return;
    }
    registerWithWatcher();
    return;
  }
  if (onFallback_) fallback_.show(look_);
  // These signals carry no data; a host that gets them reads IconPixmap and ToolTip again. They go
  // out even while the fallback shows, which costs nothing and keeps one path for updates.
  emit(kItemPath, kItemInterface, "NewIcon");
  emit(kItemPath, kItemInterface, "NewToolTip");
  // The run's line of the menu says what it will do now.
  menu_.update();
  userBus_.send();
}

void DbusStatusNotifierItem::hide() {
  // Before the early return, since the fallback may be showing with no bus at all.
  useFallback(false);
  if (!bus_ || !shown_) return;
  shown_ = false;
  // A registration answered after this point must not bring the icon back. The object, the menu
  // and bus_ stay, so the next show() only has to ask for the name again.
  registerCall_ = sd_bus_slot_unref(registerCall_);
  sd_bus_release_name_async(bus_, nullptr, name_.c_str(), nullptr, nullptr);
  userBus_.send();
}

// Asked whether a watcher is there first: a call to one that is not there could start one the
// bus knows how to, and the icon would wait for it.
void DbusStatusNotifierItem::registerWithWatcher() {
  // registerCall_ serves both steps, the question and then the registration, so an earlier one
  // still waiting is dropped and only the newest can answer.
  registerCall_ = sd_bus_slot_unref(registerCall_);
  if (sd_bus_call_method_async(bus_, &registerCall_, "org.freedesktop.DBus",
                               "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                               OnWatcherAsked, this, "s", kWatcher) < 0) {
    useFallback(true);
  }
  userBus_.send();
}

int DbusStatusNotifierItem::OnWatcherAsked(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<DbusStatusNotifierItem*>(data);
  // Freed so that the registration below can use the same field.
  self->registerCall_ = sd_bus_slot_unref(self->registerCall_);
  if (!self->shown_) return 0;
  // An int, not a bool: sd-bus writes a whole int for "b", which would run over a smaller
  // variable.
  int owned = 0;
  // A call that times out also arrives here as an error message, so a bus that doesn't answer
  // leads to the fallback like an absent watcher.
  if (sd_bus_message_is_method_error(message, nullptr) ||
      sd_bus_message_read(message, "b", &owned) < 0 || !owned) {
    self->useFallback(true);
    return 0;
  }
  if (sd_bus_call_method_async(self->bus_, &self->registerCall_, kWatcher, kWatcherPath, kWatcher,
                               "RegisterStatusNotifierItem", OnRegistered, self, "s",
                               self->name_.c_str()) < 0) {
    self->useFallback(true);
  }
  self->userBus_.send();
  return 0;
}

int DbusStatusNotifierItem::OnNameRequested(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<DbusStatusNotifierItem*>(data);
  self->nameCall_ = sd_bus_slot_unref(self->nameCall_);
  // Only an error matters: getting the name says nothing yet about a watcher, whose own answers
  // decide about the fallback.
  if (self->shown_ && sd_bus_message_is_method_error(message, nullptr)) self->useFallback(true);
  return 0;
}

// Calling it again with true hands the fallback the current look. onFallback_ is what tells show()
// to keep the fallback up to date.
void DbusStatusNotifierItem::useFallback(bool use) {
  onFallback_ = use;
  if (use) {
    fallback_.show(look_);
  } else {
    fallback_.hide();
  }
}

int DbusStatusNotifierItem::OnRegistered(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<DbusStatusNotifierItem*>(data);
  self->registerCall_ = sd_bus_slot_unref(self->registerCall_);
  // Outside hide(), this is where the fallback is taken away, and only once the watcher has
  // accepted the item. A fallback already visible therefore stays until the registration is
  // confirmed.
  if (self->shown_) self->useFallback(sd_bus_message_is_method_error(message, nullptr) != 0);
  return 0;
}

// A watcher that starts (a desktop shell restarted) takes the item again; one that goes away
// leaves the icon to the fallback.
int DbusStatusNotifierItem::OnWatcherOwner(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<DbusStatusNotifierItem*>(data);
  const char* name = nullptr;
  const char* oldOwner = nullptr;
  const char* newOwner = nullptr;
  if (sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) < 0) return 0;
  if (std::strcmp(name, kWatcher) != 0 || !self->shown_) return 0;
  // An empty new owner means the name was given up. A shell that restarts typically causes two
  // signals: the first, with no new owner, brings the fallback, and the second, with one, starts
  // the registration again.
  if (*newOwner) {
    self->registerWithWatcher();
  } else {
    self->useFallback(true);
  }
  return 0;
}

int DbusStatusNotifierItem::GetProperty(sd_bus*, const char*, const char*, const char* property,
                                        sd_bus_message* reply, void* data, sd_bus_error*) {
  const auto* self = static_cast<const DbusStatusNotifierItem*>(data);
  const std::string name = property;
  if (name == "Category") return sd_bus_message_append(reply, "s", "ApplicationStatus");
  if (name == "Id") return sd_bus_message_append(reply, "s", "keyhammer");
  if (name == "Title") return sd_bus_message_append(reply, "s", "Keyhammer");
  if (name == "Status") return sd_bus_message_append(reply, "s", "Active");
  if (name == "WindowId") return sd_bus_message_append(reply, "i", 0);
  if (name == "IconPixmap") return self->appendPixmaps(reply);
  if (name == "ToolTip") return self->appendToolTip(reply);
  if (name == "ItemIsMenu") return sd_bus_message_append(reply, "b", 0);
  if (name == "Menu") return sd_bus_message_append(reply, "o", DbusMenu::kMenuPath);
  // Must come after the IconPixmap test, which this search would also match. It catches the
  // overlay and attention pixmaps and answers with an array of no elements. What falls through is
  // answered as a string, so a new property of another type needs its own line above.
  if (name.find("Pixmap") != std::string::npos) return sd_bus_message_append(reply, "a(iiay)", 0);
  return sd_bus_message_append(reply, "s", "");  // the icon names: none, the pixmaps say it all
}

// Each picture as ARGB32 in network byte order, as the item's pixmaps are given.
int DbusStatusNotifierItem::appendPixmaps(sd_bus_message* reply) const {
  // result carries the first error through the remaining steps, which are then skipped, and sd-bus
  // gets it as the return value. With no pictures the array is closed empty.
  int result = sd_bus_message_open_container(reply, 'a', "(iiay)");
  for (const IconPicture& picture : look_.pictures) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(picture.pixels.size() * 4);
    for (std::uint32_t pixel : picture.pixels) {
      // Shifting gives the same order on any processor: 0xFF336699 becomes FF 33 66 99, alpha
      // first.
      for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(pixel >> shift));
    }
    if (result >= 0) result = sd_bus_message_open_container(reply, 'r', "iiay");
    // One size stands for both width and height, so pictures are taken as square: 22 by 22 pixels
    // make 22 * 22 * 4 = 1936 bytes.
    if (result >= 0) result = sd_bus_message_append(reply, "ii", picture.size, picture.size);
    if (result >= 0) result = sd_bus_message_append_array(reply, 'y', bytes.data(), bytes.size());
    if (result >= 0) result = sd_bus_message_close_container(reply);
  }
  if (result >= 0) result = sd_bus_message_close_container(reply);
  return result;
}

int DbusStatusNotifierItem::appendToolTip(sd_bus_message* reply) const {
  const auto [title, text] = TitleAndText(look_.tip);
  // The fields must follow the signature declared in the table: icon name, pixmaps, title, text.
  // The first two are left empty.
  int result = sd_bus_message_open_container(reply, 'r', "sa(iiay)ss");
  if (result >= 0) result = sd_bus_message_append(reply, "s", "");
  if (result >= 0) result = sd_bus_message_append(reply, "a(iiay)", 0);
  if (result >= 0) result = sd_bus_message_append(reply, "ss", title.c_str(), text.c_str());
  if (result >= 0) result = sd_bus_message_close_container(reply);
  return result;
}

int DbusStatusNotifierItem::OnActivate(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<DbusStatusNotifierItem*>(data);
  // The host gets its reply without waiting for the handler, however long that runs. The click's
  // coordinates are not read.
  self->userBus_.later([self] {
    if (self->clicks().activate) self->clicks().activate();
  });
  return sd_bus_reply_method_return(message, "");
}

int DbusStatusNotifierItem::OnContextMenu(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<DbusStatusNotifierItem*>(data);
  std::int32_t x = 0;
  std::int32_t y = 0;
  // Copied into the action below, which runs after this message is done with. A negative return
  // makes sd-bus answer the caller with an error.
  if (sd_bus_message_read(message, "ii", &x, &y) < 0) return -EINVAL;
  self->userBus_.later([self, x, y] {
    if (self->clicks().popUpMenu) self->clicks().popUpMenu(x, y);
  });
  return sd_bus_reply_method_return(message, "");
}

// Replies so that the host's call succeeds though nothing happens. It reads no arguments, which
// lets one handler serve methods with different signatures.
int DbusStatusNotifierItem::OnIgnored(sd_bus_message* message, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(message, "");
}

// Only for signals without arguments, as the empty signature says; NewStatus, which carries a
// string, can't go this way. bus_ must be set, and the caller has to follow with userBus_.send().
void DbusStatusNotifierItem::emit(const char* path, const char* interface, const char* signal) {
  sd_bus_emit_signal(bus_, path, interface, signal, "");
}
