/*
 * Starts a private dbus-daemon that forks into the background, and reads its address and pid from
 * the two lines it prints; the destructor and end() use that pid to signal and reap it.
 */
#include "PrivateBus.h"

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

PrivateBus::PrivateBus() {
  FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
  if (!daemon) return;
  char line[512];
  if (std::fgets(line, sizeof line, daemon)) address_ = std::strtok(line, "\n");
  if (std::fgets(line, sizeof line, daemon)) pid_ = std::atoi(line);
  pclose(daemon);
}

PrivateBus::~PrivateBus() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

void PrivateBus::end() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  // With -1 here the destructor returns early instead of signalling a pid already reaped.
  pid_ = -1;
}

sd_bus* Connect(const std::string& address) {
  sd_bus* bus = nullptr;
  if (sd_bus_new(&bus) < 0) return nullptr;
  if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
      sd_bus_start(bus) < 0) {
    sd_bus_unref(bus);
    return nullptr;
  }
  return bus;
}
