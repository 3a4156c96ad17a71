/*
 * Opens the display, replaces Xlib's process-wide error handlers and reads desktop settings over
 * the connection. A protocol error is printed and dropped; a lost connection runs the stored
 * callback, then exits with status 1.
 */
#include "platform/x11/X11Session.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "desktop/DoubleClick.h"
#include "desktop/DpiScale.h"
#include "platform/x11/X11SettingsReader.h"

namespace {

std::function<void()> g_lost;

int OnLostConnection(Display*) {
  if (g_lost) g_lost();
  // Skips static destructors and exit handlers, which could still use the dead connection.
  _exit(1);
}

int OnXError(Display* display, XErrorEvent* error) {
  char text[160] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "keyhammer: X error passed over: %s (request %d, resource 0x%lx)\n", text,
               error->request_code, error->resourceid);
  return 0;
}

}  // namespace

std::unique_ptr<X11Session> X11Session::Open() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnLostConnection);
  return std::unique_ptr<X11Session>(new X11Session(display));
}

X11Session::~X11Session() {
  // The handler stays installed, so a later loss exits without calling into objects that may be
  // gone.
  g_lost = nullptr;
}

std::string X11Session::name() const {
  return DisplayString(display_);
}

int X11Session::dpi() const {
  // Xlib owns this string, read when the connection opened: later changes do not show.
  const char* resources = XResourceManagerString(display_);
  return XftDpi(resources ? resources : "").value_or(kDesignDpi);
}

unsigned long X11Session::doubleClickMs() const {
  return DoubleClickTime(ReadXSettingsInteger(display_, "Net/DoubleClickTime"));
}

void X11Session::sync() const {
  XSync(display_, False);
}

void X11Session::onLost(std::function<void()> lost) {
  g_lost = std::move(lost);
}
