#include "interface/game_window.h"

#include <libtcod/context.h>
#include <libtcod/version.h>

namespace veskarod {

TCOD_ViewportOptions console_viewport() {
  TCOD_ViewportOptions options{};
  options.tcod_version = TCOD_COMPILEDVERSION;
  options.keep_aspect = true;
  options.integer_scaling = true;
  options.clear_color = TCOD_ColorRGBA{0, 0, 0, 255};
  options.align_x = 0.5f;
  options.align_y = 0.5f;
  return options;
}

void convert_to_console_cells(TCOD_Context& context, SDL_Event& event) {
  int* x = nullptr;
  int* y = nullptr;
  if (event.type == SDL_MOUSEMOTION) {
    x = &event.motion.x;
    y = &event.motion.y;
  } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    x = &event.button.x;
    y = &event.button.y;
  }
  if (x != nullptr) {
    // libtcod keeps the scale and offset of the last present and rounds
    // down, so a pixel just left of the console gives column -1, not 0.
    TCOD_context_screen_pixel_to_tile_i(&context, x, y);
  }
}

void wait_while_hidden(TCOD_Context& context) {
  SDL_Window* window = TCOD_context_get_sdl_window(&context);
  constexpr Uint32 hidden = SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;
  // The timeout only bounds how long a change of the flags that came with no
  // event goes unseen.
  constexpr int LOOK_AGAIN_MS = 250;
  while (window != nullptr && (SDL_GetWindowFlags(window) & hidden) != 0) {
    if (SDL_WaitEventTimeout(nullptr, LOOK_AGAIN_MS) == 1) {
      return;
    }
  }
}

void set_minimum_window_size(TCOD_Context& context, int width, int height) {
  if (SDL_Window* window = TCOD_context_get_sdl_window(&context)) {
    SDL_SetWindowMinimumSize(window, width, height);
  }
}

bool is_fullscreen_key(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && event.key.keysym.sym == fullscreen_key;
}

}  // namespace veskarod
