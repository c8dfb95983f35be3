/*
 * Writes the status read-outs, the framed message box and the health bar onto the console. The
 * read-outs about the pointer take its place from engine.map_mouse_location, which must be current
 * before they are drawn. The message box is built in a window of its own and then copied over the
 * console, while the rest is drawn on it directly.
 */
#include "interface/render_functions.h"

#include <libtcod/console.h>
#include <libtcod/console_drawing.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "interface/window_drawing.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/game_map.h"
#include "world/rooms.h"

namespace veskarod {

namespace {
constexpr int BAR_ROW = 45;
constexpr int BAR_CELLS = 20;
constexpr int BAR_GLYPH = 1;

// The null foreground leaves the cells' foreground colours as they were; the glyph and background
// are replaced.
void fill_bar_cells(TCOD_Console& console, int width, const Colour& background) {
  const TCOD_ColorRGB bg{static_cast<std::uint8_t>(background.r),
                         static_cast<std::uint8_t>(background.g),
                         static_cast<std::uint8_t>(background.b)};
  TCOD_console_draw_rect_rgb(&console, 0, BAR_ROW, width, 1, BAR_GLYPH, nullptr, &bg,
                             TCOD_BKGND_SET);
}
}  // namespace

std::string get_names_at_location(int x, int y, const GameMap& game_map) {
  // The pointer may be off the map, so the bounds are checked before the map is asked.
  if (!game_map.in_bounds(x, y)) {
    return "";
  }
  std::string names;
  for (const Entity* entity : game_map.get_entities_at_location(x, y)) {
    if (!names.empty()) {
      names += ", ";
    }
    names += entity->name;
  }
  return names;
}

void render_names_at_mouse_location(TCOD_Console& console, int x, int y, const Engine& engine) {
  const Point at = engine.map_mouse_location;
  window_drawing::print_left(console, x, y, get_names_at_location(at.x, at.y, *engine.game_map),
                             WHITE);
}

void render_map_mouse_location(TCOD_Console& console, int x, int y, const Engine& engine) {
  const Point at = engine.map_mouse_location;
  window_drawing::print_left(
      console, x, y, "X:" + std::to_string(at.x) + " Y:" + std::to_string(at.y), std::nullopt);
}

void render_rooms_at_mouse_location(TCOD_Console& console, int x, int y, const Engine& engine) {
  const Room* room = engine.game_map->room_at(engine.map_mouse_location);
  window_drawing::print_left(console, x, y, room != nullptr ? room->name() : "", WHITE);
}

std::string fps_text(double fps) {
  // Below one frame a second, whole numbers would show 0 or 1 for any rate.
  if (fps > 0.0 && fps < 0.995) {
    // The limit of 0.995 keeps two decimals from rounding up to "1.00": 0.994 shows as 0.99, while
    // 0.996 takes the whole-number path and shows as 1.
    char text[16];
    std::snprintf(text, sizeof text, "FPS:%.2f", fps);
    return text;
  }
  return "FPS:" + std::to_string(std::lround(fps));
}

void render_fps_counter(TCOD_Console& console, int x, int y, double fps) {
  window_drawing::print_left(console, x, y, fps_text(fps), WHITE);
}

void render_message_box(TCOD_Console& console, const std::string& message) {
  // The two extra columns are for the frame: a message of 10 characters gets a window 12 wide,
  // which starts at column 40 - 6 = 34 on a console of 80.
  const int width = window_drawing::character_count(message) + 2;
  constexpr int height = 3;
  const tcod::ConsolePtr window = window_drawing::framed_window(width, height);
  window_drawing::print_centred(*window, 1, message, WHITE);
  window_drawing::blit_whole(*window, console, console.w / 2 - width / 2, console.h / 2 - 1);
}

void render_bar(TCOD_Console& console, int current_value, int maximum_value, int total_width) {
  // Checked before the division, whose result for a zero maximum could not be converted to int.
  if (maximum_value == 0) {
    throw std::invalid_argument("a bar needs a maximum other than 0");
  }
  // Divided as doubles, since integer division would give 0 for any value below the maximum. The
  // result is cut down to whole cells: 15 of 30 over a width of 20 fills 10, and 1 of 30 fills
  // none.
  const int filled = static_cast<int>(static_cast<double>(current_value) /
                                      static_cast<double>(maximum_value) * total_width);
  // The empty colour covers the whole bar first, so cells filled by an earlier, higher value do
  // not remain.
  fill_bar_cells(console, BAR_CELLS, BAR_EMPTY);
  if (filled > 0) {
    fill_bar_cells(console, filled, BAR_FILLED);
  }
  window_drawing::print_left(
      console, 1, BAR_ROW,
      "HP: " + std::to_string(current_value) + "/" + std::to_string(maximum_value), WHITE);
}

}  // namespace veskarod
