#pragma once

#include <SDL.h>

#include "world/utility.h"

// The one maker of the window events that tests and benchmarks play to the
// input modes and the frame loop. Positions are console cells where a mode
// gets the event, or window pixels where the frame loop converts them.
namespace veskarod::sdl_events {

// A key press of `symbol` with the modifiers `mod` held.
inline SDL_Event key(SDL_Keycode symbol, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = symbol;
  event.key.keysym.mod = mod;
  return event;
}

// The pointer moved onto (x, y).
inline SDL_Event motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

inline SDL_Event motion(Point at) { return motion(at.x, at.y); }

// The left button pressed or released (`type`) at (x, y).
inline SDL_Event button(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.x = x;
  event.button.y = y;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}
inline SDL_Event button(Uint32 type, Point at) { return button(type, at.x, at.y); }

}  // namespace veskarod::sdl_events
