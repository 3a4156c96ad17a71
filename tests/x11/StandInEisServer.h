// An EIS server of the suite's own, on libeis, in a thread of the driver: it gives each client
// a seat and, once the seat is bound, one device with a keyboard and buttons, resumed at once,
// and records every key and button event that arrives. Like a compositor's, it lets go of
// nothing a client that goes held.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

struct eis;

class StandInEisServer {
 public:
  struct Event {
    std::uint32_t code;  // a Linux input code
    bool button;
    bool up;
    double ms;       // when it arrived, on the driver's clock
    double stampMs;  // the client's time of its frame
  };

  explicit StandInEisServer(const std::filesystem::path& socket);
  ~StandInEisServer();
  StandInEisServer(const StandInEisServer&) = delete;
  StandInEisServer& operator=(const StandInEisServer&) = delete;

  bool listening() const { return listening_; }
  std::vector<Event> events() const;
  // The codes a client has pressed and not let go of, by what arrived.
  std::vector<std::uint32_t> held() const;
  int clientsConnected() const { return connected_; }
  int clientsGone() const { return gone_; }

 private:
  void serve();
  void take();

  eis* server_ = nullptr;
  bool listening_ = false;
  std::atomic<bool> stopping_ = false;
  std::atomic<int> connected_ = 0;
  std::atomic<int> gone_ = 0;
  mutable std::mutex mutex_;
  std::vector<Event> events_;
  std::thread thread_;
};
