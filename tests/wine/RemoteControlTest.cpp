// Control from the command line: `Keyhammer.exe --toggle` and its kin reach the program that
// runs with the same settings, as a stream deck or a launcher runs them.
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../scenarios/RecordedPresses.h"
#include "WineDriver.h"
#include "control/CommandLine.h"
#include "control/RemoteCommand.h"
#include "control/RemoteControl.h"
#include "platform/win32/Win32ControlPipe.h"
#include "text/Utf16.h"

namespace {

// The user's settings folder is the Linux program's: the Windows program refuses it, and the
// program is left as it was.
TEST_F(KeyhammerWine, TheUserConfigOfLinuxIsRefused) {
  auto app = start();
  ASSERT_TRUE(app->window());
  EXPECT_EQ(RunKeyhammer(g_executable, dir_, L"--user-config --toggle").status,
            static_cast<DWORD>(kUsageExitCode));
  EXPECT_EQ(app->caption(), L"Keyhammer [休止中]");
  EXPECT_TRUE(app->closeAndWait());
}

// The pipe of the program that runs with the settings of this folder, named as the program
// names it: its settings file's full path in lower case.
std::wstring PipeFor(const fs::path& directory) {
  std::wstring path = fs::absolute(directory / "conf.ini").wstring();
  for (wchar_t& c : path) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  const std::u16string wide(path.begin(), path.end());
  const std::string name = ControlName(Utf8FromUtf16(wide));
  return L"\\\\.\\pipe\\" + std::wstring(name.begin(), name.end());
}

// What another process of the user's sends straight to the pipe and is no request is closed
// unanswered, and changes nothing.
TEST_F(KeyhammerWine, WhatIsNoRequestIsRefusedWithoutHarm) {
  auto app = start();
  ASSERT_TRUE(app->window());
  const std::wstring pipe = PipeFor(dir_);
  ASSERT_EQ(SendControlRequest(pipe, "status\n", kRemoteMessageMax).text, "paused\n")
      << "the pipe is not where the program listens";
  for (const std::string& message :
       {std::string("hello\n"), std::string("toggle"), std::string("--toggle\n"),
        std::string("\x01\xff\x00\n", 4), std::string(100000, 't'), std::string()}) {
    const ControlReply reply = SendControlRequest(pipe, message, kRemoteMessageMax);
    EXPECT_EQ(reply.outcome, ControlReply::Outcome::Answered) << message.size();
    EXPECT_EQ(reply.text, "") << message.size();
  }
  EXPECT_EQ(RunKeyhammer(g_executable, dir_, L"--status").out, "paused\n") << "still answering";
  EXPECT_EQ(app->caption(), L"Keyhammer [休止中]");
  EXPECT_FALSE(app->errorBox());
  EXPECT_TRUE(app->closeAndWait());
}

// A client that sends its request a byte at a time, slower than a request may take, holds
// neither the run's rhythm nor another client's answer; it is dropped unanswered.
TEST_F(KeyhammerWine, ASlowClientHoldsNeitherTheRunNorAnotherRequest) {
  writeConf("[Main]\nPnchT=100\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([] { return !g_recorder->eventsOf({VK_RETURN}).empty(); }, 3000));
  g_recorder->clear();
  const HANDLE slow = CreateFileW(PipeFor(dir_).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(slow, INVALID_HANDLE_VALUE);
  bool dropped = false;
  std::thread trickle([&] {
    for (const char c : std::string("status")) {
      DWORD written = 0;
      if (!WriteFile(slow, &c, 1, &written, nullptr)) {
        dropped = true;
        return;
      }
      Sleep(300);
    }
  });
  const Ran status = RunKeyhammer(g_executable, dir_, L"--status");
  trickle.join();
  EXPECT_EQ(status.status, 0u) << status.err;
  EXPECT_EQ(status.out, "running\n");
  EXPECT_TRUE(dropped) << "the slow client was still heard after its deadline";
  CloseHandle(slow);

  // The run kept its rhythm all along, and goes on: a press every 100 ms, each let go before
  // the next.
  const std::size_t sofar = g_recorder->eventsOf({VK_RETURN}).size();
  EXPECT_TRUE(
      WaitFor([&] { return g_recorder->eventsOf({VK_RETURN}).size() >= sofar + 10; }, 3000));
  const auto events = g_recorder->eventsOf({VK_RETURN});
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_NE(events[i].up, events[i - 1].up) << "two downs or two ups in a row at " << i;
  }
  const Presses presses = PressesIn(events);
  for (const double held : presses.held) EXPECT_LT(held, 200) << "a press was held";
  for (const double cycle : presses.cycles) EXPECT_LT(cycle, 300) << "a cycle was held";
  PressCheckKey(*app);
  EXPECT_TRUE(app->closeAndWait());
}

// A menu runs a message loop of its own: requests are answered while it is open, as a user
// opening the window's menu from the keyboard would never notice.
TEST_F(KeyhammerWine, RequestsAreAnsweredWhileTheSystemMenuIsOpen) {
  // F12: a key a menu takes no notice of (Enter would choose its item).
  writeConf("[Main]\nPncCode=123\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  const auto menuOpen = [] {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
  };
  for (int attempt = 0; attempt < 3 && !menuOpen(); ++attempt) {
    SetForegroundWindow(app->window());
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == app->window(); }, 2000));
    PressKey(VK_MENU, false);
    TapKey(VK_SPACE);
    PressKey(VK_MENU, true);
    WaitFor(menuOpen, 1000);
  }
  ASSERT_TRUE(menuOpen()) << "the system menu did not open";
  const Ran status = RunKeyhammer(g_executable, dir_, L"--status");
  EXPECT_EQ(status.status, 0u) << status.err;
  EXPECT_EQ(status.out, "paused\n");
  const Ran start = RunKeyhammer(g_executable, dir_, L"--start");
  EXPECT_EQ(start.status, 0u) << start.err;
  EXPECT_TRUE(WaitFor([] { return !g_recorder->eventsOf({VK_F12}).empty(); }, 3000))
      << "the run did not start";
  EXPECT_TRUE(menuOpen()) << "the menu closed meanwhile";
  TapKey(VK_ESCAPE);
  TapKey(VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return !menuOpen(); }, 2000));
  EXPECT_EQ(app->caption(), L"Keyhammer [連打中]");
  const Ran stop = RunKeyhammer(g_executable, dir_, L"--stop");
  EXPECT_EQ(stop.status, 0u) << stop.err;
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_F12); }, 1000));
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
