#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/propagate_const.h"
#include "world/cell_index.h"
#include "world/colours.h"
#include "world/entity_holder.h"
#include "world/original_ground.h"
#include "world/path_graph.h"
#include "world/room_holder.h"
#include "world/tile_types.h"
#include "world/utility.h"

namespace veskarod {

class Engine;
class Entity;

// The world: ground cells, buried glyphs, the entities on the map, the rooms,
// and the path cost grid rebuilt on every tick. Grids are x fastest.
class GameMap {
 public:
  GameMap(Engine* engine, int width, int height);
  ~GameMap();
  GameMap(const GameMap&) = delete;
  GameMap& operator=(const GameMap&) = delete;

  // Collections. A const map hands out only const entities and rooms.
  EntityHolder& entities() { return entity_holder; }
  const EntityHolder& entities() const { return entity_holder; }
  // Takes `entity`, which must not be empty, into the map's own set; it
  // belongs to the map from then on.
  Entity& add_entity(std::unique_ptr<Entity> entity);
  std::vector<propagate_const<Room*>> rooms() { return room_holder.rooms(); }
  std::span<const Rooms::Slot> rooms() const { return room_holder.rooms(); }
  std::vector<Entity*> all_entities();
  std::vector<const Entity*> all_entities() const;
  std::vector<Entity*> entities_sorted_for_rendering();
  std::vector<const Entity*> entities_sorted_for_rendering() const;
  std::vector<Entity*> actors();
  std::vector<const Entity*> actors() const;
  // Takes the entity out of the map's own set, or else out of the first room
  // that holds it; an entity held nowhere is left alone. It is no longer on
  // the map from here on, but lives until the end of the tick, so that no
  // pointer to it taken during the tick dangles. Removing it through the
  // map's or a room's holder is the same.
  void remove_entity(const Entity& entity);
  // Whether an entity that was on the map has left it since the last
  // end_tick: taken off it, or placed on another map.
  bool has_left(const Entity& entity) const;
  // Destroys the entities taken off the map and out of its rooms, and the
  // rooms taken away, since the last call. The engine calls it once its tick is over, when no turn
  // is running.
  void end_tick();

  // Queries.
  bool in_bounds(int x, int y) const { return 0 <= x && x < width && 0 <= y && y < height; }
  bool in_rendered_map(int x, int y) const;
  std::vector<Entity*> get_entities_at_location(int x, int y);
  std::vector<const Entity*> get_entities_at_location(int x, int y) const;
  Entity* get_blocking_entity_at_location(int location_x, int location_y);
  const Entity* get_blocking_entity_at_location(int location_x, int location_y) const;
  // Calls `visit(entity)` for each entity standing on (x, y), in the order
  // get_entities_at_location lists them, without making the list.
  template <typename Visit>
  void visit_entities_at(int x, int y, Visit&& visit) const {
    cells_.find_at(x, y, [&](const CellIndex::Entry& entry) {
      visit(std::as_const(*entry.entity));
      return false;
    });
  }
  // Calls `visit(x, y)` for each cell of the box from (left, top) to before
  // (right, bottom) where an entity stands, on the map or off it, each once;
  // the cells where nothing stands cost next to nothing.
  template <typename Visit>
  void visit_occupied_cells(int left, int top, int right, int bottom, Visit&& visit) const {
    cells_.visit_occupied(left, top, right, bottom, visit);
  }
  Entity* get_actor_at_location(int x, int y);
  const Entity* get_actor_at_location(int x, int y) const;
  bool can_place_prop_in_tile(int x, int y) const;
  Colour get_tile_bg_colour(int x, int y) const;
  std::vector<Point> get_neighbouring_tiles(Point position, Neighbourhood neighbourhood) const;
  std::vector<std::vector<Entity*>> get_surrounding_entities(Point position,
                                                             Neighbourhood neighbourhood);
  std::vector<std::vector<const Entity*>> get_surrounding_entities(
      Point position, Neighbourhood neighbourhood) const;
  // The room added last of those that hold the cell, or none.
  const Room* room_at(Point cell) const { return room_holder.last_room_at(cell); }
  Room* get_room(RoomType room_type) { return room_holder.get_room(room_type); }
  const Room* get_room(RoomType room_type) const { return room_holder.get_room(room_type); }

  // Cells; (x, y) must lie on the map.
  tile_dt& tile(int x, int y) { return tiles[index(x, y)]; }
  const tile_dt& tile(int x, int y) const { return tiles[index(x, y)]; }
  std::int32_t& artefact_tile(int x, int y) { return artefact_tiles[index(x, y)]; }
  std::int32_t artefact_tile(int x, int y) const { return artefact_tiles[index(x, y)]; }

  // Changes. Points off the map are ignored.
  void replace_tile(int x, int y, const tile_dt& tile);
  void dig_up_tile(int x, int y);
  // Rebuilds the path cost grid from the cells, the blocking entities and
  // the markers of waiting work.
  void update();

  // The path cost grid and its graph, kept together; absent before the
  // first update.
  const PathGraph* graph() const { return graph_.get(); }
  const std::vector<std::int32_t>* cost() const { return graph_ ? &graph_->cost() : nullptr; }
  // Sets the cost grid to `cost` as a save kept it, in the middle of a
  // round, where update() would make it from the map as it is now. Throws
  // std::invalid_argument for a grid of another size or with a negative cell.
  void resume_cost(std::vector<std::int32_t> cost);

  // Const with the map: a const map reaches a const engine.
  propagate_const<Engine*> engine;
  int width;
  int height;
  EntityHolder entity_holder;
  std::vector<tile_dt> tiles;
  std::vector<std::int32_t> artefact_tiles;
  Rooms room_holder;
  // What the colony built over: the cells it gives back when a build is
  // taken down.
  OriginalGround original_ground;

 private:
  // The queries over entities, const or not as the map.
  template <typename Self>
  static auto all_of(Self& self);
  template <typename Self>
  static auto entities_at(Self& self, int x, int y);
  template <typename Self>
  static auto blocking_at(Self& self, int x, int y);
  template <typename Self>
  static auto living_actors(Self& self);

  // What stands on each cell, in the order of the sets: the map's own and
  // its rooms' list their entities on it.
  CellIndex cells_;
  std::unique_ptr<PathGraph> graph_;
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

}  // namespace veskarod
