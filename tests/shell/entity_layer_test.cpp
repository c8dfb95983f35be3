// The engine's picture of the entities, drawn from the map's cell index, held
// cell by cell to the way it was drawn before: every entity of the map copied
// and sorted by render order each frame.
#include <gtest/gtest.h>
#include <libtcod/console.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colony/brothers.h"
#include "common/colony_fixture.h"
#include "images/console_cells.h"
#include "platform/random_source.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/room_holder.h"
#include "world/rooms.h"

namespace veskarod {
namespace {

// The picture as it was drawn before the cell index drew it: the map layer,
// then every entity of the map whose cell falls on the console, stably sorted
// by render order with the player moved last, each on the background of the
// last in that order (the player's move aside) that colours its cell.
void reference_render(const Engine& engine, TCOD_Console& console) {
  const GameMap& map = *engine.game_map;
  draw_cells(console, engine.map_x_offset, engine.map_y_offset,
             &map.tile(engine.map_render_x, engine.map_render_y), engine.map_render_width,
             engine.map_render_height, map.width);
  const auto cell_of = [&](const Entity& entity) {
    return Point{entity.x - engine.map_render_x + engine.map_x_offset,
                 entity.y - engine.map_render_y + engine.map_y_offset};
  };
  const auto on_console = [&](Point cell) {
    return 0 <= cell.x && 0 <= cell.y && cell.x < console.w && cell.y < console.h;
  };
  std::vector<const Entity*> shown;
  for (const Entity* entity : map.all_entities()) {
    if (on_console(cell_of(*entity))) {
      shown.push_back(entity);
    }
  }
  std::stable_sort(shown.begin(), shown.end(), [&](const Entity* a, const Entity* b) {
    return static_cast<int>(a->render_order) < static_cast<int>(b->render_order);
  });
  std::vector<std::optional<Colour>> coloured(static_cast<std::size_t>(console.w * console.h));
  const auto slot = [&](Point cell) {
    return static_cast<std::size_t>(cell.y * console.w + cell.x);
  };
  for (const Entity* entity : shown) {
    if (entity->colours_bg) {
      coloured[slot(cell_of(*entity))] = entity->bg_colour;
    }
  }
  if (const auto self = std::find(shown.begin(), shown.end(), &engine.player());
      self != shown.end()) {
    std::rotate(self, self + 1, shown.end());
  }
  for (const Entity* entity : shown) {
    const Point cell = cell_of(*entity);
    const Colour ground =
        !map.in_bounds(entity->x, entity->y) ? BLACK : map.tile(entity->x, entity->y).graphic.bg;
    console.tiles[slot(cell)] = TCOD_ConsoleTile{entity->char_, to_tcod(entity->fg_colour),
                                                 to_tcod(coloured[slot(cell)].value_or(ground))};
  }
}

// A plain entity of render order CORPSE, which may colour its cell.
std::unique_ptr<Entity> remains(Point at, bool colours, int shade) {
  return std::make_unique<Entity>(EntityArgs{.basics = {.x = at.x,
                                                        .y = at.y,
                                                        .char_ = '%',
                                                        .bg_colour = {shade, 10, 20},
                                                        .fg_colour = {200, shade, 0},
                                                        .colours_bg = colours,
                                                        .name = "Remains"}});
}

// A random crowd on a bare map: brothers, props that colour their cells and
// props that do not, remains, entities in rooms and off the map, some taken
// off again, crowded onto few cells in and around a view placed anywhere,
// the player among them.
void random_crowd(Engine& engine, std::uint64_t seed) {
  random_source::seed(seed);
  GameMap& map = *engine.game_map;
  engine.map_render_x = random_source::uniform_int(0, map.width - engine.map_render_width);
  engine.map_render_y = random_source::uniform_int(0, map.height - engine.map_render_height);
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      map.tile(x, y).graphic.bg = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9};
    }
  }
  // Cells in the view, on its frame, beyond it and off the map.
  std::vector<Point> cells;
  for (int i = 0; i < 60; ++i) {
    cells.push_back({engine.map_render_x + random_source::uniform_int(-3, 100),
                     engine.map_render_y + random_source::uniform_int(-3, 55)});
  }
  const auto any_cell = [&] {
    return cells[static_cast<std::size_t>(
        random_source::uniform_int(0, static_cast<int>(cells.size()) - 1))];
  };
  std::vector<Point> room_cells;
  for (int i = 0; i < 10; ++i) {
    room_cells.push_back(any_cell());
  }
  Room* room = nullptr;
  colony_testing::stdout_lines(
      [&] { room = &map.room_holder.add_room(RoomType::CLOISTER, map, room_cells); });
  std::vector<const Entity*> placed;
  const std::array<const Entity*, 5> props{
      &entity_factories::stone_floor, &entity_factories::pending_job, &entity_factories::wall,
      &entity_factories::door, &entity_factories::clue_giver_1};
  for (int i = 0; i < 400; ++i) {
    const Point at = any_cell();
    switch (random_source::uniform_int(0, 4)) {
      case 0:
      case 1:
        placed.push_back(&brother_prototype.spawn(map, at.x, at.y));
        break;
      case 2:
        placed.push_back(&props[static_cast<std::size_t>(random_source::uniform_int(0, 4))]->spawn(
            map, at.x, at.y));
        break;
      case 3:
        placed.push_back(
            &map.add_entity(remains(at, random_source::uniform_int(0, 1) == 1, i % 256)));
        break;
      default:
        placed.push_back(&room->spawn_entity(entity_factories::stone_floor, at.x, at.y));
        break;
    }
  }
  for (int i = 0; i < 30; ++i) {
    map.remove_entity(*placed[static_cast<std::size_t>(random_source::uniform_int(0, 399))]);
  }
  const Point self = any_cell();
  engine.player().place(self.x, self.y);
}

std::string differences(const TCOD_Console& got, const TCOD_Console& expected) {
  std::string text;
  for (int y = 0; y < got.h; ++y) {
    for (int x = 0; x < got.w; ++x) {
      const TCOD_ConsoleTile& a = got.tiles[y * got.w + x];
      const TCOD_ConsoleTile& b = expected.tiles[y * got.w + x];
      if (a.ch != b.ch || !(a.fg == b.fg) || !(a.bg == b.bg)) {
        text += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
  }
  return text;
}

TEST(EntityLayer, DrawnFromTheCellIndexAsTheWholeSortedSetDrewIt) {
  // The game's console, the colony's wider one, and one smaller than the view.
  const std::array<std::array<int, 2>, 3> sizes{{{75, 52}, {99, 52}, {40, 30}}};
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    for (const auto& [columns, rows] : sizes) {
      SCOPED_TRACE("crowd " + std::to_string(seed) + " on " + std::to_string(columns) + " x " +
                   std::to_string(rows));
      const auto engine = colony_testing::make_bare_engine();
      random_crowd(*engine, seed);
      const tcod::ConsolePtr drawn = tcod::new_console(columns, rows);
      const tcod::ConsolePtr expected = tcod::new_console(columns, rows);
      engine->render(*drawn);
      reference_render(*engine, *expected);
      EXPECT_EQ(differences(*drawn, *expected), "");
    }
  }
}

}  // namespace
}  // namespace veskarod
