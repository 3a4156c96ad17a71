#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Records every key and pointer button event the X server processes, through XRecord on connections
// of its own. Each event carries the server's own time stamp (milliseconds, exact to when the
// server processed it) and its arrival time here (CLOCK_MONOTONIC, later by however long the server
// took to pass it on).
class XKeyRecorder {
 public:
  struct Event {
    unsigned keycode;  // or the button's number
    bool up;
    bool button;
    double ms;        // arrival, CLOCK_MONOTONIC
    double serverMs;  // the server's time stamp
  };

  XKeyRecorder();
  ~XKeyRecorder();

  static double Now();
  void clear();
  std::vector<Event> events() const;
  std::vector<Event> eventsOf(std::initializer_list<unsigned> keycodes) const;
  // The first key-up recorded of this key, once XRecord has passed it on (a moment after the
  // server took it).
  std::optional<Event> firstUpOf(unsigned keycode) const;
  std::vector<Event> buttonEventsOf(unsigned button) const;
  // Returns once every key and button event the server took before the call is recorded:
  // XRecord passes events on in the server's order, a moment late, and a key of no symbol
  // (nobody reads it) tapped through XTest on `display` comes after them. The tap is not
  // recorded. False if it never came.
  bool catchUp(Display* display);

 private:
  static void OnReply(XPointer recorder, XRecordInterceptData* data);
  // A keycode the server maps to no symbol and the program to no key.
  static unsigned UnusedKeycode(Display* display);

  Display* control_;
  Display* data_;
  XRecordContext context_;
  mutable std::mutex mutex_;
  std::condition_variable started_;
  bool recording_ = false;
  const unsigned marker_;
  std::condition_variable markerSeen_;
  unsigned markersSent_ = 0;
  unsigned markersSeen_ = 0;
  std::vector<Event> events_;
  std::thread thread_;
};
