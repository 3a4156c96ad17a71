// A global-shortcuts portal of a few lines on a test's own bus: it records the sessions and the
// shortcuts a program asks for, answers each request as the desktop's portal does (a Response
// on the request's own object), and presses and releases a shortcut when the test says. It
// serves the bus from a thread of its own: the program asks it while the test waits for the
// program's window.
#pragma once

#include <systemd/sd-bus.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class StandInPortal {
 public:
  struct Shortcut {
    std::string id, description, preferredTrigger;
    bool operator==(const Shortcut&) const = default;
  };

  explicit StandInPortal(const std::string& busAddress);
  ~StandInPortal();
  StandInPortal(const StandInPortal&) = delete;
  StandInPortal& operator=(const StandInPortal&) = delete;

  bool serving() const { return serving_; }
  int sessions() const;
  // Every BindShortcuts, in order.
  std::vector<std::vector<Shortcut>> bindings() const;
  // The shortcut pressed (Activated) or released (Deactivated), in the last session.
  void press(const std::string& id, bool down);
  // The portal goes, as one that crashed: its name leaves the bus.
  void leave();

 private:
  static int CreateSession(sd_bus_message* message, void* self, sd_bus_error*);
  static int BindShortcuts(sd_bus_message* message, void* self, sd_bus_error*);
  // The request's object path the portal promises, from the caller's name and the token.
  static std::string RequestPath(sd_bus_message* message, const std::string& token);
  void serve();
  // Runs on the bus's thread, at its next turn.
  void later(std::function<void()> action);

  sd_bus* bus_ = nullptr;
  std::atomic<bool> serving_ = false;
  std::atomic<bool> stop_ = false;
  mutable std::mutex mutex_;
  std::vector<std::string> sessions_;
  std::vector<std::vector<Shortcut>> bindings_;
  std::vector<std::function<void()>> pending_;
  std::thread thread_;
};
