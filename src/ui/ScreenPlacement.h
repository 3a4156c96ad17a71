#pragma once

#include <vector>

// A rectangle on the desktop, in screen pixels; right and bottom are exclusive.
struct ScreenRect {
  int left;
  int top;
  int right;
  int bottom;
  bool operator==(const ScreenRect&) const = default;
};

// The window's outer size, and the height of the strip at its top that the user grabs to
// move it (the title bar).
struct WindowFrame {
  int width;
  int height;
  int titleBarHeight;
};

struct ScreenPosition {
  int left;
  int top;
  bool operator==(const ScreenPosition&) const = default;
};

// Where a window stored at `stored` opens. Where any part of it would be on a work area, it
// opens exactly there, negative positions on a screen left of or above the primary included.
// Off every work area (a monitor since unplugged, a screen that is off), it opens at the
// nearest place where its title bar is wholly on one. With no work area known, as stored.
ScreenPosition KeepReachable(ScreenPosition stored, WindowFrame frame,
                             const std::vector<ScreenRect>& workAreas);

// Where a dialog of this size opens over its owner, the window the user is looking at: centred
// on it, and wholly on the owner's work area; a dialog larger than the area keeps its left and
// top edges on it.
ScreenPosition CenteredOver(const ScreenRect& owner, int width, int height,
                            const ScreenRect& workArea);
