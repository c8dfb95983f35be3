#pragma once

#include <optional>
#include <utility>

// Declared, not included: the engine holds a toggle, and SDL stays out of
// everything that includes the engine.
struct SDL_Window;

namespace veskarod {

// Switches a window between desktop fullscreen and the size it had before.
class FullscreenToggle {
 public:
  // Goes fullscreen, or back to the windowed size. A window system that
  // refuses leaves the window as it was and prints one line.
  void toggle(SDL_Window& window);

 private:
  // The window's size when it went fullscreen; empty when it was maximised,
  // which the window system restores by itself.
  std::optional<std::pair<int, int>> windowed_size_;
};

}  // namespace veskarod
