#include "world/cell_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/cell_scan.h"
#include "common/world_fixture.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using entity_factories::door;
using entity_factories::stone_pillar;
using testing::index_disagreements;
using Names = std::vector<std::string>;

Names names_at(const GameMap& map, Point cell) {
  Names names;
  for (const Entity* entity : map.get_entities_at_location(cell.x, cell.y)) {
    names.push_back(entity->name);
  }
  return names;
}

Entity& named(Entity& entity, std::string name) {
  entity.name = std::move(name);
  return entity;
}

// The cells of a box over the map and well beyond it where the index's walk
// of occupied cells and a lookup of each cell disagree, or that the walk
// visits more than once: one line a cell. Empty when they agree.
Names occupancy_disagreements(const GameMap& map) {
  const Point from{-5, -5};
  const Point to{map.width + 5, map.height + 45};
  std::map<Point, int> visits;
  map.visit_occupied_cells(from.x, from.y, to.x, to.y, [&](int x, int y) { ++visits[{x, y}]; });
  Names disagreements;
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) {
      const auto found = visits.find({x, y});
      const int expected = map.get_entities_at_location(x, y).empty() ? 0 : 1;
      if ((found == visits.end() ? 0 : found->second) != expected) {
        disagreements.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
      }
    }
  }
  return disagreements;
}

class CellIndexOnAMap : public ::testing::Test {
 protected:
  GameMap map{nullptr, 12, 8};
  Room& quire = map.room_holder.add_room(RoomType::QUIRE, map, {{3, 3}, {4, 3}});
  Room& refectory = map.room_holder.add_room(RoomType::REFECTORY, map, {{4, 3}, {5, 3}});
};

// A cell lists the map's own entities first, then each room's in the order
// the rooms were added, each set in the order its entities joined it; an
// entity that leaves and comes back joins at the end.
TEST_F(CellIndexOnAMap, ListsACellInTheOrderOfTheSets) {
  const Point cell{4, 3};
  named(refectory.spawn_entity(door, cell.x, cell.y), "refectory door");
  named(quire.spawn_entity(door, cell.x, cell.y), "quire door");
  Entity& first = named(door.spawn(map, cell.x, cell.y), "first");
  // Blocking, as a wall is.
  named(stone_pillar.spawn(map, cell.x, cell.y), "pillar").blocks_movement = true;
  Entity& walker = named(door.spawn(map, 0, 0), "walker");
  EXPECT_EQ(names_at(map, cell), (Names{"first", "pillar", "quire door", "refectory door"}));
  ASSERT_NE(map.get_blocking_entity_at_location(cell.x, cell.y), nullptr);
  EXPECT_EQ(map.get_blocking_entity_at_location(cell.x, cell.y)->name, "pillar");

  walker.place(cell.x, cell.y);
  EXPECT_EQ(names_at(map, cell),
            (Names{"first", "pillar", "walker", "quire door", "refectory door"}));
  map.remove_entity(first);
  first.place(cell.x, cell.y, &map);
  EXPECT_EQ(names_at(map, cell),
            (Names{"pillar", "walker", "first", "quire door", "refectory door"}));
  walker.move(1, 1);
  EXPECT_EQ(names_at(map, {5, 4}), Names{"walker"});
  EXPECT_EQ(index_disagreements(map), Names{});
}

// Every way in, around and out keeps the index as a walk over the sets would
// find them: spawning, moving, placing, taking off through the map and
// through a room, handing over to another map and back, and standing off
// the map.
TEST_F(CellIndexOnAMap, AgreesWithAWalkOverTheSetsAfterEveryChange) {
  GameMap other{nullptr, 6, 6};
  Entity& own = named(door.spawn(map, 1, 1), "own");
  Entity& held = named(quire.spawn_entity(stone_pillar, 3, 3), "held");
  Entity& actor = map.add_entity(Actor::copy_of(entity_factories::player));
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"a move", [&] { own.move(1, 0); }},
      {"a move in a room", [&] { held.move(0, 1); }},
      {"a placement", [&] { actor.place(2, 1); }},
      {"onto another map", [&] { actor.place(3, 3, &other); }},
      {"back again", [&] { actor.place(2, 2, &map); }},
      {"off the map", [&] { own.place(-3, 40); }},
      {"along off the map", [&] { own.move(-1, 0); }},
      {"back onto it", [&] { own.place(7, 7); }},
      {"taken off the map", [&] { map.remove_entity(actor); }},
      {"back from the removed", [&] { actor.place(6, 6, &map); }},
      {"out of its room", [&] { quire.entity_holder.remove_entity(held); }},
      {"the tick's end", [&] { map.end_tick(); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step();
    EXPECT_EQ(index_disagreements(map), Names{});
    EXPECT_EQ(index_disagreements(other), Names{});
    EXPECT_EQ(occupancy_disagreements(map), Names{});
    EXPECT_EQ(occupancy_disagreements(other), Names{});
  }
  EXPECT_EQ(names_at(map, {6, 6}), Names{actor.name});
  EXPECT_TRUE(map.entities().contains(actor));
  EXPECT_FALSE(other.entities().contains(actor));
  EXPECT_TRUE(map.get_entities_at_location(3, 4).empty());
}

// The room read-out names the room added last of those holding the cell,
// also off the map.
TEST_F(CellIndexOnAMap, RoomAtACellIsTheLastAddedThatHoldsIt) {
  EXPECT_EQ(map.room_at({3, 3}), &quire);
  EXPECT_EQ(map.room_at({4, 3}), &refectory);
  EXPECT_EQ(map.room_at({6, 3}), nullptr);
  Room& outside = map.room_holder.add_room(RoomType::FARM, map, {{-2, 3}, {5, 3}});
  EXPECT_EQ(map.room_at({-2, 3}), &outside);
  EXPECT_EQ(map.room_at({5, 3}), &outside);
  EXPECT_EQ(map.room_at({-2, 4}), nullptr);
  EXPECT_EQ(index_disagreements(map), Names{});
}

// A position changes only through the entity, which tells its index.
static_assert(!std::is_assignable_v<decltype((std::declval<Entity&>().x)), int>);
static_assert(!std::is_assignable_v<decltype((std::declval<Entity&>().y)), Coordinate>);
static_assert(std::is_convertible_v<Coordinate, int>);

TEST(CellIndex, AnEntityIsListedOnOneIndexAtATime) {
  CellIndex first(4, 4);
  CellIndex second(4, 4);
  Entity entity(EntityArgs{.basics = {.x = 1, .y = 2}});
  first.enter(entity, 0, 0);
  EXPECT_THROW(second.enter(entity, 0, 0), std::logic_error);
  EXPECT_EQ(first.holder_of(entity), 0);
  EXPECT_EQ(second.holder_of(entity), -1);
  EXPECT_TRUE(first.leave(entity));
  EXPECT_FALSE(first.leave(entity));
  second.enter(entity, 3, 0);
  EXPECT_EQ(second.holder_of(entity), 3);
  EXPECT_TRUE(first.empty_at(1, 2));
  EXPECT_FALSE(second.empty_at(1, 2));
  second.leave(entity);
}

}  // namespace
}  // namespace veskarod
