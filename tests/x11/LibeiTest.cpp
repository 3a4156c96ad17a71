// The libei backend before an EIS server of the suite's own (as gamescope names its server to
// the programs it starts): the program's window on the test's X display, its keys and buttons
// into the server.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <linux/input-event-codes.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "../scenarios/RecordedPresses.h"
#include "StandInEisServer.h"

namespace {

class LibeiBackend : public KeyhammerX11 {
 protected:
  void SetUp() override {
    KeyhammerX11::SetUp();
    server_.emplace(socket());
    ASSERT_TRUE(server_->listening()) << "the stand-in EIS server did not start";
  }
  void TearDown() override {
    server_.reset();
    KeyhammerX11::TearDown();
  }

  fs::path socket() const { return dir_ / "eis-0"; }
  std::vector<std::pair<std::string, std::string>> environment() const {
    return {{"LIBEI_SOCKET", socket().string()}};
  }
  // The program with its keys through the server.
  std::unique_ptr<Keyhammer> start() {
    return std::make_unique<Keyhammer>(dir_, std::vector<std::string>{"--input", "libei"},
                                       environment());
  }
  // What arrived of these codes.
  std::vector<StandInEisServer::Event> arrived(std::initializer_list<std::uint32_t> codes) const {
    std::vector<StandInEisServer::Event> events;
    for (const auto& event : server_->events()) {
      for (std::uint32_t code : codes) {
        if (event.code == code) events.push_back(event);
      }
    }
    return events;
  }

  std::optional<StandInEisServer> server_;
};

// Enter with Shift at P = 200: each press and release in a frame of its own, on the run's grid
// by the client's own times, Shift with each press, and nothing held once the run stops.
TEST_F(LibeiBackend, KeysAndShiftArriveOnTheGrid) {
  writeConf("[Main]\nPnchT=200\nPShift=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  ASSERT_TRUE(WaitFor([&] { return server_->clientsConnected() == 1; }, 3000)) << "no client";
  PressCheckKey(*app);
  SleepMs(1300);
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([&] { return server_->held().empty(); }, 1000)) << "a key is left held";
  const auto enter = arrived({KEY_ENTER});
  const Presses presses = PressesIn(enter, &StandInEisServer::Event::stampMs);
  ASSERT_GE(presses.cycles.size(), 4u);
  std::printf("libei: median cycle %.2f ms\n", Median(presses.cycles));
  EXPECT_NEAR(Median(presses.cycles), 200.0, 3.0);
  EXPECT_NEAR(Median(presses.held), 100.0, 3.0);
  // Each cycle: Enter, then Shift, down; Enter, then Shift, up.
  const auto both = arrived({KEY_ENTER, KEY_LEFTSHIFT});
  ASSERT_EQ(both.size() % 4, 0u);
  for (std::size_t i = 0; i < both.size(); ++i) {
    EXPECT_EQ(both[i].code, i % 2 ? KEY_LEFTSHIFT : KEY_ENTER) << i;
    EXPECT_EQ(both[i].up, i % 4 >= 2) << i;
  }
  app->requestClose();
  ASSERT_TRUE(app->exited(5000));
}

TEST_F(LibeiBackend, TheLeftButtonIsClicked) {
  writeConf("[Main]\nPncCode=1\nPnchT=200\n[Options]\nMouseButtons=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([&] { return arrived({BTN_LEFT}).size() >= 6; }, 3000)) << "no clicks";
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([&] { return server_->held().empty(); }, 1000)) << "the button is held";
  for (const auto& event : arrived({BTN_LEFT})) EXPECT_TRUE(event.button);
  app->requestClose();
  ASSERT_TRUE(app->exited(5000));
}

// Killed while Enter and every modifier are down: the holder of the connection lets go of each
// at once, though the server itself releases nothing of a client that goes.
TEST_F(LibeiBackend, KilledMidPressEveryKeyIsLetGoWithinASecond) {
  writeConf("[Main]\nPnchT=4000\nPShift=1\nPCtrl=1\nPAlt=1\n");
  guardMayRelease_ = true;
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([&] { return server_->held().size() == 4; }, 4000)) << "nothing held";
  const double killed = NowMs();
  app->signal(SIGKILL);
  ASSERT_TRUE(app->exited(5000));
  ASSERT_TRUE(WaitFor([&] { return server_->held().empty(); }, 1000)) << "keys are left held";
  const auto events = server_->events();
  std::printf("libei: last key-up %.1f ms after the kill\n", events.back().ms - killed);
  RecordProperty("release_after_kill_ms", std::to_string(events.back().ms - killed));
}

// The server goes mid-run (gamescope ends, say): the program runs on and answers, and its
// check key still switches the run, though no key reaches anybody.
TEST_F(LibeiBackend, TheServerGoingEndsNothing) {
  writeConf("[Main]\nPnchT=100\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([&] { return arrived({KEY_ENTER}).size() >= 4; }, 3000)) << "no keys";
  server_.reset();
  SleepMs(300);
  EXPECT_EQ(RunKeyhammer(dir_, {"--status"}).out, "running\n");
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [休止中]");
  app->requestClose();
  ASSERT_TRUE(app->exited(5000));
  EXPECT_EQ(app->exitCode(), 0);
}

// The backend can serve where a server is named to the program, and says what it lacks where
// none is.
TEST_F(LibeiBackend, ListedAsReadyWhereAServerIsNamed) {
  EXPECT_NE(RunKeyhammer(dir_, {"--list-inputs"})
                .out.find("libei: cannot serve here: no EIS server is named to this program"),
            std::string::npos);
  setenv("LIBEI_SOCKET", socket().c_str(), 1);
  const Ran named = RunKeyhammer(dir_, {"--list-inputs"});
  unsetenv("LIBEI_SOCKET");
  EXPECT_NE(named.out.find("libei: can serve here\n"), std::string::npos) << named.out;
}

}  // namespace
