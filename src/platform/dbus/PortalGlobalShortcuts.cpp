/*
 * Binds keys through the desktop's GlobalShortcuts portal and reports when they go down and up.
 * Each step waits for an answer from the one before: the version check finds the portal, a session
 * is created, and the keys are bound in it. wanted_ is what the caller last asked for and bound_
 * what was last sent, so bind() may come before the portal is there. Activated and Deactivated
 * signals go through moved(), which keeps the keys now down in held_. When the portal or the bus
 * goes, forget() reports those as released and clears the session, but wanted_ stays for the next
 * one.
 */
#include "platform/dbus/PortalGlobalShortcuts.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "keys/ShortcutTriggers.h"

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kShortcuts = "org.freedesktop.portal.GlobalShortcuts";
constexpr const char* kRequest = "org.freedesktop.portal.Request";
constexpr const char* kIdPrefix = "check-key-";
// A portal that hangs holds no request of the program's for long.
constexpr std::uint64_t kPortalCallTimeoutUs = 500'000;

// Key 65 becomes "check-key-65". KeyOf() reads this form back, so the two have to change together.
std::string IdOf(std::uint16_t key) {
  return kIdPrefix + std::to_string(key);
}

// The key of one of this program's shortcuts; 0 for any other id.
std::uint16_t KeyOf(const char* id) {
  // The rest of the id must be a number from end to end that fits 16 bits: "check-key-65" gives
  // 65, while "check-key-65x", "check-key-" and "check-key-70000" give 0. Key 0 itself can't be
  // told from a foreign id.
  const std::size_t prefix = std::strlen(kIdPrefix);
  if (std::strncmp(id, kIdPrefix, prefix) != 0) return 0;
  std::uint16_t key = 0;
  const char* end = id + std::strlen(id);
  const auto [rest, error] = std::from_chars(id + prefix, end, key);
  return error == std::errc() && rest == end ? key : 0;
}

// The results' session handle of a Response, where the request succeeded.
std::string SessionHandleOf(sd_bus_message* message) {
  // Starts as a failure; only a response code of 0 means the request was granted. An empty string
  // is what callers get for a refusal or an unreadable message.
  std::uint32_t response = 1;
  if (sd_bus_message_read(message, "u", &response) < 0 || response != 0) return "";
  if (sd_bus_message_enter_container(message, 'a', "{sv}") < 0) return "";
  std::string handle;
  while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read(message, "s", &key) < 0) return "";
    const char* value = nullptr;
    // The handle is accepted as a string or as an object path. A handle of any other type is
    // skipped like an entry with another key.
    if (std::strcmp(key, "session_handle") == 0 &&
        (sd_bus_message_read(message, "v", "s", &value) > 0 ||
         sd_bus_message_read(message, "v", "o", &value) > 0)) {
      // Copied, since value points into the message.
      handle = value;
    } else if (sd_bus_message_skip(message, "v") < 0) {
      return "";
    }
    // An entry can be left only when it has been read to its end, which is why unwanted values are
    // skipped above.
    sd_bus_message_exit_container(message);
  }
  return handle;
}

}  // namespace

std::unique_ptr<PortalGlobalShortcuts> PortalGlobalShortcuts::Open(
    DbusUserBus& userBus, std::function<std::string(std::uint16_t key)> describe) {
  // Null means only that there is no session bus. Whether the portal exists is learned later, so a
  // returned object may still have nothing to bind to.
  sd_bus* bus = userBus.bus();
  if (!bus) return nullptr;
  return std::unique_ptr<PortalGlobalShortcuts>(
      new PortalGlobalShortcuts(userBus, bus, std::move(describe)));
}

PortalGlobalShortcuts::PortalGlobalShortcuts(DbusUserBus& userBus, sd_bus* bus,
                                             std::function<std::string(std::uint16_t key)> describe)
    : userBus_(userBus),
      goneNumber_(userBus.onGone([this] { dropConnection(); })),
      bus_(bus),
      describe_(std::move(describe)) {
  // Only the portal's own signals: the match names it as the sender.
  sd_bus_match_signal(bus_, &activated_, kPortal, kPortalPath, kShortcuts, "Activated", OnActivated,
                      this);
  sd_bus_match_signal(bus_, &deactivated_, kPortal, kPortalPath, kShortcuts, "Deactivated",
                      OnDeactivated, this);
  // Written out as a rule to include arg0: the bus then sends only the owner changes of the
  // portal's name, and OnPortalOwner needn't compare names.
  const std::string owner = std::string("type='signal',sender='org.freedesktop.DBus',") +
                            "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='" +
                            kPortal + "'";
  sd_bus_add_match(bus_, &owner_, owner.c_str(), OnPortalOwner, this);
  askVersion();
}

// Whether the portal is there is asked without waiting for it: one that answers late, or
// starts later, is bound then.
void PortalGlobalShortcuts::askVersion() {
  // An earlier question is dropped, so a late answer to it can't decide there_ for a portal that
  // has since been replaced.
  versionCall_ = sd_bus_slot_unref(versionCall_);
  sd_bus_call_method_async(bus_, &versionCall_, kPortal, kPortalPath,
                           "org.freedesktop.DBus.Properties", "Get", OnVersion, this, "ss",
                           kShortcuts, "version");
  userBus_.send();
}

int PortalGlobalShortcuts::OnVersion(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<PortalGlobalShortcuts*>(data);
  self->versionCall_ = sd_bus_slot_unref(self->versionCall_);
  std::uint32_t version = 0;
  // An error, a timeout, or a value that isn't an unsigned number all count as no portal.
  self->there_ = !sd_bus_message_is_method_error(message, nullptr) &&
                 sd_bus_message_read(message, "v", "u", &version) > 0 && version >= 1;
  // Sends the keys asked for before the portal answered. bind() assigns its argument to wanted_,
  // here the same vector, which leaves it unchanged.
  if (self->there_) self->bind(self->wanted_);
  return 0;
}

PortalGlobalShortcuts::~PortalGlobalShortcuts() {
  userBus_.forgetOnGone(goneNumber_);
  if (!bus_) return;
  // The bus may stay for another part: the portal is told the session ends, and drops its
  // shortcuts.
  if (!session_.empty()) {
    // Sent to the session's own object path, with no callback because this object won't be there
    // for the answer.
    sd_bus_call_method_async(bus_, nullptr, kPortal, session_.c_str(),
                             "org.freedesktop.portal.Session", "Close", nullptr, nullptr, "");
  }
  // With the slots gone, sd-bus can't call a handler with a pointer to the destroyed object.
  sd_bus_slot_unref(versionCall_);
  sd_bus_slot_unref(bindResponse_);
  sd_bus_slot_unref(sessionResponse_);
  sd_bus_slot_unref(owner_);
  sd_bus_slot_unref(deactivated_);
  sd_bus_slot_unref(activated_);
  userBus_.send();
}

void PortalGlobalShortcuts::dropConnection() {
  // The held keys are reported as released first. With bus_ null afterwards, bind() only records
  // its keys and the destructor has nothing to undo on the bus.
  forget();
  there_ = false;
  versionCall_ = sd_bus_slot_unref(versionCall_);
  activated_ = sd_bus_slot_unref(activated_);
  deactivated_ = sd_bus_slot_unref(deactivated_);
  owner_ = sd_bus_slot_unref(owner_);
  bus_ = nullptr;
}

void PortalGlobalShortcuts::forget() {
  // No Deactivated will come from a session that has ended, so keys still down are released here
  // or would stay down. held_ is emptied before the first tell(), so whatever that call sets off
  // already finds no key held and can't disturb the loop.
  const std::set<std::uint16_t> held = std::exchange(held_, {});
  for (const std::uint16_t key : held) tell(key, false);
  sessionResponse_ = sd_bus_slot_unref(sessionResponse_);
  bindResponse_ = sd_bus_slot_unref(bindResponse_);
  session_.clear();
  creating_ = false;
  bound_.clear();
}

void PortalGlobalShortcuts::bind(const std::vector<std::uint16_t>& keys) {
  wanted_ = keys;
  if (!bus_ || !there_) return;
  if (session_.empty()) {
    // While a session is being created, a new list is only recorded: OnSessionCreated reads
    // wanted_ when the answer comes, so the latest list is sent. An empty list doesn't open a
    // session.
    if (!creating_ && !wanted_.empty()) createSession();
    return;
  }
  // Order counts in this comparison: 65, 66 after 66, 65 is sent again. An empty list also goes
  // out if keys were sent before.
  if (wanted_ != bound_) bindNow();
}

// The portal answers with a Response signal on a request object whose path follows from the sender
// and the token. Working out the path first lets the match be in place before the call is sent, so
// that a quick answer isn't missed.
bool PortalGlobalShortcuts::request(
    sd_bus_slot*& response, sd_bus_message_handler_t handler, const char* method,
    const std::function<int(sd_bus_message*, const std::string& token)>& arguments) {
  const char* unique = nullptr;
  if (sd_bus_get_unique_name(bus_, &unique) < 0) return false;
  std::string sender = unique + 1;  // without its ':'
  std::replace(sender.begin(), sender.end(), '.', '_');
  const std::string token = "keyhammer" + std::to_string(++requests_);
  // For the unique name ":1.42" and the token keyhammer7 this ends in /request/1_42/keyhammer7.
  // The counter gives each request its own path.
  const std::string path = std::string(kPortalPath) + "/request/" + sender + "/" + token;
  // Stops listening for an earlier request of the same kind; only the newest one's answer counts.
  response = sd_bus_slot_unref(response);
  if (sd_bus_match_signal(bus_, &response, kPortal, path.c_str(), kRequest, "Response", handler,
                          this) < 0) {
    return false;
  }
  sd_bus_message* call = nullptr;
  // Each step runs only if the one before succeeded, and the unref below accepts a call that was
  // never made. The timeout covers the method call alone, not the Response, which may wait for the
  // user.
  bool sent =
      sd_bus_message_new_method_call(bus_, &call, kPortal, kPortalPath, kShortcuts, method) >= 0 &&
      arguments(call, token) >= 0 &&
      sd_bus_call_async(bus_, nullptr, call, nullptr, nullptr, kPortalCallTimeoutUs) >= 0;
  sd_bus_message_unref(call);
  // Nothing will answer a call that didn't go out, so its match is removed too.
  if (!sent) response = sd_bus_slot_unref(response);
  userBus_.send();
  return sent;
}

void PortalGlobalShortcuts::createSession() {
  // True only if the call was queued; after a failure the next bind() may try again.
  creating_ =
      request(sessionResponse_, OnSessionCreated, "CreateSession",
              [](sd_bus_message* call, const std::string& token) {
                // One token can name both the request and the session, as each has its own kind of
                // path.
                return sd_bus_message_append(call, "a{sv}", 2, "handle_token", "s", token.c_str(),
                                             "session_handle_token", "s", token.c_str());
              });
}

void PortalGlobalShortcuts::bindNow() {
  // A copy, so that bound_ ends up as exactly the list that was sent even if wanted_ changes while
  // describe_ runs.
  const std::vector<std::uint16_t> keys = wanted_;
  const bool sent = request(
      bindResponse_, OnBound, "BindShortcuts", [&](sd_bus_message* call, const std::string& token) {
        int result = sd_bus_message_append(call, "o", session_.c_str());
        if (result >= 0) result = sd_bus_message_open_container(call, 'a', "(sa{sv})");
        for (const std::uint16_t key : keys) {
          const std::string id = IdOf(key), description = describe_(key),
                            trigger = ShortcutTriggerOf(key);
          if (result >= 0) result = sd_bus_message_open_container(call, 'r', "sa{sv}");
          if (result >= 0) result = sd_bus_message_append(call, "s", id.c_str());
          if (result >= 0) {
            // The preferred trigger is left out when the key has none. The number after the
            // signature is the count of entries and must match the arguments that follow.
            result = trigger.empty()
                         ? sd_bus_message_append(call, "a{sv}", 1, "description", "s",
                                                 description.c_str())
                         : sd_bus_message_append(call, "a{sv}", 2, "description", "s",
                                                 description.c_str(), "preferred_trigger", "s",
                                                 trigger.c_str());
          }
          if (result >= 0) result = sd_bus_message_close_container(call);
        }
        if (result >= 0) result = sd_bus_message_close_container(call);
        if (result >= 0) {
          result = sd_bus_message_append(call, "sa{sv}", "", 1, "handle_token", "s", token.c_str());
        }
        return result;
      });
  // Set once the request is queued, not when the user agrees, so the same list doesn't bring up
  // another request. If sending failed, bound_ keeps its old value and the next bind() compares
  // against that.
  if (sent) bound_ = keys;
}

int PortalGlobalShortcuts::OnSessionCreated(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<PortalGlobalShortcuts*>(data);
  // Cleared on a refusal too, so that a later bind() can ask for a session again.
  self->creating_ = false;
  self->session_ = SessionHandleOf(message);
  if (!self->session_.empty() && !self->wanted_.empty()) self->bindNow();
  return 0;
}

// The user's answer in the desktop's dialog: what the portal bound is the portal's to keep.
int PortalGlobalShortcuts::OnBound(sd_bus_message*, void* data, sd_bus_error*) {
  auto* self = static_cast<PortalGlobalShortcuts*>(data);
  // The answer isn't read: a refusal leaves bound_ as it is, and the same list isn't asked for
  // again in this session.
  self->bindResponse_ = sd_bus_slot_unref(self->bindResponse_);
  return 0;
}

void PortalGlobalShortcuts::moved(sd_bus_message* message, bool down) {
  const char* session = nullptr;
  const char* id = nullptr;
  // Signals of any session but the current one are ignored, and so are all of them while there is
  // none.
  if (sd_bus_message_read(message, "os", &session, &id) < 0 || session_ != session) return;
  const std::uint16_t key = KeyOf(id);
  // Drops repeats: a second Activated for a key already down, or a Deactivated for one that isn't.
  // For each key, tell() therefore gets down and up in turn.
  if (!key || held_.contains(key) == down) return;
  if (down) {
    held_.insert(key);
  } else {
    held_.erase(key);
  }
  tell(key, down);
}

int PortalGlobalShortcuts::OnActivated(sd_bus_message* message, void* data, sd_bus_error*) {
  static_cast<PortalGlobalShortcuts*>(data)->moved(message, true);
  return 0;
}

int PortalGlobalShortcuts::OnDeactivated(sd_bus_message* message, void* data, sd_bus_error*) {
  static_cast<PortalGlobalShortcuts*>(data)->moved(message, false);
  return 0;
}

// The portal restarted: its sessions went with it, and a new one is asked for.
int PortalGlobalShortcuts::OnPortalOwner(sd_bus_message* message, void* data, sd_bus_error*) {
  auto* self = static_cast<PortalGlobalShortcuts*>(data);
  const char* name = nullptr;
  const char* oldOwner = nullptr;
  const char* newOwner = nullptr;
  if (sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) < 0) return 0;
  // Done on every owner change, whether the portal went, came or was replaced. With a new owner,
  // the version check leads through bind() to a new session holding the keys in wanted_; without
  // one, the code waits for the next change.
  self->forget();
  self->there_ = false;
  if (*newOwner) self->askVersion();
  return 0;
}
