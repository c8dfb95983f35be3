#pragma once

#include <optional>
#include <utility>

// Declared, not included: the engine holds a toggle, and SDL stays out of
// everything that includes the engine.
struct SDL_Window;

namespace veskarod {

// Who makes a window fullscreen: the window manager, asked to by SDL, or, on
// an X server with no window manager, where such a request goes unheard, the
// game itself, by moving and sizing the window over its display.
enum class FullscreenBy { window_manager, game };

// How a fullscreen request for the window is carried out: by the game on an
// X server where no window manager runs, else by the window manager (on any
// other window system, whose compositor does it, and when it cannot be told).
FullscreenBy fullscreen_by(SDL_Window& window);

// Switches a window between fullscreen and the size it had before.
class FullscreenToggle {
 public:
  // Goes fullscreen, or back to the windowed size, in the way the window's
  // display allows (fullscreen_by). A window system that refuses leaves the
  // window as it was and prints one line.
  void toggle(SDL_Window& window);

  // The same, with the way given.
  void toggle(SDL_Window& window, FullscreenBy by);

 private:
  // The window's size when it went fullscreen; empty when it was maximised,
  // which the window system restores by itself.
  std::optional<std::pair<int, int>> windowed_size_;

  // The window's place and size before the game itself laid it over its
  // display; empty when it does not cover the display that way.
  struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  std::optional<Placement> covering_from_;
};

}  // namespace veskarod
