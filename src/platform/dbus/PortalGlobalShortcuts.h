#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/dbus/DbusUserBus.h"
#include "ports/CheckKeyShortcuts.h"

// The check keys as shortcuts of the desktop's global-shortcuts portal
// (org.freedesktop.portal.GlobalShortcuts): one session, each key bound with itself as the
// preferred trigger (the user's own choice in the desktop's dialog is the desktop's to keep),
// Activated and Deactivated its press and release. Nothing waits on the portal: whether it is
// there is asked at start and whenever its name gets an owner, and the keys are bound once it
// answers; a portal or a bus that goes lets go of what it held and never ends the program, and
// a portal that comes back is asked again.
class PortalGlobalShortcuts : public CheckKeyShortcuts {
 public:
  // `describe` names a key's shortcut in the desktop's dialog. Nothing where there is no session
  // bus.
  static std::unique_ptr<PortalGlobalShortcuts> Open(
      DbusUserBus& userBus, std::function<std::string(std::uint16_t key)> describe);
  ~PortalGlobalShortcuts() override;
  PortalGlobalShortcuts(const PortalGlobalShortcuts&) = delete;
  PortalGlobalShortcuts& operator=(const PortalGlobalShortcuts&) = delete;

  void bind(const std::vector<std::uint16_t>& keys) override;
  bool held(std::uint16_t key) const override { return held_.contains(key); }

 private:
  PortalGlobalShortcuts(DbusUserBus& userBus, sd_bus* bus,
                        std::function<std::string(std::uint16_t key)> describe);
  static int OnSessionCreated(sd_bus_message* message, void* self, sd_bus_error*);
  static int OnBound(sd_bus_message* message, void* self, sd_bus_error*);
  static int OnActivated(sd_bus_message* message, void* self, sd_bus_error*);
  static int OnDeactivated(sd_bus_message* message, void* self, sd_bus_error*);
  static int OnPortalOwner(sd_bus_message* message, void* self, sd_bus_error*);
  static int OnVersion(sd_bus_message* message, void* self, sd_bus_error*);

  void askVersion();

  // A request's Response is matched before the request is made, at the path the portal will
  // give it, so no answer can come first.
  bool request(sd_bus_slot*& response, sd_bus_message_handler_t handler, const char* method,
               const std::function<int(sd_bus_message*, const std::string& token)>& arguments);
  void createSession();
  void bindNow();
  // The portal went (or the bus): every shortcut held counts as released, the session is gone.
  void forget();
  void dropConnection();
  void moved(sd_bus_message* message, bool down);

  DbusUserBus& userBus_;
  int goneNumber_;
  // The user bus, until it goes.
  sd_bus* bus_;
  std::function<std::string(std::uint16_t key)> describe_;
  sd_bus_slot* activated_ = nullptr;
  sd_bus_slot* deactivated_ = nullptr;
  sd_bus_slot* owner_ = nullptr;
  sd_bus_slot* sessionResponse_ = nullptr;
  sd_bus_slot* bindResponse_ = nullptr;
  sd_bus_slot* versionCall_ = nullptr;
  // The portal answered that it has global shortcuts.
  bool there_ = false;
  std::string session_;  // the session's handle once the portal has made it
  bool creating_ = false;
  std::vector<std::uint16_t> wanted_, bound_;
  std::set<std::uint16_t> held_;
  unsigned requests_ = 0;
};
