/*
 * Draws text, the hit point bar and the message box onto a libtcod console. The functions for
 * names and rooms look up what lies under engine.map_mouse_location and pass the text to write,
 * which draws nothing when it is empty. render_bar paints its backgrounds first and its text last,
 * so that the text lands on the colours already there.
 */
#include "render_functions.h"

#include <libtcod/console.h>
#include <libtcod/console_drawing.h>
#include <libtcod/console_printing.h>

#include <stdexcept>

#include "engine.h"
#include "entity.h"
#include "game_map.h"
#include "rooms.h"

namespace veskarod {

namespace {
constexpr int BAR_ROW = 45;
constexpr int BAR_CELLS = 20;
constexpr int BAR_GLYPH = 1;

TCOD_ColorRGB to_tcod(const Colour& c) {
  const Rgb8 channels = to_rgb8(c);
  return TCOD_ColorRGB{channels.r, channels.g, channels.b};
}

// Writes one line from (x, y) rightwards; null colours keep the cells' own.
void write(TCOD_Console& console, int x, int y, const std::string& text, const TCOD_ColorRGB* fg) {
  if (text.empty()) {
    return;
  }
  TCOD_console_printn(&console, x, y, text.size(), text.data(), fg, nullptr, TCOD_BKGND_NONE,
                      TCOD_LEFT);
}

// The number of characters of UTF-8 text: bytes that do not continue one.
int character_count(const std::string& text) {
  int count = 0;
  for (const char byte : text) {
    // The letter é is the bytes C3 A9: C3 masked with C0 gives C0 and counts, A9 gives 80 and is
    // skipped, so the count is 1.
    if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) {
      ++count;
    }
  }
  return count;
}

void fill_bar_cells(TCOD_Console& console, int width, const Colour& background) {
  const TCOD_ColorRGB bg = to_tcod(background);
  TCOD_console_draw_rect_rgb(&console, 0, BAR_ROW, width, 1, BAR_GLYPH, nullptr, &bg,
                             TCOD_BKGND_SET);
}
}  // namespace

std::string get_names_at_location(int x, int y, const GameMap& game_map) {
  // A point off the map gives an empty text before the entities are searched.
  if (!game_map.in_bounds(x, y)) {
    return "";
  }
  std::string names;
  for (const Entity* entity : game_map.all_entities()) {
    if (entity->x == x && entity->y == y) {
      if (!names.empty()) {
        names += ", ";
      }
      names += entity->name;
    }
  }
  return names;
}

void render_names_at_mouse_location(TCOD_Console& console, int x, int y, const Engine& engine) {
  const Point at = engine.map_mouse_location;
  const TCOD_ColorRGB white = to_tcod(WHITE);
  write(console, x, y, get_names_at_location(at.x, at.y, *engine.game_map), &white);
}

void render_map_mouse_location(TCOD_Console& console, int x, int y, const Engine& engine) {
  const Point at = engine.map_mouse_location;
  write(console, x, y, "X:" + std::to_string(at.x) + " Y:" + std::to_string(at.y), nullptr);
}

void render_rooms_at_mouse_location(TCOD_Console& console, int x, int y, const Engine& engine) {
  std::string name;
  for (const auto& room : engine.game_map->rooms()) {
    if (room->is_point_in_room(engine.map_mouse_location)) {
      // The loop goes on after a match, so where rooms overlap the last one in rooms() gives the
      // name.
      name = room->name();
    }
  }
  const TCOD_ColorRGB white = to_tcod(WHITE);
  write(console, x, y, name, &white);
}

void render_fps_counter(TCOD_Console& console, int x, int y, int fps) {
  const TCOD_ColorRGB white = to_tcod(WHITE);
  write(console, x, y, "FPS:" + std::to_string(fps), &white);
}

void render_message_box(TCOD_Console& console, const std::string& message) {
  // Two more than the text, for the frame's left and right sides. Characters are counted, not
  // bytes, as a two-byte letter takes one cell.
  const int width = character_count(message) + 2;
  constexpr int height = 3;
  const tcod::ConsolePtr window = tcod::new_console(width, height);
  const TCOD_ColorRGB white = to_tcod(WHITE);
  const TCOD_ColorRGB black = to_tcod(BLACK);
  TCOD_console_draw_frame_rgb(window.get(), 0, 0, width, height, nullptr, &white, &black,
                              TCOD_BKGND_SET, true);
  TCOD_console_printn_rect(window.get(), 0, 1, width, 1, message.size(), message.data(), nullptr,
                           nullptr, TCOD_BKGND_NONE, TCOD_CENTER);
  // Integer halves place the box: a width of 7 on a console 80 wide starts at 40 - 3 = 37 and
  // covers columns 37 to 43.
  TCOD_console_blit(window.get(), 0, 0, width, height, &console, console.w / 2 - width / 2,
                    console.h / 2 - 1, 1.0f, 1.0f);
}

void render_bar(TCOD_Console& console, int current_value, int maximum_value, int total_width) {
  if (maximum_value == 0) {
    throw std::invalid_argument("a bar needs a maximum other than 0");
  }
  // Divided as doubles, since an integer division would give 0 below the maximum; the cast then
  // cuts the fraction off. 15 of 30 over 20 cells fills 10, while 1 of 30 gives 0.67 and fills
  // none.
  const int filled = static_cast<int>(static_cast<double>(current_value) /
                                      static_cast<double>(maximum_value) * total_width);
  fill_bar_cells(console, BAR_CELLS, BAR_EMPTY);
  if (filled > 0) {
    fill_bar_cells(console, filled, BAR_FILLED);
  }
  const TCOD_ColorRGB white = to_tcod(WHITE);
  write(console, 1, BAR_ROW,
        "HP: " + std::to_string(current_value) + "/" + std::to_string(maximum_value), &white);
}

}  // namespace veskarod
