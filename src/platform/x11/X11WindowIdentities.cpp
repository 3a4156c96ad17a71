#include "platform/x11/X11WindowIdentities.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/ProgramName.h"
#include "platform/x11/X11IgnoredErrors.h"

namespace {

bool HasProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool read = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType,
                                       &type, &format, &count, &after, &data) == Success;
  if (data) XFree(data);
  return read && type != None;
}

// The client inside a top-level window: the window itself, or the first one below it (breadth
// first) that has WM_STATE, which a window manager puts on the windows it manages.
Window ClientOf(Display* display, Window top) {
  const Atom state = XInternAtom(display, "WM_STATE", False);
  std::vector<Window> level{top};
  while (!level.empty()) {
    std::vector<Window> next;
    for (Window window : level) {
      if (HasProperty(display, window, state)) return window;
      Window root = 0, parent = 0;
      Window* children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(display, window, &root, &parent, &children, &count)) continue;
      next.insert(next.end(), children, children + count);
      if (children) XFree(children);
    }
    level = std::move(next);
  }
  return top;
}

// The process that holds the window's connection, as the server knows it from the connection
// itself (the host's number, wherever the program runs); 0 where the server cannot say (no
// X-Resource 1.2, a connection from another machine).
unsigned long ServerKnownProcess(Display* display, Window window) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XResQueryExtension(display, &event, &error) || !XResQueryVersion(display, &major, &minor) ||
      (major == 1 && minor < 2) || major < 1) {
    return 0;
  }
  XResClientIdSpec client{window, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* values = nullptr;
  if (XResQueryClientIds(display, 1, &client, &count, &values) != Success) return 0;
  pid_t pid = -1;
  for (long i = 0; i < count; ++i) {
    if (XResGetClientIdType(&values[i]) == XRES_CLIENT_ID_PID) pid = XResGetClientPid(&values[i]);
  }
  XResClientIdsDestroy(count, values);
  return pid > 0 ? static_cast<unsigned long>(pid) : 0;
}

// _NET_WM_PID, where the window says it runs on this machine (a number is a process here only
// then); 0 where it does not say.
unsigned long ProcessItNames(Display* display, Window window) {
  XTextProperty machine{};
  bool here = false;
  if (XGetWMClientMachine(display, window, &machine) && machine.value) {
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    here = std::string(reinterpret_cast<const char*>(machine.value),
                       static_cast<std::size_t>(machine.nitems)) == host;
    XFree(machine.value);
  }
  if (!here) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long pid = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data) {
    if (type == XA_CARDINAL && format == 32 && count == 1) {
      pid = *reinterpret_cast<unsigned long*>(data);
    }
    XFree(data);
  }
  return pid;
}

// The window's process: the server's word where it has one, since a program in a sandbox (a
// PID namespace of its own) names itself by a number that is another process here.
unsigned long ProcessOf(Display* display, Window window) {
  if (const unsigned long known = ServerKnownProcess(display, window)) return known;
  return ProcessItNames(display, window);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ProgramOf(unsigned long pid) {
  if (pid == 0) return {};
  const std::string process = "/proc/" + std::to_string(pid);
  std::error_code ignored;
  const std::string link = std::filesystem::read_symlink(process + "/exe", ignored).string();
  const std::string commandLine = ReadWholeFile(process + "/cmdline");
  std::string comm = ReadWholeFile(process + "/comm");
  if (!comm.empty() && comm.back() == '\n') comm.pop_back();
  // The arguments are separated by nulls: the first ends at the first one.
  return LinuxProgramName(link, commandLine.substr(0, commandLine.find('\0')), comm);
}

// A text property in UTF-8, whatever its encoding (UTF8_STRING, STRING, COMPOUND_TEXT).
std::string TextProperty(Display* display, Window window, Atom property) {
  XTextProperty text{};
  if (!XGetTextProperty(display, window, &text, property) || !text.value) return {};
  std::string value;
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && list) {
    if (count > 0 && list[0]) value = list[0];
    XFreeStringList(list);
  }
  XFree(text.value);
  return value;
}

}  // namespace

WindowIdentity X11WindowIdentities::identify(FrontWindow::Id id) {
  const X11IgnoredErrors ignored(display_);
  const Window window = ClientOf(display_, static_cast<Window>(id));
  WindowIdentity identity;
  identity.program = ProgramOf(ProcessOf(display_, window));
  XClassHint hint{};
  if (XGetClassHint(display_, window, &hint)) {
    for (char* part : {hint.res_name, hint.res_class}) {
      if (part) {
        identity.classes.emplace_back(part);
        XFree(part);
      }
    }
  }
  identity.title = TextProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False));
  if (identity.title.empty()) identity.title = TextProperty(display_, window, XA_WM_NAME);
  return identity;
}
