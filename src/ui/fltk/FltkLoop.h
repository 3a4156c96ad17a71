#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

// The one place the Linux program's parts reach its loop: descriptors watched for reading or
// for writing, each with a callback of its own, and callbacks at a moment. A descriptor is
// watched from the loop's next turn: FLTK goes on over its descriptors after a callback, and
// one added meanwhile could be taken as ready with the readiness of the one whose place it
// took (a descriptor closed and its number given again).
class FltkLoop {
 public:
  using Callback = std::function<void()>;
  enum class Ready { ToRead, ToWrite };

  FltkLoop() = default;
  ~FltkLoop();
  FltkLoop(const FltkLoop&) = delete;
  FltkLoop& operator=(const FltkLoop&) = delete;

  // Watched again, the callback before is forgotten.
  void watch(int fd, Ready ready, Callback callback);
  void stopWatching(int fd, Ready ready);
  // Both ways: the descriptor is closed or about to be.
  void stopWatching(int fd);
  // The watch(fd, watched) form the adapters take for reading: on with `callback`, off.
  std::function<void(int fd, bool watched)> readWatch(std::function<void(int fd)> callback);

  // A moment, set again or cancelled as it goes; its callback runs once when it comes.
  class Alarm {
   public:
    explicit Alarm(Callback callback) : callback_(std::move(callback)) {}
    ~Alarm();
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;
    void setIn(double seconds);
    // At the loop's next turn, before it waits.
    void setSoon() { setIn(0.0); }
    void cancel();

   private:
    static void OnTimeout(void* alarm);
    Callback callback_;
  };

 private:
  struct Watch {
    FltkLoop* loop;
    int fd;
    Ready ready;
    Callback callback;
    bool added = false;
  };
  static void OnReady(int fd, void* watch);
  static void AddWatch(void* watch);
  void remove(int fd, Ready ready);

  std::map<std::pair<int, Ready>, std::shared_ptr<Watch>> watches_;
};
