#include <FL/Fl.H>
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/linux/FrontWindows.h"
#include "app/linux/InputBackends.h"
#include "control/CommandLine.h"
#include "control/RemoteCommand.h"
#include "control/RemoteControl.h"
#include "engine/Runs.h"
#include "keys/KeyNames.h"
#include "platform/dbus/DbusStatusNotifierItem.h"
#include "platform/dbus/PortalGlobalShortcuts.h"
#include "platform/posix/PosixControlSocket.h"
#include "platform/posix/PosixFileOwner.h"
#include "platform/posix/PosixFolderLock.h"
#include "platform/posix/PosixKeyGuard.h"
#include "platform/posix/PosixSignalPipe.h"
#include "platform/posix/PosixTimerResolution.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11Session.h"
#include "platform/x11/X11XEmbedTrayIcon.h"
#include "ports/KeysWithShortcuts.h"
#include "session/Session.h"
#include "settings/PortableProfileFile.h"
#include "ui/ErrorBox.h"
#include "ui/fltk/FltkDeadlineTimer.h"
#include "ui/fltk/FltkLoop.h"
#include "ui/fltk/FltkMainWindow.h"
#include "ui/fltk/FltkX11.h"

namespace {

// SIGINT, SIGTERM and SIGHUP take the close path from the event loop, with nobody there to
// click an error box away. SIGTSTP stops the program once nothing is held, and the run goes on
// when it is continued.
void TakeSignal(PosixSignalPipe& signals, FltkMainWindow& window, X11Session& display,
                X11KeyEvents& keyEvents) {
  const int signal = signals.take();
  if (signal == 0) return;
  if (signal != SIGTSTP) {
    window.closeUnattended();
    return;
  }
  window.suspend();
  // The server has taken the key-ups before the program stops.
  display.sync();
  raise(SIGSTOP);
  // A check-key press made while the program was stopped (typing `fg` and Enter) is not one it
  // saw: it would start a run the moment the program goes on.
  keyEvents.dropWaitingEvents();
}

// The compositor's connection in the loop: read when it has something, written when it can
// take what waits. The compositor gone, the program closes as a signal closes it.
void WatchCompositor(FltkLoop& loop, WaylandConnection& connection, FltkMainWindow& window) {
  const int fd = connection.fd();
  loop.watch(fd, FltkLoop::Ready::ToRead, [&connection] { connection.takeEvents(); });
  connection.watchWrites([fd, &loop, &connection](bool watched) {
    if (watched) {
      loop.watch(fd, FltkLoop::Ready::ToWrite, [&connection] { connection.onWritable(); });
    } else {
      loop.stopWatching(fd, FltkLoop::Ready::ToWrite);
    }
  });
  connection.onLost([fd, &loop, &window] {
    loop.stopWatching(fd);
    std::fputs("keyhammer: the connection to the Wayland compositor was lost\n", stderr);
    window.closeUnattended();
  });
}

// The user's session bus in the loop: read whenever it has something, written while messages
// wait, woken at its timeout.
class UserBusInLoop {
 public:
  explicit UserBusInLoop(FltkLoop& loop) : loop_(loop), timeout_([this] { process(); }) {}
  void use(DbusUserBus& bus) { bus_ = &bus; }
  DbusUserBus::Loop hooks() {
    return {[this](int fd, bool write) { watch(fd, write); },
            [this](std::optional<double> seconds) {
              if (seconds) {
                timeout_.setIn(*seconds);
              } else {
                timeout_.cancel();
              }
            }};
  }

 private:
  void process() {
    if (bus_) bus_->process();
  }
  void watch(int fd, bool write) {
    if (fd != fd_) {
      if (fd_ >= 0) loop_.stopWatching(fd_);
      fd_ = fd;
      writes_ = false;
      if (fd >= 0) loop_.watch(fd, FltkLoop::Ready::ToRead, [this] { process(); });
    }
    if (fd < 0 || write == writes_) return;
    writes_ = write;
    if (write) {
      loop_.watch(fd, FltkLoop::Ready::ToWrite, [this] { process(); });
    } else {
      loop_.stopWatching(fd, FltkLoop::Ready::ToWrite);
    }
  }

  FltkLoop& loop_;
  FltkLoop::Alarm timeout_;
  DbusUserBus* bus_ = nullptr;
  int fd_ = -1;
  bool writes_ = false;
};

// The guard has ended while the program runs: a new one takes its place, watched in turn.
void WatchGuard(FltkLoop& loop, PosixKeyGuard& guard) {
  const int fd = guard.endedFd();
  if (fd < 0) return;
  loop.watch(fd, FltkLoop::Ready::ToRead, [fd, &loop, &guard] {
    loop.stopWatching(fd);
    guard.restartAfterItEnded();
    WatchGuard(loop, guard);
  });
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// $HOME, or the home folder of the account where it is not set.
std::string HomeFolder() {
  std::string home = EnvironmentValue("HOME");
  if (home.empty()) {
    if (const passwd* account = getpwuid(getuid())) home = account->pw_dir ? account->pw_dir : "";
  }
  return home;
}

// The settings file as one absolute path, whichever way a program names it.
std::string SettingsPath(const std::string& settingsFile) {
  namespace fs = std::filesystem;
  const fs::path file = settingsFile == DefaultSettingsFile ? "conf.ini" : settingsFile;
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  return (error ? absolute : resolved).string();
}

// Where the program that uses these settings listens for requests.
std::optional<std::string> ControlSocketPath(const std::string& settingsFile) {
  const auto folder = ControlSocketFolder();
  if (!folder) return std::nullopt;
  return *folder + "/" + ControlName(SettingsPath(settingsFile)) + ".sock";
}

int AskRunningProgram(const RemoteAsk& ask, const std::string& settingsFile) {
  const auto path = ControlSocketPath(settingsFile);
  const ControlReply reply = path ? SendControlRequest(*path, RemoteRequest(ask), kRemoteMessageMax)
                                  : ControlReply{ControlReply::Outcome::NoProgram, {}};
  const CommandOutcome outcome = OutcomeOf(ask, reply, "keyhammer", SettingsPath(settingsFile));
  std::fputs(outcome.out.c_str(), stdout);
  std::fputs(outcome.err.c_str(), stderr);
  return outcome.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLineRequest request =
      ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (request.action) {
    case CommandLineRequest::Action::ShowHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLineRequest::Action::ShowVersion:
      std::puts("keyhammer " KEYHAMMER_VERSION);
      return 0;
    case CommandLineRequest::Action::ListInputs: {
      const std::unique_ptr<WaylandConnection> compositor = OpenCompositor();
      std::fputs(InputList(InputOffers(compositor.get()), compositor != nullptr).c_str(), stdout);
      return 0;
    }
    case CommandLineRequest::Action::Refuse:
      std::fprintf(stderr, "keyhammer: %s\n\n%s", request.message.c_str(), UsageText().c_str());
      return kUsageExitCode;
    case CommandLineRequest::Action::OpenWindow:
    case CommandLineRequest::Action::Remote:
      break;
  }
  std::string settingsFile = DefaultSettingsFile;
  if (request.userSettings) {
    const auto file = UserSettingsFile(EnvironmentValue("XDG_CONFIG_HOME"), HomeFolder());
    if (!file) {
      std::fprintf(stderr, "keyhammer: no home folder to keep the settings in (HOME is not set)\n");
      return 1;
    }
    settingsFile = *file;
  }
  if (request.action == CommandLineRequest::Action::Remote) {
    return AskRunningProgram(request.ask, settingsFile);
  }
  // One connection to the compositor for the whole session: what the backends are asked, what
  // the one chosen sends on, and where the window in front is read.
  const std::unique_ptr<WaylandConnection> compositor = OpenCompositor();
  const bool waylandSession = compositor != nullptr;
  // Refused before any window: a backend named that cannot serve, or none that can.
  const InputChoice choice =
      ChooseInput(InputOffers(compositor.get()), waylandSession, request.input);
  if (!choice.chosen) {
    std::fprintf(stderr, "keyhammer: %s\n", choice.refusal.c_str());
    return kUsageExitCode;
  }
  const InputBackendEntry* input = &InputBackendTable()[*choice.chosen];
  if (choice.keysReachXOnly) {
    std::fprintf(stderr, "keyhammer: keys go through %s: they reach X11 programs only\n",
                 std::string(input->name).c_str());
  }
  // Before any thread: the guard is a fork of this process.
  std::optional<PosixKeyGuard> guard;
  HeldKeyRecord unguarded;
  if (input->releaser) guard.emplace(input->releaser);
  const std::unique_ptr<X11Session> xSession = X11Session::Open();
  if (!xSession) {
    std::fprintf(stderr, "keyhammer: cannot open the X display (is DISPLAY set?)\n");
    return 1;
  }
  fltk_x11::UseDisplay(xSession->display());
  FltkLoop loop;
  EventDispatch dispatch;
  X11Desktop x11(*xSession, guard ? guard->record() : unguarded, dispatch,
                 FltkMainWindow::IsOwnWindow);
  const std::unique_ptr<InputBackend> backend =
      input->make(x11, guard ? guard->record() : unguarded, compositor.get());
  if (!backend) {
    std::fprintf(stderr, "keyhammer: the input backend '%s' cannot serve here after all\n",
                 std::string(input->name).c_str());
    return kUsageExitCode;
  }
  FrontWindows frontWindows(x11, compositor.get());
  PosixFolderLock settingsLock;
  PosixFileOwner settingsOwner;
  PortableProfileFile profile(&settingsLock, &settingsOwner, request.userSettings);
  PosixTimerResolution timerResolution;
  // Every timer of the program on one deadline of the monotonic clock.
  FltkDeadlineTimer deadline(dispatch);
  SeededRandomSource random;
  // On a Wayland desktop, the check keys as the desktop's own shortcuts where its portal offers
  // them: XWayland sees keys only while an X program has the keyboard.
  // One connection to the user's session bus, for the portal and the icon.
  UserBusInLoop userBusInLoop(loop);
  DbusUserBus userBus(userBusInLoop.hooks());
  userBusInLoop.use(userBus);
  const std::unique_ptr<PortalGlobalShortcuts> portal =
      waylandSession
          ? PortalGlobalShortcuts::Open(
                userBus, [](std::uint16_t key) { return "Keyhammer: " + KeyCodeToName(key); })
          : nullptr;
  std::optional<KeysWithShortcuts> keysWithShortcuts;
  if (portal) keysWithShortcuts.emplace(x11.keyEvents, x11.keyboard, *portal);
  KeyEventSource& keyEvents =
      keysWithShortcuts ? static_cast<KeyEventSource&>(*keysWithShortcuts) : x11.keyEvents;
  KeyState& keyState =
      keysWithShortcuts ? static_cast<KeyState&>(*keysWithShortcuts) : x11.keyboard;
  Session session({{backend->keys(), keyState, x11.beeper, timerResolution, frontWindows.front(),
                    frontWindows.identities(), keyEvents, random, nullptr, portal.get()},
                   deadline,
                   profile,
                   settingsFile});
  if (choice.keysReachXOnly) session.setKeysReach(KeysReach::XProgramsOnly);
  // The notification icon: a StatusNotifierItem where a watcher takes it, else in an XEmbed
  // tray; each reaches its bus or display only once the icon is shown.
  X11XEmbedTrayIcon* xembedInLoop = nullptr;
  FltkLoop::Alarm xembedEventsSoon([&xembedInLoop] { xembedInLoop->takeEvents(); });
  X11XEmbedTrayIcon xembedTray(xSession->name().c_str(),
                               loop.readWatch([&xembedInLoop](int) { xembedInLoop->takeEvents(); }),
                               [&xembedEventsSoon] { xembedEventsSoon.setSoon(); });
  xembedInLoop = &xembedTray;
  DbusStatusNotifierItem tray(xembedTray, userBus);
  FltkMainWindow window(session, dispatch, tray, ApplicationTitle(argv[0]), xSession->dpi(),
                        xSession->doubleClickMs());
  const TrayClicks trayClicks = window.trayClicks();
  tray.setClicks(trayClicks);
  xembedTray.setClicks(trayClicks);
  if (x11.keyEvents.fd() >= 0) {
    loop.watch(x11.keyEvents.fd(), FltkLoop::Ready::ToRead, [&x11] { x11.keyEvents.takeEvents(); });
  }
  if (compositor) WatchCompositor(loop, *compositor, window);
  // The display is gone (the session ended, the server went away): the keys this program holds
  // stay down in the server, and a fresh connection releases them.
  bool windowShown = true;
  xSession->onLost([&] {
    x11.keyboard.releaseHeldKeysOnFreshConnection();
    if (windowShown) window.connectionLost();
  });
  PosixSignalPipe signals;
  if (signals.fd() >= 0) {
    loop.watch(signals.fd(), FltkLoop::Ready::ToRead,
               [&] { TakeSignal(signals, window, *xSession, x11.keyEvents); });
  }
  if (guard) WatchGuard(loop, *guard);
  // Requests of other processes of the same user, for the program with these settings. A
  // request that has not come whole by its deadline is dropped then, whether or not more bytes
  // come: the loop is reminded of the next deadline after every step.
  std::optional<PosixControlServer> control;
  std::function<void()> remindOfNextDeadline;
  FltkLoop::Alarm controlDeadline([&] {
    control->dropLate();
    remindOfNextDeadline();
  });
  remindOfNextDeadline = [&] {
    if (const auto seconds = control->secondsToNextDeadline()) {
      controlDeadline.setIn(*seconds + 0.001);
    } else {
      controlDeadline.cancel();
    }
  };
  if (const auto path = ControlSocketPath(settingsFile)) {
    control.emplace(
        *path, kRemoteMessageMax,
        [&](const std::string& message) { return session.answer(message, dispatch); },
        loop.readWatch([&](int fd) {
          control->readFrom(fd);
          remindOfNextDeadline();
        }));
    if (control->fd() >= 0) {
      loop.watch(control->fd(), FltkLoop::Ready::ToRead, [&] {
        control->acceptWaiting();
        remindOfNextDeadline();
      });
    }
  }

  window.show();
  const int result = Fl::run();
  // The window goes with this scope; a connection lost from here on has only keys to release.
  windowShown = false;
  return result;
}
