/*
 * Recolours cells that are already on the console, so the map must be drawn before either function
 * runs. render_rooms tints backgrounds in one pass over the view and writes the room names in a
 * second; render_selection replaces the background of a single cell. Both find their console cell
 * through on_view. The selection belongs after the rooms, or the tint would be mixed into its
 * colour.
 */
#include "interface/room_overlay.h"

#include <libtcod/console.h>

#include <algorithm>
#include <string>

#include "colony/day.h"
#include "images/console_cells.h"
#include "interface/window_drawing.h"
#include "shell/engine.h"
#include "world/colours.h"
#include "world/entity.h"
#include "world/game_map.h"
#include "world/room_holder.h"

namespace veskarod {

namespace {

constexpr double TINT = 0.35;
constexpr Colour SELECTION{230, 210, 40};

Colour colour_of(RoomType type) {
  switch (type) {
    case RoomType::QUIRE:
      return {220, 180, 60};
    case RoomType::CHAPTER_HOUSE:
      return {160, 90, 190};
    case RoomType::REFECTORY:
      return {220, 110, 50};
    case RoomType::CELLARIUM:
      return {150, 100, 60};
    case RoomType::DORMITORY:
      return {70, 110, 220};
    case RoomType::CLOISTER:
      return {80, 170, 100};
    case RoomType::FARM:
      return {180, 200, 50};
    case RoomType::NONE:
      break;
  }
  // Reached by NONE and by any value without a case above.
  return GREY;
}

// The console cell of map cell `p`, if it lies on the view.
bool on_view(const Engine& engine, const TCOD_Console& console, Point p, Point& cell) {
  if (!engine.is_point_in_rendered_map(p)) {
    return false;
  }
  const Point view = engine.convert_map_to_screen(p);
  // The view starts at the map offsets on the console. The cell is set even when the console's
  // edge then rules it out, so callers may use it only after a true result.
  cell = {view.x + engine.map_x_offset, view.y + engine.map_y_offset};
  return cell.x < console.w && cell.y < console.h;
}

}  // namespace

void render_rooms(TCOD_Console& console, const Engine& engine) {
  const GameMap& map = *engine.game_map;
  for (int vy = 0; vy < engine.map_render_height; ++vy) {
    for (int vx = 0; vx < engine.map_render_width; ++vx) {
      const Point p{engine.map_render_x + vx, engine.map_render_y + vy};
      // The view can reach past the map's edge, where room_at must not be asked.
      const Room* room = map.in_bounds(p.x, p.y) ? map.room_at(p) : nullptr;
      Point cell;
      if (room == nullptr || !on_view(engine, console, p, cell)) {
        continue;
      }
      TCOD_ConsoleTile& tile = console.tiles[cell.y * console.w + cell.x];
      // Mixing with the background already there lets the map's own shading show through.
      const Colour bg = colour_lerp({tile.bg.r, tile.bg.g, tile.bg.b}, colour_of(room->type), TINT);
      tile.bg = to_tcod(bg);
    }
  }
  for (const auto& room : map.room_holder.rooms()) {
    // Its first cell in reading order of those it names.
    const Point* first = nullptr;
    for (const Point& p : room->tiles) {
      // Cells that room_at gives to another room are passed over, so a room wholly covered by
      // others gets no name. Of (5, 3), (2, 4) and (3, 3), the last is first in reading order.
      if (map.room_at(p) == room.get() &&
          (first == nullptr || p.y < first->y || (p.y == first->y && p.x < first->x))) {
        first = &p;
      }
    }
    Point cell;
    // A room whose first cell is out of view goes unnamed, even if other cells of it are visible.
    if (first == nullptr || !on_view(engine, console, *first, cell)) {
      continue;
    }
    // Kept to the view and to the room's row.
    const std::string name = room->name();
    const int room_end = engine.map_x_offset + engine.map_render_width;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const Point at{cell.x + static_cast<int>(i), cell.y};
      const Point map_at{first->x + static_cast<int>(i), first->y};
      // Console and map cells advance together, one per byte of the name: a name of eight letters
      // on a row of five cells shows its first five.
      if (at.x >= room_end || at.x >= console.w || !map.in_bounds(map_at.x, map_at.y) ||
          map.room_at(map_at) != room.get()) {
        break;
      }
      TCOD_ConsoleTile& tile = console.tiles[at.y * console.w + at.x];
      // Through unsigned char, so a byte above 127 does not become a negative glyph code.
      tile.ch = static_cast<unsigned char>(name[i]);
      tile.fg = to_tcod(WHITE);
    }
  }
}

void render_selection(TCOD_Console& console, const Engine& engine) {
  if (engine.day == nullptr) {
    return;
  }
  // Looked up afresh at each drawing, so the mark follows the brother as he moves.
  const Actor* brother = find_selected(*engine.game_map, *engine.day);
  Point cell;
  if (brother == nullptr || !on_view(engine, console, {brother->x, brother->y}, cell)) {
    return;
  }
  console.tiles[cell.y * console.w + cell.x].bg = to_tcod(SELECTION);
}

}  // namespace veskarod
