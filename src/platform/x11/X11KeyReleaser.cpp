/*
 * Sends key-ups and button-ups as XTest events on a connection that the releaser owns until it is
 * destroyed. Releases may wait in Xlib's buffer until the destructor's round trip, so the releaser
 * must be destroyed before the process exits.
 */
#include "platform/x11/X11KeyReleaser.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

class XTestReleaser : public KeyReleaser {
 public:
  explicit XTestReleaser(Display* display) : display_(display) {}
  ~XTestReleaser() override {
    // A round trip: the server has taken every key-up before the guard is gone.
    XSync(display_, False);
    XCloseDisplay(display_);
  }
  XTestReleaser(const XTestReleaser&) = delete;
  XTestReleaser& operator=(const XTestReleaser&) = delete;

  // `key` is an X keycode, passed on unchanged.
  void release(std::uint8_t key) override { XTestFakeKeyEvent(display_, key, False, CurrentTime); }
  void releaseButton(std::uint8_t button) override {
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
  }

 private:
  Display* display_;
};

}  // namespace

std::unique_ptr<KeyReleaser> OpenX11KeyReleaser() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  return std::make_unique<XTestReleaser>(display);
}
