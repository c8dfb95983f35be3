#include "interface/fullscreen_toggle.h"

#include <SDL.h>

#include <string>

#include "platform/diagnostics.h"

namespace veskarod {

void FullscreenToggle::toggle(SDL_Window& window) {
  const Uint32 flags = SDL_GetWindowFlags(&window);
  if ((flags & SDL_WINDOW_FULLSCREEN) != 0) {
    if (SDL_SetWindowFullscreen(&window, 0) != 0) {
      print_diagnostic(std::string("Cannot leave fullscreen: ") + SDL_GetError());
      return;
    }
    // A window manager gives the window its old size back by itself; where
    // there is none (a bare X server, SDL's dummy driver), nothing else would.
    if (windowed_size_) {
      SDL_SetWindowSize(&window, windowed_size_->first, windowed_size_->second);
    }
    return;
  }
  windowed_size_.reset();
  if ((flags & SDL_WINDOW_MAXIMIZED) == 0) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(&window, &width, &height);
    windowed_size_.emplace(width, height);
  }
  if (SDL_SetWindowFullscreen(&window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    print_diagnostic(std::string("Cannot go fullscreen: ") + SDL_GetError());
  }
}

}  // namespace veskarod
