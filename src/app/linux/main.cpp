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
#include "ui/fltk/FltkMainWindow.h"
#include "ui/fltk/FltkX11.h"

namespace {

// What a signal read from the event loop acts on.
struct SignalTargets {
  PosixSignalPipe& signals;
  FltkMainWindow& window;
  X11Session& session;
  X11KeyEvents& keyEvents;
};

// SIGINT, SIGTERM and SIGHUP take the close path from the event loop, with nobody there to
// click an error box away. SIGTSTP stops the program once nothing is held, and the run goes on
// when it is continued.
void OnSignalPipe(int, void* data) {
  auto* targets = static_cast<SignalTargets*>(data);
  const int signal = targets->signals.take();
  if (signal == 0) return;
  if (signal != SIGTSTP) {
    targets->window.closeUnattended();
    return;
  }
  targets->window.suspend();
  // The server has taken the key-ups before the program stops.
  targets->session.sync();
  raise(SIGSTOP);
  // A check-key press made while the program was stopped (typing `fg` and Enter) is not one it
  // saw: it would start a run the moment the program goes on.
  targets->keyEvents.dropWaitingEvents();
}

void OnKeyEvents(int, void* keyEvents) {
  static_cast<X11KeyEvents*>(keyEvents)->takeEvents();
}

void OnCompositorEvents(int, void* connection) {
  static_cast<WaylandConnection*>(connection)->takeEvents();
}

void OnCompositorWritable(int, void* connection) {
  static_cast<WaylandConnection*>(connection)->onWritable();
}

// The compositor's connection in the loop: read when it has something, written when it can
// take what waits. The compositor gone, the program closes as a signal closes it.
void WatchCompositor(WaylandConnection& connection, FltkMainWindow& window) {
  const int fd = connection.fd();
  Fl::add_fd(fd, FL_READ, OnCompositorEvents, &connection);
  connection.watchWrites([fd, &connection](bool watched) {
    if (watched) {
      Fl::add_fd(fd, FL_WRITE, OnCompositorWritable, &connection);
    } else {
      Fl::remove_fd(fd, FL_WRITE);
    }
  });
  connection.onLost([fd, &window] {
    Fl::remove_fd(fd);
    std::fputs("keyhammer: the connection to the Wayland compositor was lost\n", stderr);
    window.closeUnattended();
  });
}

// The guard has ended while the program runs: a new one takes its place, watched in turn.
void OnGuardEnded(int fd, void* data);

void RestartGuard(void* data) {
  auto* guard = static_cast<PosixKeyGuard*>(data);
  guard->restartAfterItEnded();
  if (guard->endedFd() >= 0) Fl::add_fd(guard->endedFd(), FL_READ, OnGuardEnded, guard);
}

// The new guard is watched from the next turn of the loop: FLTK goes on over its descriptors
// after this callback, and one added meanwhile would be taken as ready with the readiness of
// the entry whose place it took.
void OnGuardEnded(int fd, void* data) {
  Fl::remove_fd(fd);
  Fl::add_timeout(0.0, RestartGuard, data);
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

void OnControlLate(void* server);

// A request that has not come whole by its deadline is dropped then, whether or not more bytes
// come: the loop is reminded of the next deadline after every step.
void RemindOfNextDeadline(PosixControlServer* server) {
  Fl::remove_timeout(OnControlLate, server);
  if (const auto seconds = server->secondsToNextDeadline()) {
    Fl::add_timeout(*seconds + 0.001, OnControlLate, server);
  }
}

void OnControlLate(void* server) {
  static_cast<PosixControlServer*>(server)->dropLate();
  RemindOfNextDeadline(static_cast<PosixControlServer*>(server));
}

void OnControlConnection(FL_SOCKET, void* server) {
  static_cast<PosixControlServer*>(server)->acceptWaiting();
  RemindOfNextDeadline(static_cast<PosixControlServer*>(server));
}

void OnControlBytes(FL_SOCKET fd, void* server) {
  static_cast<PosixControlServer*>(server)->readFrom(fd);
  RemindOfNextDeadline(static_cast<PosixControlServer*>(server));
}

void OnTrayBus(FL_SOCKET, void* item) {
  static_cast<DbusStatusNotifierItem*>(item)->process();
}

void OnPortalBus(FL_SOCKET, void* portal) {
  static_cast<PortalGlobalShortcuts*>(portal)->process();
}

void TakeTrayDisplayEvents(void* icon) {
  static_cast<X11XEmbedTrayIcon*>(icon)->takeEvents();
}

void OnTrayDisplay(FL_SOCKET, void* icon) {
  TakeTrayDisplayEvents(icon);
}

// A connection a tray icon opens when it is first shown, watched from the loop's next turn (as
// the guard's, for the same reason).
struct FdWatch {
  Fl_FD_Handler handler;
  void* target = nullptr;
  int fd = -1;
};

void AddWatchedFd(void* data) {
  const auto* watch = static_cast<FdWatch*>(data);
  Fl::add_fd(watch->fd, FL_READ, watch->handler, watch->target);
}

// A connection that ends while the program runs (a session bus that went) leaves the loop at
// once: its descriptor is closed, and every wait would fail on it.
std::function<void(int, bool)> WatchLater(FdWatch& watch) {
  return [&watch](int fd, bool watched) {
    if (watched) {
      watch.fd = fd;
      Fl::add_timeout(0.0, AddWatchedFd, &watch);
      return;
    }
    Fl::remove_timeout(AddWatchedFd, &watch);
    Fl::remove_fd(fd);
  };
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
  FdWatch portalWatch{OnPortalBus};
  const std::unique_ptr<PortalGlobalShortcuts> portal =
      waylandSession ? PortalGlobalShortcuts::Open(
                           WatchLater(portalWatch),
                           [](std::uint16_t key) { return "Keyhammer: " + KeyCodeToName(key); })
                     : nullptr;
  portalWatch.target = portal.get();
  std::optional<KeysWithShortcuts> keysWithShortcuts;
  if (portal) keysWithShortcuts.emplace(x11.keyEvents, x11.keyboard, *portal);
  KeyEventSource& keyEvents =
      keysWithShortcuts ? static_cast<KeyEventSource&>(*keysWithShortcuts) : x11.keyEvents;
  KeyState& keyState =
      keysWithShortcuts ? static_cast<KeyState&>(*keysWithShortcuts) : x11.keyboard;
  Session session({backend->keys(), keyState, x11.beeper, timerResolution, frontWindows.front(),
                   frontWindows.identities(), keyEvents, random, deadline, profile, settingsFile,
                   nullptr, portal.get()});
  if (choice.keysReachXOnly) session.setKeysReach(KeysReach::XProgramsOnly);
  // The notification icon: a StatusNotifierItem where a watcher takes it, else in an XEmbed
  // tray; each reaches its bus or display only once the icon is shown.
  FdWatch trayDisplayWatch{OnTrayDisplay};
  FdWatch trayBusWatch{OnTrayBus};
  X11XEmbedTrayIcon xembedTray(
      xSession->name().c_str(), WatchLater(trayDisplayWatch),
      [&xembedTray] { Fl::add_timeout(0.0, TakeTrayDisplayEvents, &xembedTray); });
  DbusStatusNotifierItem tray(xembedTray, WatchLater(trayBusWatch));
  trayDisplayWatch.target = &xembedTray;
  trayBusWatch.target = &tray;
  FltkMainWindow window(session, dispatch, tray, ApplicationTitle(argv[0]), xSession->dpi(),
                        xSession->doubleClickMs());
  const TrayClicks trayClicks = window.trayClicks();
  tray.setClicks(trayClicks);
  xembedTray.setClicks(trayClicks);
  if (x11.keyEvents.fd() >= 0) {
    Fl::add_fd(x11.keyEvents.fd(), FL_READ, OnKeyEvents, &x11.keyEvents);
  }
  if (compositor) WatchCompositor(*compositor, window);
  // The display is gone (the session ended, the server went away): the keys this program holds
  // stay down in the server, and a fresh connection releases them.
  bool windowShown = true;
  xSession->onLost([&] {
    x11.keyboard.releaseHeldKeysOnFreshConnection();
    if (windowShown) window.connectionLost();
  });
  PosixSignalPipe signals;
  SignalTargets signalTargets{signals, window, *xSession, x11.keyEvents};
  if (signals.fd() >= 0) Fl::add_fd(signals.fd(), FL_READ, OnSignalPipe, &signalTargets);
  if (guard && guard->endedFd() >= 0) {
    Fl::add_fd(guard->endedFd(), FL_READ, OnGuardEnded, &*guard);
  }
  // Requests of other processes of the same user, for the program with these settings.
  std::optional<PosixControlServer> control;
  if (const auto path = ControlSocketPath(settingsFile)) {
    control.emplace(
        *path, kRemoteMessageMax,
        [&](const std::string& message) { return session.answer(message, dispatch); },
        // Connections are read without waiting: one watched from inside a callback of the
        // loop, and called on another's readiness, finds nothing and is called again.
        [&control](int fd, bool watched) {
          if (watched) {
            Fl::add_fd(fd, FL_READ, OnControlBytes, &*control);
          } else {
            Fl::remove_fd(fd);
          }
        });
    if (control->fd() >= 0) Fl::add_fd(control->fd(), FL_READ, OnControlConnection, &*control);
  }

  window.show();
  const int result = Fl::run();
  // The window goes with this scope; a connection lost from here on has only keys to release.
  windowShown = false;
  return result;
}
