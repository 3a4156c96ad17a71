/*
 * Collects the server's key and button events on a background thread and hands out copies of them.
 * XRecordEnableContext occupies the data connection for as long as recording lasts, so the control
 * connection creates and stops the context. OnReply runs on that thread and shares the event list
 * and the marker counts with callers under one mutex. To read a complete list, call catchUp first:
 * it taps a spare key and waits until OnReply has seen it.
 */
#include "XKeyRecorder.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "keys/XKeycodes.h"

XKeyRecorder::XKeyRecorder()
    : control_(XOpenDisplay(nullptr)),
      data_(XOpenDisplay(nullptr)),
      marker_(control_ ? UnusedKeycode(control_) : 0) {
  if (!control_ || !data_) throw std::runtime_error("no X display");
  if (!marker_) throw std::runtime_error("no keycode free for the recorder's marker");
  XRecordRange* range = XRecordAllocRange();
  // These are the core event types 2 to 5: key press and release, button press and release.
  // Pointer motion, type 6, stays out.
  range->device_events.first = KeyPress;
  range->device_events.last = ButtonRelease;
  XRecordClientSpec clients = XRecordAllClients;
  context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
  XFree(range);
  // The context must exist on the server before the other connection names it, and requests on two
  // connections have no order between them.
  XSync(control_, False);
  thread_ = std::thread(
      [this] { XRecordEnableContext(data_, context_, OnReply, reinterpret_cast<XPointer>(this)); });
  // Events the server processes before the context is enabled are never recorded: the first
  // test's first key would go unseen.
  std::unique_lock lock(mutex_);
  // The flag covers the case where the start reply arrives before this wait begins.
  started_.wait(lock, [this] { return recording_; });
}

XKeyRecorder::~XKeyRecorder() {
  // Disabling ends the blocked XRecordEnableContext call, which lets the thread finish. The sync
  // sends the request out; left in the buffer, it would make join wait forever.
  XRecordDisableContext(control_, context_);
  XSync(control_, False);
  thread_.join();
  XRecordFreeContext(control_, context_);
  XCloseDisplay(data_);
  XCloseDisplay(control_);
}

double XKeyRecorder::Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Searches from the highest keycode down and returns 0 if none is free. X keycodes start at 8, so
// 0 can't be a real one.
unsigned XKeyRecorder::UnusedKeycode(Display* display) {
  int first, last;
  XDisplayKeycodes(display, &first, &last);
  int perKeycode;
  KeySym* symbols =
      XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perKeycode);
  unsigned found = 0;
  for (int keycode = last; keycode >= first && !found; --keycode) {
    // Each keycode owns a row of perKeycode symbols: with first 8 and 7 per row, keycode 10 starts
    // at index 14.
    const KeySym* own = symbols + (keycode - first) * perKeycode;
    if (std::all_of(own, own + perKeycode, [](KeySym symbol) { return symbol == NoSymbol; }) &&
        VirtualKeyOfXKeycode(static_cast<unsigned>(keycode)) == 0) {
      found = static_cast<unsigned>(keycode);
    }
  }
  XFree(symbols);
  return found;
}

bool XKeyRecorder::catchUp(Display* display) {
  unsigned expected;
  {
    std::lock_guard lock(mutex_);
    // Numbering the markers keeps a late one from answering for the next call: if marker 1 timed
    // out, the second call still waits for a count of 2.
    expected = ++markersSent_;
  }
  XTestFakeKeyEvent(display, marker_, True, CurrentTime);
  XTestFakeKeyEvent(display, marker_, False, CurrentTime);
  XSync(display, False);
  std::unique_lock lock(mutex_);
  // The wait gives up the mutex, which OnReply needs to count the marker.
  return markerSeen_.wait_for(lock, std::chrono::seconds(2),
                              [&] { return markersSeen_ >= expected; });
}

void XKeyRecorder::OnReply(XPointer pointer, XRecordInterceptData* data) {
  auto* recorder = reinterpret_cast<XKeyRecorder*>(pointer);
  if (data->category == XRecordStartOfData) {
    std::lock_guard lock(recorder->mutex_);
    recorder->recording_ = true;
    recorder->started_.notify_all();
  }
  if (data->category == XRecordFromServer && data->data_len > 0) {
    // The top bit marks an event sent by a client, so 0x82 is still a KeyPress, type 2. The next
    // byte holds the keycode or the button number.
    const unsigned type = data->data[0] & 0x7F;
    const unsigned keycode = data->data[1];
    const bool button = type == ButtonPress || type == ButtonRelease;
    if (!button && keycode == recorder->marker_) {
      // Only the release counts, so a tap adds one and its press has already gone by when catchUp
      // returns.
      if (type == KeyRelease) {
        std::lock_guard lock(recorder->mutex_);
        ++recorder->markersSeen_;
        recorder->markerSeen_.notify_all();
      }
    } else if (type >= KeyPress && type <= ButtonRelease) {
      std::uint32_t serverTime;  // an xEvent's time field, bytes 4 to 7
      std::memcpy(&serverTime, data->data + 4, sizeof serverTime);
      std::lock_guard lock(recorder->mutex_);
      recorder->events_.push_back({keycode, type == KeyRelease || type == ButtonRelease, button,
                                   Now(), static_cast<double>(serverTime)});
    }
  }
  // The callback owns the data and must free it for every category, including the start reply.
  XRecordFreeData(data);
}

void XKeyRecorder::clear() {
  std::lock_guard lock(mutex_);
  // Events still on their way from the server are added after this; catchUp beforehand brings them
  // in first.
  events_.clear();
}

std::vector<XKeyRecorder::Event> XKeyRecorder::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<XKeyRecorder::Event> XKeyRecorder::eventsOf(
    std::initializer_list<unsigned> keycodes) const {
  std::lock_guard lock(mutex_);
  std::vector<Event> selected;
  for (const Event& event : events_) {
    // Keycodes and button numbers share one field, so the flag has to tell them apart.
    if (!event.button &&
        std::find(keycodes.begin(), keycodes.end(), event.keycode) != keycodes.end()) {
      selected.push_back(event);
    }
  }
  return selected;
}

std::vector<XKeyRecorder::Event> XKeyRecorder::buttonEventsOf(unsigned button) const {
  std::lock_guard lock(mutex_);
  std::vector<Event> selected;
  for (const Event& event : events_) {
    if (event.button && event.keycode == button) selected.push_back(event);
  }
  return selected;
}

std::optional<XKeyRecorder::Event> XKeyRecorder::firstUpOf(unsigned keycode) const {
  const auto events = eventsOf({keycode});
  // Events lie in arrival order, so this is the earliest release since the last clear(), even if
  // its press came before that.
  const auto up = std::find_if(events.begin(), events.end(), [](const Event& e) { return e.up; });
  if (up == events.end()) return std::nullopt;
  return *up;
}
