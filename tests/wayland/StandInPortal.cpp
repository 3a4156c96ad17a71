#include "StandInPortal.h"

#include <cstring>

#include "../x11/PrivateBus.h"

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr const char* kShortcuts = "org.freedesktop.portal.GlobalShortcuts";

// The string options of an a{sv}, the rest skipped.
std::vector<std::pair<std::string, std::string>> ReadOptions(sd_bus_message* message) {
  std::vector<std::pair<std::string, std::string>> options;
  if (sd_bus_message_enter_container(message, 'a', "{sv}") < 0) return options;
  while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
    const char* key = nullptr;
    const char* value = nullptr;
    sd_bus_message_read(message, "s", &key);
    if (sd_bus_message_read(message, "v", "s", &value) > 0) {
      options.emplace_back(key, value);
    } else {
      sd_bus_message_skip(message, "v");
    }
    sd_bus_message_exit_container(message);
  }
  sd_bus_message_exit_container(message);
  return options;
}

std::string OptionOf(const std::vector<std::pair<std::string, std::string>>& options,
                     const std::string& key) {
  for (const auto& [name, value] : options) {
    if (name == key) return value;
  }
  return "";
}

int GetVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
               sd_bus_error*) {
  return sd_bus_message_append(reply, "u", 1u);
}

}  // namespace

StandInPortal::StandInPortal(const std::string& busAddress) : bus_(Connect(busAddress)) {
  static const sd_bus_vtable kVtable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_PROPERTY("version", "u", GetVersion, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_METHOD("CreateSession", "a{sv}", "o", CreateSession, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("BindShortcuts", "oa(sa{sv})sa{sv}", "o", BindShortcuts,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_SIGNAL("Activated", "osta{sv}", 0),
      SD_BUS_SIGNAL("Deactivated", "osta{sv}", 0),
      SD_BUS_VTABLE_END};
  if (!bus_ || sd_bus_add_object_vtable(bus_, nullptr, kPath, kShortcuts, kVtable, this) < 0 ||
      sd_bus_request_name(bus_, kPortal, 0) < 0) {
    return;
  }
  serving_ = true;
  thread_ = std::thread([this] { serve(); });
}

StandInPortal::~StandInPortal() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (bus_) sd_bus_flush_close_unref(bus_);
}

void StandInPortal::serve() {
  while (!stop_) {
    std::vector<std::function<void()>> actions;
    {
      std::lock_guard lock(mutex_);
      actions.swap(pending_);
    }
    for (const auto& action : actions) action();
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
    sd_bus_flush(bus_);
    sd_bus_wait(bus_, 10'000);
  }
}

void StandInPortal::later(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(action));
}

std::string StandInPortal::RequestPath(sd_bus_message* message, const std::string& token) {
  std::string sender = sd_bus_message_get_sender(message) + 1;
  for (char& c : sender) {
    if (c == '.') c = '_';
  }
  return std::string(kPath) + "/request/" + sender + "/" + token;
}

int StandInPortal::CreateSession(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<StandInPortal*>(data);
  const auto options = ReadOptions(message);
  const std::string request = RequestPath(message, OptionOf(options, "handle_token"));
  const std::string session = std::string(kPath) + "/session/" +
                              RequestPath(message, OptionOf(options, "session_handle_token"))
                                  .substr(std::strlen(kPath) + std::strlen("/request/"));
  {
    std::lock_guard lock(self->mutex_);
    self->sessions_.push_back(session);
  }
  sd_bus_reply_method_return(message, "o", request.c_str());
  sd_bus_emit_signal(self->bus_, request.c_str(), "org.freedesktop.portal.Request", "Response",
                     "ua{sv}", 0u, 1, "session_handle", "s", session.c_str());
  return 1;
}

int StandInPortal::BindShortcuts(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<StandInPortal*>(data);
  const char* session = nullptr;
  sd_bus_message_read(message, "o", &session);
  std::vector<Shortcut> shortcuts;
  sd_bus_message_enter_container(message, 'a', "(sa{sv})");
  while (sd_bus_message_enter_container(message, 'r', "sa{sv}") > 0) {
    const char* id = nullptr;
    sd_bus_message_read(message, "s", &id);
    const auto options = ReadOptions(message);
    shortcuts.push_back(
        {id, OptionOf(options, "description"), OptionOf(options, "preferred_trigger")});
    sd_bus_message_exit_container(message);
  }
  sd_bus_message_exit_container(message);
  const char* parent = nullptr;
  sd_bus_message_read(message, "s", &parent);
  const std::string request = RequestPath(message, OptionOf(ReadOptions(message), "handle_token"));
  {
    std::lock_guard lock(self->mutex_);
    self->bindings_.push_back(shortcuts);
  }
  sd_bus_reply_method_return(message, "o", request.c_str());
  sd_bus_emit_signal(self->bus_, request.c_str(), "org.freedesktop.portal.Request", "Response",
                     "ua{sv}", 0u, 0);
  return 1;
}

int StandInPortal::sessions() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(sessions_.size());
}

std::vector<std::vector<StandInPortal::Shortcut>> StandInPortal::bindings() const {
  std::lock_guard lock(mutex_);
  return bindings_;
}

void StandInPortal::press(const std::string& id, bool down) {
  std::string session;
  {
    std::lock_guard lock(mutex_);
    if (!sessions_.empty()) session = sessions_.back();
  }
  later([this, id, down, session] {
    sd_bus_emit_signal(bus_, kPath, kShortcuts, down ? "Activated" : "Deactivated", "osta{sv}",
                       session.c_str(), id.c_str(), std::uint64_t{0}, 0);
  });
}

void StandInPortal::leave() {
  later([this] { sd_bus_release_name(bus_, kPortal); });
}
