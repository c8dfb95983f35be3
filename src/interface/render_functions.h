#pragma once

#include <string>

#include "world/colours.h"

struct TCOD_Console;

namespace veskarod {

class Engine;
class GameMap;

// The two backgrounds of render_bar.
inline constexpr Colour BAR_EMPTY{64, 16, 16};
inline constexpr Colour BAR_FILLED{0, 96, 32};

// One-line read-outs, each written left-aligned at the cell it is given.

// The names of everything standing on the map cell (x, y), the map's own
// entities and the rooms', joined by ", "; empty off the map.
std::string get_names_at_location(int x, int y, const GameMap& game_map);

// The names at the map position under the pointer, in white.
void render_names_at_mouse_location(TCOD_Console& console, int x, int y, const Engine& engine);
// "X:{x} Y:{y}" of the map position under the pointer, in the cells' colours.
void render_map_mouse_location(TCOD_Console& console, int x, int y, const Engine& engine);
// The name of the last of the map's rooms that holds the map position under
// the pointer, in white; nothing when no room does.
void render_rooms_at_mouse_location(TCOD_Console& console, int x, int y, const Engine& engine);
// "FPS:{fps}" in white: a whole number, or two decimals below one frame a
// second.
std::string fps_text(double fps);
void render_fps_counter(TCOD_Console& console, int x, int y, double fps);

// A framed one-line message in the middle of the console.
void render_message_box(TCOD_Console& console, const std::string& message);

// A labelled bar on row 45: 20 cells of the empty colour, the filled share of
// `total_width` over them. `maximum_value` must not be 0.
void render_bar(TCOD_Console& console, int current_value, int maximum_value, int total_width);

}  // namespace veskarod
