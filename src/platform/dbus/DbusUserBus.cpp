#include "platform/dbus/DbusUserBus.h"

#include <poll.h>
#include <time.h>

#include <cstdint>

namespace {

// An answer that has not come by then is an error: nothing waits for a bus that hangs.
constexpr std::uint64_t kCallTimeoutUs = 500'000;

std::uint64_t NowUs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000;
}

}  // namespace

DbusUserBus::DbusUserBus(Loop loop) : loop_(std::move(loop)) {}

DbusUserBus::~DbusUserBus() {
  if (!bus_) return;
  loop_.watch(-1, false);
  loop_.wakeIn(std::nullopt);
  // Whatever a part has on the bus (a name, a portal's session) goes with the connection.
  sd_bus_close_unref(bus_);
}

sd_bus* DbusUserBus::bus() {
  if (bus_) return bus_;
  if (sd_bus_open_user(&bus_) < 0) {
    bus_ = nullptr;
    return nullptr;
  }
  sd_bus_set_method_call_timeout(bus_, kCallTimeoutUs);
  fd_ = sd_bus_get_fd(bus_);
  watchAsNeeded();
  return bus_;
}

int DbusUserBus::onGone(std::function<void()> gone) {
  gone_[nextNumber_] = std::move(gone);
  return nextNumber_++;
}

void DbusUserBus::forgetOnGone(int number) {
  gone_.erase(number);
}

void DbusUserBus::process() {
  if (!bus_) return;
  while (sd_bus_process(bus_, nullptr) > 0) {
  }
  if (sd_bus_is_open(bus_) > 0) {
    watchAsNeeded();
  } else {
    drop();
  }
  std::vector<std::function<void()>> actions;
  actions.swap(later_);
  for (const auto& action : actions) action();
}

void DbusUserBus::send() {
  if (bus_) watchAsNeeded();
}

void DbusUserBus::watchAsNeeded() {
  const int events = sd_bus_get_events(bus_);
  loop_.watch(fd_, events > 0 && (events & POLLOUT));
  std::uint64_t due = 0;
  if (sd_bus_get_timeout(bus_, &due) > 0 && due != UINT64_MAX) {
    const std::uint64_t now = NowUs();
    loop_.wakeIn(due > now ? static_cast<double>(due - now) / 1e6 : 0.0);
  } else {
    loop_.wakeIn(std::nullopt);
  }
}

void DbusUserBus::drop() {
  // sd-bus has closed the descriptor by now: the loop must not wait on it any more.
  loop_.watch(-1, false);
  loop_.wakeIn(std::nullopt);
  const auto gone = gone_;
  for (const auto& [number, tell] : gone) tell();
  bus_ = sd_bus_unref(bus_);
  fd_ = -1;
}
