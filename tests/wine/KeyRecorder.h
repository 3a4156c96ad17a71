#pragma once

#include <windows.h>

#include <mutex>
#include <thread>
#include <vector>

// Records every key event the system processes, with a low-level keyboard hook on a thread of
// its own, timestamped on arrival in milliseconds by the performance counter (the hook's thread
// may be late to run: the event's own time tells when it was sent); and every mouse button
// event, with a low-level mouse hook beside it, under the button's virtual-key code.
class KeyRecorder {
 public:
  struct Event {
    DWORD vk;
    bool up;
    bool injected;
    double ms;
    DWORD scanCode;
    bool extended;
    DWORD tick;  // the system's time of the event (ms, its tick count when the sender sent it)
  };

  KeyRecorder();
  ~KeyRecorder();

  static double Now();
  void clear();
  std::vector<Event> events() const;
  // The events of these keys only.
  std::vector<Event> eventsOf(std::initializer_list<DWORD> keys) const;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam);
  void run();

  mutable std::mutex mutex_;
  std::vector<Event> events_;
  std::thread thread_;
  DWORD threadId_ = 0;
  HANDLE ready_;
};
