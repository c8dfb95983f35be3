#pragma once

#include <SDL.h>
#include <libtcod/context_viewport.h>

#include <optional>
#include <utility>

struct TCOD_Context;

namespace veskarod {

// The game window opens at the console's own size and may then be resized
// and maximised.
inline constexpr Uint32 game_window_flags = SDL_WINDOW_RESIZABLE;

// The key that switches the window to desktop fullscreen and back, in every
// input mode.
inline constexpr SDL_Keycode fullscreen_key = SDLK_F11;

// How each frame lays the console into a window of any size: cells stay
// square, grow by whole multiples of the glyph size wherever the window has
// room for that, and the console sits centred on black.
TCOD_ViewportOptions console_viewport();

// Replaces a pointer event's window pixels with the console cell under them,
// as the last presented frame laid the console out; a pixel on the black
// border gives a cell outside the console. Other events are left as they are.
void convert_to_console_cells(TCOD_Context& context, SDL_Event& event);

// True for a press of the fullscreen key, whatever modifiers are held.
bool is_fullscreen_key(const SDL_Event& event);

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
