// The toolkit alone: a window and an 80 ms timeout that does nothing. Its CPU use is what
// FLTK's event loop costs at the default scan interval, before any work of Keyhammer's own.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace {
void Tick(void*) {
  Fl::repeat_timeout(0.08, Tick);
}
}  // namespace

int main() {
  Fl_Window window(100, 100, "idle");
  window.show();
  Fl::add_timeout(0.08, Tick);
  return Fl::run();
}
