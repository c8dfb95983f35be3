#pragma once

#include <SDL.h>

namespace veskarod::sdl_events {

// A key press of `symbol` with the modifiers `mod` held.
inline SDL_Event key(SDL_Keycode symbol, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = symbol;
  event.key.keysym.mod = mod;
  return event;
}

// The pointer moved onto console cell (x, y), as the context's conversion
// leaves a motion event.
inline SDL_Event motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// The left button pressed or released (`type`) on console cell (x, y).
inline SDL_Event button(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.x = x;
  event.button.y = y;
  event.button.button = SDL_BUTTON_LEFT;
  return event;
}

}  // namespace veskarod::sdl_events
