#pragma once

#include <systemd/sd-bus.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The program's one connection to the user's session bus, for every part that uses it (the
// icon, the desktop's portals): opened when a part first asks for it, and in the program's loop
// from then on. The loop watches its descriptor for what sd-bus waits for (to read, to write)
// and wakes at its timeout; a part only queues its messages, which leave as the descriptor
// takes them, so nothing waits on a bus that is slow. Where the bus goes, every part is told
// and lets go of what it had on it; the next part that asks opens it again.
class DbusUserBus {
 public:
  // What the loop is asked: to watch `fd` for reading and, where `write`, for writing (fd -1:
  // nothing to watch any more), and to call `process` in that many seconds (none: no timeout).
  struct Loop {
    std::function<void(int fd, bool write)> watch;
    std::function<void(std::optional<double> seconds)> wakeIn;
  };
  explicit DbusUserBus(Loop loop);
  ~DbusUserBus();
  DbusUserBus(const DbusUserBus&) = delete;
  DbusUserBus& operator=(const DbusUserBus&) = delete;

  // The bus, opened where it is not; nothing where there is no session bus.
  sd_bus* bus();
  // Called when the bus goes, before the connection is let go; the number forgets it again.
  int onGone(std::function<void()> gone);
  void forgetOnGone(int number);
  // What a part asks of the program, run once the bus is done with the messages it has: it may
  // open a menu or a box, whose loop takes the bus's next messages meanwhile.
  void later(std::function<void()> action) { later_.push_back(std::move(action)); }

  // Takes what the bus has sent and sends what waits, without waiting: the loop calls it when
  // the descriptor is ready or the timeout comes.
  void process();
  // Messages a part has queued leave from the loop, as soon as the descriptor takes them.
  void send();

 private:
  // The loop watches for what the bus waits for now.
  void watchAsNeeded();
  void drop();

  Loop loop_;
  sd_bus* bus_ = nullptr;
  int fd_ = -1;
  std::map<int, std::function<void()>> gone_;
  int nextNumber_ = 0;
  std::vector<std::function<void()>> later_;
};
