/*
 * Makes named, working brothers from one shared prototype. spawn_brothers gathers the room's
 * standable cells once, then for each brother draws a cell, spawns a copy there and gives that
 * copy its name and behaviour.
 */
#include "colony/brothers.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "colony/ai.h"
#include "colony/build_orders.h"
#include "platform/random_source.h"
#include "world/game_map.h"
#include "world/rooms.h"

namespace veskarod {

namespace {
constexpr std::array<std::string_view, 32> MONASTIC_NAMES{
    "Anselm",   "Bede",   "Cuthbert", "Dunstan",  "Aelred",     "Benedict", "Columba",
    "Wilfrid",  "Aidan",  "Bernard",  "Gregory",  "Jerome",     "Ambrose",  "Boniface",
    "Alcuin",   "Hugh",   "Bruno",    "Romuald",  "Odo",        "Maurus",   "Placid",
    "Giles",    "Martin", "Oswald",   "Finnian",  "Columbanus", "Chad",     "Cedd",
    "Walafrid", "Notker", "Paulinus", "Ceolfrith"};
}  // namespace

const Actor brother_prototype(
    {.basics = {.char_ = '@', .fg_colour = {222, 176, 98}, .weight = 70, .name = "Brother"},
     .animal = Animal(30)});

std::string brother_name(std::size_t index) {
  std::string name = "Brother ";
  name += MONASTIC_NAMES[index % MONASTIC_NAMES.size()];
  // With 32 names, index 31 gives "Brother Ceolfrith" and index 32 is round 1, entry 0: "Brother
  // Anselm 2".
  if (const std::size_t round = index / MONASTIC_NAMES.size(); round > 0) {
    name += ' ';
    name += std::to_string(round + 1);
  }
  return name;
}

std::vector<Actor*> spawn_brothers(GameMap& map, const Room& room, std::size_t count) {
  std::vector<Point> cells;
  for (const Point p : room.tiles) {
    if (can_stand_on(map, p)) {
      cells.push_back(p);
    }
  }
  std::vector<Actor*> brothers;
  // Tested before the cells, so that asking for no brothers in a full room returns an empty list
  // instead of throwing.
  if (count == 0) {
    return brothers;
  }
  if (cells.empty()) {
    throw std::invalid_argument("the " + room.name() + " has no open cell for a brother");
  }
  brothers.reserve(count);
  const int last = static_cast<int>(cells.size()) - 1;
  for (std::size_t i = 0; i < count; ++i) {
    // A drawn cell stays in the list, so five brothers can be spawned in a room with two open
    // cells.
    const Point at = cells[static_cast<std::size_t>(random_source::uniform_int(0, last))];
    auto& brother = static_cast<Actor&>(brother_prototype.spawn(map, at.x, at.y));
    brother.name = brother_name(i);
    // The behaviour is bound to the spawned copy's address, so it can only be made after the
    // spawn.
    brother.ai = std::make_unique<Brother>(&brother);
    brothers.push_back(&brother);
  }
  return brothers;
}

}  // namespace veskarod
