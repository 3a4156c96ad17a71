#include "platform/libei/LibeiHolder.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <utility>

#include "guard/KeyGuard.h"

namespace {

// One event, as the program sends it to the holder.
struct Message {
  std::uint16_t code;
  std::uint8_t button;
  std::uint8_t up;
};

// The holder's side: the server's seats and devices as they come and go, and what it pressed.
class Holder {
 public:
  Holder(const LibeiLibrary& ei, int program) : ei_(ei), program_(program) {}

  // Until the program has gone or the server has: whether it had to let go of anything, as a
  // guard tells it.
  GuardOutcome run() {
    context_ = ei_.new_sender(nullptr);
    if (!context_) return GuardOutcome::SystemUnreachable;
    ei_.configure_name(context_, "Keyhammer");
    if (ei_.setup_backend_socket(context_, nullptr) != 0) {
      ei_.unref(context_);
      return GuardOutcome::SystemUnreachable;
    }
    bool programThere = true, serverThere = true;
    while (programThere && serverThere) {
      pollfd ready[] = {{program_, POLLIN, 0}, {ei_.get_fd(context_), POLLIN, 0}};
      if (poll(ready, 2, -1) < 0) continue;
      if (ready[1].revents) serverThere = takeServerEvents();
      if (ready[0].revents) programThere = takeProgramEvents();
    }
    // A server that went removed its devices first, and with them what they held.
    const GuardOutcome outcome = held_.empty() ? GuardOutcome::NothingHeld : GuardOutcome::Released;
    letGoOfEverything();
    dropDevices();
    ei_.unref(context_);
    return outcome;
  }

 private:
  using Held = std::pair<bool, std::uint16_t>;  // a button?, its code

  bool takeProgramEvents() {
    Message message;
    const ssize_t length = recv(program_, &message, sizeof message, MSG_DONTWAIT);
    if (length == 0 || (length < 0 && errno != EAGAIN && errno != EINTR)) return false;
    if (length == sizeof message) emit({message.button != 0, message.code}, message.up == 0);
    return true;
  }

  void emit(const Held& event, bool press) {
    ei_device* device = event.first ? buttons_ : keyboard_;
    const bool resumed = event.first ? buttonsResumed_ : keyboardResumed_;
    if (!device || !resumed) return;
    if (event.first) {
      ei_.device_button_button(device, event.second, press);
    } else {
      ei_.device_keyboard_key(device, event.second, press);
    }
    ei_.device_frame(device, ei_.now(context_));
    if (press) {
      held_.insert(event);
    } else {
      held_.erase(event);
    }
  }

  void letGoOfEverything() {
    for (const Held& event : std::set<Held>(held_)) emit(event, false);
    ei_.dispatch(context_);
  }

  // False once the server has gone.
  bool takeServerEvents() {
    ei_.dispatch(context_);
    bool there = true;
    while (ei_event* event = ei_.get_event(context_)) {
      ei_device* device = ei_.event_get_device(event);
      switch (ei_.event_get_type(event)) {
        case EI_EVENT_DISCONNECT:
          there = false;
          break;
        case EI_EVENT_SEAT_ADDED:
          ei_.seat_bind_capabilities(ei_.event_get_seat(event), EI_DEVICE_CAP_KEYBOARD,
                                     EI_DEVICE_CAP_BUTTON, nullptr);
          break;
        case EI_EVENT_DEVICE_ADDED:
          if (!keyboard_ && ei_.device_has_capability(device, EI_DEVICE_CAP_KEYBOARD)) {
            keyboard_ = ei_.device_ref(device);
          }
          if (!buttons_ && ei_.device_has_capability(device, EI_DEVICE_CAP_BUTTON)) {
            buttons_ = ei_.device_ref(device);
          }
          break;
        case EI_EVENT_DEVICE_RESUMED:
          ei_.device_start_emulating(device, ++sequence_);
          setResumed(device, true);
          break;
        case EI_EVENT_DEVICE_PAUSED:
          setResumed(device, false);
          break;
        case EI_EVENT_DEVICE_REMOVED:
          forget(device);
          break;
        default:
          break;
      }
      ei_.event_unref(event);
    }
    return there;
  }

  void setResumed(ei_device* device, bool resumed) {
    if (device == keyboard_) keyboardResumed_ = resumed;
    if (device == buttons_) buttonsResumed_ = resumed;
  }

  // What a device pressed is gone with it; one that comes in its place waits to be resumed.
  void forget(ei_device* device) {
    setResumed(device, false);
    for (auto* held : {&keyboard_, &buttons_}) {
      if (*held != device) continue;
      std::erase_if(held_, [&](const Held& event) { return event.first == (held == &buttons_); });
      ei_.device_unref(device);
      *held = nullptr;
    }
  }

  // Each role took a reference of its own, whether or not one device plays both.
  void dropDevices() {
    for (ei_device* device : {keyboard_, buttons_}) {
      if (device) ei_.device_unref(device);
    }
    keyboard_ = buttons_ = nullptr;
  }

  const LibeiLibrary& ei_;
  int program_;
  ei* context_ = nullptr;
  ei_device* keyboard_ = nullptr;
  ei_device* buttons_ = nullptr;
  bool keyboardResumed_ = false;
  bool buttonsResumed_ = false;
  std::uint32_t sequence_ = 0;
  std::set<Held> held_;
};

}  // namespace

std::unique_ptr<LibeiHolder> LibeiHolder::Start(const LibeiLibrary& ei) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
  const pid_t holder = fork();
  if (holder < 0) {
    close(ends[0]);
    close(ends[1]);
    return nullptr;
  }
  if (holder == 0) {
    // Only the program's going ends it: not a terminal's signals to the program's group.
    setpgid(0, 0);
    signal(SIGINT, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    signal(SIGTERM, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
    // Nothing else of the program's is kept open by the holder (the X display, the compositor).
    dup2(ends[1], 3);
    close_range(4, ~0U, 0);
    _exit(static_cast<int>(Holder(ei, 3).run()));
  }
  close(ends[1]);
  return std::unique_ptr<LibeiHolder>(new LibeiHolder(holder, ends[0]));
}

LibeiHolder::~LibeiHolder() {
  close(socket_);
  waitpid(holder_, nullptr, 0);
}

void LibeiHolder::send(std::uint16_t code, bool button, bool up) {
  const Message message{code, static_cast<std::uint8_t>(button), static_cast<std::uint8_t>(up)};
  ::send(socket_, &message, sizeof message, MSG_NOSIGNAL | MSG_DONTWAIT);
}
