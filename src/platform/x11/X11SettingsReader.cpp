/*
 * Finds the settings manager as the owner of a per-screen selection, reads its settings property
 * and hands the bytes to the parser.
 */
#include "platform/x11/X11SettingsReader.h"

#include <X11/Xatom.h>

#include <string>

#include "desktop/XSettingsData.h"

std::optional<std::int32_t> ReadXSettingsInteger(Display* display, const char* name) {
  // Screen 0 gives "_XSETTINGS_S0".
  const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
  const Window manager =
      XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False));
  if (manager == None) return std::nullopt;
  const Atom property = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
  Atom type = None;
  int format = 0;
  unsigned long length = 0, remaining = 0;
  unsigned char* data = nullptr;
  // The limit counts 32-bit units: 65536 of them allow 262144 bytes.
  if (XGetWindowProperty(display, manager, property, 0, 65536, False, property, &type, &format,
                         &length, &remaining, &data) != Success ||
      !data) {
    return std::nullopt;
  }
  std::optional<std::int32_t> value;
  // With format 8, `length` counts bytes, so it can serve as the view's size.
  if (type == property && format == 8) {
    value = XSettingsInteger(std::string_view(reinterpret_cast<const char*>(data), length), name);
  }
  XFree(data);
  return value;
}
