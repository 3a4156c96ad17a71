/*
 * Low-level keyboard and mouse hooks write key and button events into one list, which callers read
 * as copies. The hooks sit on a thread that pumps messages, since Windows calls such hooks in the
 * thread that installed them. The constructor returns only once that thread has its message queue,
 * and the destructor ends it by posting a quit message. A mutex guards the list between the hook
 * thread and its readers.
 */
#include "KeyRecorder.h"

#include <algorithm>

namespace {
// A hook procedure gets no context argument, so it finds its recorder here; one recorder at a time
// can be served.
KeyRecorder* g_recorder = nullptr;
}

KeyRecorder::KeyRecorder() {
  g_recorder = this;
  ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this] { run(); });
  WaitForSingleObject(ready_, INFINITE);
}

KeyRecorder::~KeyRecorder() {
  // The queue is sure to exist, as the constructor waited for it; joining before the pointer is
  // cleared leaves no hook running that still needs it.
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_.join();
  CloseHandle(ready_);
  g_recorder = nullptr;
}

double KeyRecorder::Now() {
  static const double frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return static_cast<double>(value.QuadPart);
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  // At 10,000,000 counts a second, 25,000,000 counts give 2500.0 ms.
  return static_cast<double>(counter.QuadPart) * 1000.0 / frequency;
}

void KeyRecorder::run() {
  threadId_ = GetCurrentThreadId();
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, Hook, GetModuleHandleW(nullptr), 0);
  HHOOK mouseHook = SetWindowsHookExW(WH_MOUSE_LL, MouseHook, GetModuleHandleW(nullptr), 0);
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists from now on
  SetEvent(ready_);
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  UnhookWindowsHookEx(mouseHook);
  UnhookWindowsHookEx(hook);
}

LRESULT CALLBACK KeyRecorder::Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && g_recorder) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    // While Alt is held, keys arrive as the SYSKEY messages, so both forms of key-up count.
    const bool up = wParam == WM_KEYUP || wParam == WM_SYSKEYUP;
    std::lock_guard lock(g_recorder->mutex_);
    g_recorder->events_.push_back({key->vkCode, up, (key->flags & LLKHF_INJECTED) != 0, Now(),
                                   key->scanCode, (key->flags & LLKHF_EXTENDED) != 0, key->time});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK KeyRecorder::MouseHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && g_recorder) {
    const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    DWORD button = 0;
    bool up = false;
    switch (wParam) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
        button = VK_LBUTTON;
        up = wParam == WM_LBUTTONUP;
        break;
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
        button = VK_RBUTTON;
        up = wParam == WM_RBUTTONUP;
        break;
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
        button = VK_MBUTTON;
        up = wParam == WM_MBUTTONUP;
        break;
      case WM_XBUTTONDOWN:
      case WM_XBUTTONUP:
        button = HIWORD(mouse->mouseData) == XBUTTON1 ? VK_XBUTTON1 : VK_XBUTTON2;
        up = wParam == WM_XBUTTONUP;
        break;
      default:
        break;
    }
    // Moves and wheel turns leave button at 0 and are not recorded.
    if (button) {
      std::lock_guard lock(g_recorder->mutex_);
      g_recorder->events_.push_back(
          {button, up, (mouse->flags & LLMHF_INJECTED) != 0, Now(), 0, false, mouse->time});
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void KeyRecorder::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

std::vector<KeyRecorder::Event> KeyRecorder::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<KeyRecorder::Event> KeyRecorder::eventsOf(std::initializer_list<DWORD> keys) const {
  std::vector<Event> selected;
  // Filters a copy, so the lock is not held during the search.
  for (const Event& event : events()) {
    if (std::find(keys.begin(), keys.end(), event.vk) != keys.end()) selected.push_back(event);
  }
  return selected;
}
