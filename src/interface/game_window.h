#pragma once

#include <SDL.h>
#include <libtcod/context_viewport.h>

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

// Keeps the window from being made smaller than width x height pixels, the
// console's size at one pixel a pixel, below which glyphs would lose rows and
// columns of their pixels. Window managers honour it.
void set_minimum_window_size(TCOD_Context& context, int width, int height);

// While the window is minimised or hidden, there is nothing to show: waits
// for the window's events instead of drawing, and returns once one is
// waiting (being shown again is one) or the window is no longer hidden.
// Returns at once for a window on show.
void wait_while_hidden(TCOD_Context& context);

// True for a press of the fullscreen key, whatever modifiers are held, and
// for the repeated presses of the key held down.
bool is_fullscreen_key(const SDL_Event& event);

}  // namespace veskarod
