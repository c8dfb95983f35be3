/*
 * Holds the tile grid, the grid of buried glyphs, the map's own entities and the rooms, with the
 * entities listed on one cell index, so that a question about a cell needs no walk over the sets.
 * An entity taken out during a tick stays alive until end_tick. The path costs are derived: update
 * works them out from the tiles and the map's own entities, so a change to either shows there only
 * after the next update.
 */
#include "world/game_map.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

// A dig that makes a find performs the find, a command of play.
#include "actions/actions.h"
#include "platform/plan_phase.h"
#include "shell/engine.h"
#include "world/entity.h"

namespace veskarod {

namespace {
constexpr std::int32_t BLANK_GLYPH = 32;
constexpr std::int32_t ARTEFACT_GLYPH = 42;
constexpr Rgb8 DUG_FG{77, 77, 77};
// Both are added to the 1 that a walkable cell costs, so a blocking prop makes its cell 1001:
// dear, but not 0 as an unwalkable one is.
constexpr std::int32_t ACTOR_PENALTY = 10;
constexpr std::int32_t PROP_PENALTY = 1000;
// A cell where ordered work waits (its marker stands there): paths go around
// it where the way around is not much longer, so walkers keep off a site
// that waits for them to clear, and the last gaps in a line of walls still
// to be built do not draw every walker through them.
constexpr std::int32_t WAITING_WORK_PENALTY = 30;

// Lowest render order first; entities of equal order keep their places.
template <typename E>
void sort_by_render_order(std::vector<E*>& entities) {
  std::stable_sort(entities.begin(), entities.end(), [](const Entity* a, const Entity* b) {
    return static_cast<int>(a->render_order) < static_cast<int>(b->render_order);
  });
}
}  // namespace

// Members are initialised in the order the class declares them, so tiles must be declared before
// artefact_tiles, which takes its size from it.
GameMap::GameMap(Engine* owner, int map_width, int map_height)
    : engine(owner),
      width(map_width),
      height(map_height),
      tiles(static_cast<std::size_t>(map_width) * static_cast<std::size_t>(map_height), floor),
      artefact_tiles(tiles.size(), BLANK_GLYPH),
      cells_(map_width, map_height) {
  // Rank 0 is the map's own set; get_actor_at_location tells it from the rooms by that number.
  // hold_play_of needs the set still empty, so it comes before anything is added.
  entity_holder.index_into(cells_, 0);
  entity_holder.hold_play_of(*this);
  room_holder.index_into(cells_);
}

GameMap::~GameMap() = default;

Entity& GameMap::add_entity(std::unique_ptr<Entity> entity) {
  plan_phase::check("an entity joining the map");
  if (!entity) {
    throw std::invalid_argument("add_entity: no entity to add");
  }
  // Set before the add, which calls on_play: by then the entity can already reach its map.
  entity->gamemap = this;
  return entity_holder.add(std::move(entity));
}

// The map's own entities come first, then each room's, and sorting for rendering keeps this order
// among equals.
template <typename Self>
auto GameMap::all_of(Self& self) {
  std::vector<decltype(self.entity_holder.entities().front().get())> all;
  for (auto& entity : self.entity_holder.entities()) {
    all.push_back(entity.get());
  }
  for (auto& room : self.rooms()) {
    for (auto& entity : room->entity_holder.entities()) {
      all.push_back(entity.get());
    }
  }
  return all;
}

std::vector<Entity*> GameMap::all_entities() { return all_of(*this); }
std::vector<const Entity*> GameMap::all_entities() const { return all_of(*this); }

std::vector<Entity*> GameMap::entities_sorted_for_rendering() {
  std::vector<Entity*> sorted = all_entities();
  sort_by_render_order(sorted);
  return sorted;
}
std::vector<const Entity*> GameMap::entities_sorted_for_rendering() const {
  std::vector<const Entity*> sorted = all_entities();
  sort_by_render_order(sorted);
  return sorted;
}

// Reads the map's own set alone, so an actor held by a room is not listed, nor is one without a
// behaviour.
template <typename Self>
auto GameMap::living_actors(Self& self) {
  std::vector<decltype(self.entity_holder.entities().front().get())> living;
  for (auto& entity : self.entity_holder.entities()) {
    if (entity->is_actor() && entity->is_alive()) {
      living.push_back(entity.get());
    }
  }
  return living;
}

std::vector<Entity*> GameMap::actors() { return living_actors(*this); }
std::vector<const Entity*> GameMap::actors() const { return living_actors(*this); }

void GameMap::remove_entity(const Entity& entity) {
  plan_phase::check("an entity leaving the map");
  if (entity_holder.remove_entity(entity)) {
    return;
  }
  for (auto& room : rooms()) {
    if (room->entity_holder.remove_entity(entity)) {
      return;
    }
  }
}

bool GameMap::has_left(const Entity& entity) const {
  // remove_entity leaves gamemap as it was, so the pointer alone would miss an entity taken out in
  // this tick. Ask before end_tick, which destroys such an entity.
  return entity.gamemap != this || entity_holder.is_removed(entity);
}

// Pointers to anything taken out during the tick are dead after this, so it must come when no turn
// still holds one.
void GameMap::end_tick() {
  entity_holder.destroy_removed();
  for (auto& room : rooms()) {
    room->entity_holder.destroy_removed();
  }
  room_holder.destroy_removed();
}

bool GameMap::in_rendered_map(int x, int y) const {
  return engine->is_point_in_rendered_map({x, y});
}

template <typename Self>
auto GameMap::entities_at(Self& self, int x, int y) {
  // The index lists a cell's entities as a walk over the map's set and then
  // every room's, in order, would find them.
  decltype(self.entity_holder.get_entities_at_location(x, y)) found;
  self.cells_.find_at(x, y, [&](const CellIndex::Entry& entry) {
    found.push_back(entry.entity);
    return false;
  });
  return found;
}

std::vector<Entity*> GameMap::get_entities_at_location(int x, int y) {
  return entities_at(*this, x, y);
}
std::vector<const Entity*> GameMap::get_entities_at_location(int x, int y) const {
  return entities_at(*this, x, y);
}

template <typename Self>
auto GameMap::blocking_at(Self& self, int x, int y) {
  // The first in the order of the sets: the map's own before the rooms'.
  decltype(self.entity_holder.get_blocking_entity_at_location(x, y)) found = nullptr;
  self.cells_.find_at(x, y, [&](const CellIndex::Entry& entry) {
    if (entry.entity->blocks_movement) {
      found = entry.entity;
    }
    return found != nullptr;
  });
  return found;
}

Entity* GameMap::get_blocking_entity_at_location(int location_x, int location_y) {
  return blocking_at(*this, location_x, location_y);
}
const Entity* GameMap::get_blocking_entity_at_location(int location_x, int location_y) const {
  return blocking_at(*this, location_x, location_y);
}

Entity* GameMap::get_actor_at_location(int x, int y) {
  // The map is not const here, so neither are its actors.
  return const_cast<Entity*>(std::as_const(*this).get_actor_at_location(x, y));
}

const Entity* GameMap::get_actor_at_location(int x, int y) const {
  // A living actor of the map's own set, the first in its order.
  const Entity* found = nullptr;
  cells_.find_at(x, y, [&](const CellIndex::Entry& entry) {
    const Entity& here = *entry.entity;
    if (entry.holder == 0 && here.is_actor() && here.is_alive()) {
      found = &here;
    }
    return found != nullptr;
  });
  return found;
}

bool GameMap::can_place_prop_in_tile(int x, int y) const {
  // Nothing at all stands there: no actor, and no other entity.
  return cells_.empty_at(x, y);
}

Colour GameMap::get_tile_bg_colour(int x, int y) const {
  std::vector<const Entity*> here = get_entities_at_location(x, y);
  sort_by_render_order(here);
  // Highest render order first; among equals the one listed later.
  for (auto it = here.rbegin(); it != here.rend(); ++it) {
    // With render orders 1, 2 and 2 the walk tries the last 2, the first 2 and then the 1, and
    // stops at the first that colours its cell.
    if ((*it)->colours_bg) {
      return (*it)->bg_colour;
    }
  }
  // Comes after the entities, so one standing outside the grid still gives its colour; past this
  // test the tile can be read.
  if (!in_bounds(x, y)) {
    return BLACK;
  }
  return tile(x, y).graphic.bg;
}

// The map's size plays no part, so a position at the edge can give points off the grid; check
// in_bounds before reading a tile there.
std::vector<Point> GameMap::get_neighbouring_tiles(Point position,
                                                   Neighbourhood neighbourhood) const {
  return neighbours_of(position, neighbourhood);
}

std::vector<std::vector<Entity*>> GameMap::get_surrounding_entities(Point position,
                                                                    Neighbourhood neighbourhood) {
  return entities_around(*this, position, neighbourhood);
}

std::vector<std::vector<const Entity*>> GameMap::get_surrounding_entities(
    Point position, Neighbourhood neighbourhood) const {
  return entities_around(*this, position, neighbourhood);
}

void GameMap::replace_tile(int x, int y, const tile_dt& replacement) {
  plan_phase::check("a tile change");
  if (in_bounds(x, y)) {
    tile(x, y) = replacement;
  }
}

void GameMap::dig_up_tile(int x, int y) {
  plan_phase::check("a dig");
  if (!in_bounds(x, y)) {
    return;
  }
  tile_dt& cell = tile(x, y);
  // A second dig of the same cell stops here, so its find is not made twice.
  if (!cell.diggable || cell.dug) {
    return;
  }
  const std::int32_t buried = artefact_tile(x, y);
  cell.graphic = graphic_dt{buried, DUG_FG, to_rgb8(WET_MUD_BROWN)};
  cell.original_bg = to_rgb8(WET_MUD_BROWN);
  cell.dug = true;
  // The cell is already marked dug when the action runs. The first entity of the map's own set
  // makes the find; with an empty set nobody acts, and the cell is dug all the same.
  if (buried == ARTEFACT_GLYPH && entity_holder.size() > 0) {
    DiscoverArtefactAction(entity_holder.entities().front().get(), x, y).perform();
  }
}

void GameMap::resume_cost(std::vector<std::int32_t> cost) {
  // Checked before graph_ is touched, so a refused grid leaves the old one in use. A 40 by 30 map
  // takes exactly 1200 costs, none below 0.
  if (cost.size() != tiles.size() ||
      std::any_of(cost.begin(), cost.end(), [](std::int32_t cell) { return cell < 0; })) {
    throw std::invalid_argument("a cost grid of another map");
  }
  graph_ = std::make_unique<PathGraph>(width, height, std::move(cost));
}

void GameMap::update() {
  plan_phase::check("a cost grid rebuild");
  if (!graph_) {
    graph_ = std::make_unique<PathGraph>(width, height, std::vector<std::int32_t>(tiles.size()));
  }
  graph_->rebuild([this](std::span<std::int32_t> grid) {
    // Writes every cell afresh, so penalties from the last update do not pile up.
    std::transform(tiles.begin(), tiles.end(), grid.begin(),
                   [](const tile_dt& cell) { return cell.walkable ? 1 : 0; });
    for (const auto& entity : std::as_const(entity_holder).entities()) {
      const bool waiting_work = entity->is_type(EntityID::PENDING_JOB);
      if ((!entity->blocks_movement && !waiting_work) || !in_bounds(entity->x, entity->y)) {
        continue;
      }
      std::int32_t& cell_cost = grid[index(entity->x, entity->y)];
      // A cell that cannot be walked stays at 0; a penalty would give it a cost and make it look
      // passable.
      if (cell_cost == 0) {
        continue;
      }
      // Tested first, as the marker is a prop too and would otherwise add 1000. Penalties add up:
      // a walkable cell with a marker and a blocking prop costs 1 + 30 + 1000 = 1031.
      if (waiting_work) {
        cell_cost += WAITING_WORK_PENALTY;
      } else if (entity->is_actor()) {
        cell_cost += ACTOR_PENALTY;
      } else if (entity->is_prop()) {
        cell_cost += PROP_PENALTY;
      }
    }
  });
}

}  // namespace veskarod
