// A game's input loop at 60 frames a second, as many games have it: once a frame it pumps its
// window's events and reads the keyboard's state (SDL_GetKeyboardState), and it counts a press
// of A where a frame reads A down and the frame before read it up. A press that begins and
// ends between two frames is never read down.
// Usage: frame_game SECONDS — prints "ready" once its window has the keyboard, then, SECONDS
// later, how many presses it saw.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr long kFrameNs = 1'000'000'000L / 60;

void AddNanoseconds(timespec& time, long ns) {
  time.tv_nsec += ns;
  while (time.tv_nsec >= 1'000'000'000L) {
    time.tv_nsec -= 1'000'000'000L;
    ++time.tv_sec;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frame_game SECONDS\n");
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("frame game", 600, 400, 200, 100, SDL_WINDOW_SHOWN);
  if (!window) return 1;
  // Where no window manager gives the keyboard, the game takes it.
  for (int tries = 0; tries < 200 && SDL_GetKeyboardFocus() != window; ++tries) {
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  if (SDL_GetKeyboardFocus() != window) return 1;
  std::puts("ready");
  std::fflush(stdout);

  const long frames = static_cast<long>(seconds * 60);
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  bool wasDown = false;
  long presses = 0;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (long frame = 0; frame < frames; ++frame) {
    SDL_PumpEvents();
    const bool down = keys[SDL_SCANCODE_A] != 0;
    if (down && !wasDown) ++presses;
    wasDown = down;
    AddNanoseconds(next, kFrameNs);
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
  std::printf("%ld\n", presses);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
