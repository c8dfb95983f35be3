/*
 * Checks what a map answers about its cells: path costs, background colours, neighbours, drawing
 * order, whether a prop may be placed, and what removing or digging does. Most tests run on a
 * small map with no engine, built anew for each test, and put entities on it before asking. Costs
 * and the graph do not exist until update() has run, so tests that read costs call it after their
 * changes. The digging tests need a whole engine, because finds are counted there and not on the
 * map.
 */
#include "world/game_map.h"

#include <gtest/gtest.h>

#include "common/world_fixture.h"
#include "world/entity.h"
#include "world/entity_factories.h"

namespace veskarod {
namespace {

using entity_factories::clue_giver_1;
using entity_factories::door;
using entity_factories::stone_pillar;

class MapWithoutEngine : public ::testing::Test {
 protected:
  // At 20 wide and 10 high, cell (x, y) sits at y * 20 + x in the flat grids, which is where the
  // literal 20 in the tests comes from.
  GameMap map{nullptr, 20, 10};
};

TEST_F(MapWithoutEngine, StartsAsFloorWithNothingBuried) {
  EXPECT_EQ(map.tiles.size(), 200u);
  EXPECT_EQ(map.tile(19, 9), floor);
  EXPECT_EQ(map.artefact_tile(3, 4), 32);
  EXPECT_FALSE(map.cost() != nullptr);
  EXPECT_EQ(map.graph(), nullptr);
  EXPECT_TRUE(map.all_entities().empty());
  EXPECT_EQ(map.get_room(RoomType::CLOISTER), nullptr);
}

TEST_F(MapWithoutEngine, GridsAreStoredXFastest) {
  map.tile(3, 1).graphic.ch = 'x';
  // Cell (3, 1) is element 23; a grid stored column by column would have it at 31.
  EXPECT_EQ(map.tiles[1 * 20 + 3].graphic.ch, 'x');
}

// A walkable cell costs 1, plus 1000 for each blocking prop and 10 for a blocking actor, so two
// props give 2001. An unwalkable cell stays at 0 whatever stands on it, since 0 marks it as closed
// and a penalty added there would open it.
TEST_F(MapWithoutEngine, CostPenaltiesForBlockingEntities) {
  map.tile(5, 5).walkable = false;
  clue_giver_1.spawn(map, 1, 1);  // blocking prop
  clue_giver_1.spawn(map, 2, 2);  // two blocking props
  clue_giver_1.spawn(map, 2, 2);
  door.spawn(map, 3, 3);                                                 // non-blocking prop
  stone_pillar.spawn(map, 4, 4);                                         // non-blocking prop
  clue_giver_1.spawn(map, 5, 5);                                         // blocking prop on a wall
  map.add_entity(Actor::copy_of(entity_factories::player)).place(6, 6);  // actors never block
  // Should an actor block, it costs 10; a blocking entity that is neither
  // actor nor prop costs nothing.
  map.add_entity(Actor::copy_of(entity_factories::player)).place(7, 7);
  map.add_entity(std::make_unique<Entity>(EntityArgs{.blocks_movement = true})).place(8, 8);
  // Actors are made non-blocking, so the flag is set on the one already placed, and before
  // update() works out the costs.
  for (Entity* entity : map.get_entities_at_location(7, 7)) {
    entity->blocks_movement = true;
  }
  map.update();
  ASSERT_TRUE(map.cost() != nullptr);
  const auto cost = [&](int x, int y) {
    return (*map.cost())[static_cast<std::size_t>(y * 20 + x)];
  };
  EXPECT_EQ(cost(0, 0), 1);
  EXPECT_EQ(cost(1, 1), 1001);
  EXPECT_EQ(cost(2, 2), 2001);
  EXPECT_EQ(cost(3, 3), 1);
  EXPECT_EQ(cost(4, 4), 1);
  EXPECT_EQ(cost(5, 5), 0);
  EXPECT_EQ(cost(6, 6), 1);
  EXPECT_EQ(cost(7, 7), 11);
  EXPECT_EQ(cost(8, 8), 1);
  EXPECT_NE(map.graph(), nullptr);
}

// The first update sees the cell as walkable, so a grid built once and then kept would fail here.
TEST_F(MapWithoutEngine, CostGridFollowsTheMapOnEveryUpdate) {
  map.update();
  map.tile(7, 7).walkable = false;
  map.update();
  EXPECT_EQ((*map.cost())[7 * 20 + 7], 0);
}

TEST_F(MapWithoutEngine, TileBackgroundComesFromTopmostColouringEntity) {
  map.tile(2, 2).graphic.bg = {1, 2, 3};
  EXPECT_EQ(map.get_tile_bg_colour(2, 2), (Colour{1, 2, 3}));
  // A door does not colour its cell: the worn ground shows through.
  door.spawn(map, 2, 2);
  EXPECT_EQ(map.get_tile_bg_colour(2, 2), (Colour{1, 2, 3}));
  Entity& pillar = stone_pillar.spawn(map, 2, 2);
  // A fixed colour replaces whatever the spawn gave, so the expected value does not depend on a
  // random draw.
  pillar.bg_colour = {9, 9, 9};
  EXPECT_EQ(map.get_tile_bg_colour(2, 2), (Colour{9, 9, 9}));
  // An actor that colours its background outranks props.
  Entity& actor = map.add_entity(Actor::copy_of(entity_factories::player));
  actor.place(2, 2);
  actor.colours_bg = true;
  actor.bg_colour = {7, 7, 7};
  EXPECT_EQ(map.get_tile_bg_colour(2, 2), (Colour{7, 7, 7}));
}

// The cell lists the map's own entities before those of its rooms, yet on a tie the room's colour
// is the one shown. Changing how ties are broken changes what the player sees.
TEST_F(MapWithoutEngine, AmongEqualRenderOrdersTheRoomEntityComesFirst) {
  Entity& own = stone_pillar.spawn(map, 4, 4);
  own.bg_colour = {1, 1, 1};
  Room& room = map.room_holder.add_room(RoomType::QUIRE, map, {{4, 4}});
  Entity& held = room.spawn_entity(stone_pillar, 4, 4);
  held.bg_colour = {2, 2, 2};
  EXPECT_EQ(map.get_tile_bg_colour(4, 4), (Colour{2, 2, 2}));
}

// Cells off the map are kept, so the result has 4 or 8 entries even in a corner and callers must
// check bounds themselves. Moore order goes row by row and skips the centre.
TEST_F(MapWithoutEngine, NeighboursInFixedOrderIncludingOffMap) {
  EXPECT_EQ(map.get_neighbouring_tiles({0, 0}, Neighbourhood::VON_NEUMANN),
            (std::vector<Point>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}));
  EXPECT_EQ(map.get_neighbouring_tiles({5, 5}, Neighbourhood::MOORE),
            (std::vector<Point>{{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}}));
  door.spawn(map, 6, 5);
  const auto around = map.get_surrounding_entities({5, 5}, Neighbourhood::VON_NEUMANN);
  ASSERT_EQ(around.size(), 4u);
  EXPECT_TRUE(around[0].empty());
  // The lists run parallel to the neighbour order, left, right, up, down, so the door at (6, 5) is
  // in entry 1.
  EXPECT_EQ(around[1].size(), 1u);
}

TEST_F(MapWithoutEngine, PropsAndPlayerRefusePlacement) {
  Entity& player = map.add_entity(Actor::copy_of(entity_factories::player));
  player.place(1, 1);
  door.spawn(map, 2, 1);
  EXPECT_FALSE(map.can_place_prop_in_tile(1, 1));
  EXPECT_FALSE(map.can_place_prop_in_tile(2, 1));
  // An empty actors() list therefore does not mean that no actor stands in the way of a prop.
  EXPECT_TRUE(map.can_place_prop_in_tile(3, 1));
  // The player has no behaviour, so it is not a living actor.
  EXPECT_TRUE(map.actors().empty());
}

// Entities join in the reverse of the expected order, so a list left unsorted would fail. What is
// drawn last ends up on top.
TEST_F(MapWithoutEngine, RenderingOrderPutsActorsOverPropsOverCorpses) {
  map.add_entity(Actor::copy_of(entity_factories::player));
  door.spawn(map, 0, 0);
  map.add_entity(std::make_unique<Entity>(EntityArgs{}));
  const auto sorted = map.entities_sorted_for_rendering();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0]->render_order, RenderOrder::CORPSE);
  EXPECT_EQ(sorted[1]->render_order, RenderOrder::PROP);
  EXPECT_EQ(sorted[2]->render_order, RenderOrder::ACTOR);
}

TEST_F(MapWithoutEngine, RemoveEntitySearchesRoomsToo) {
  Room& room = map.room_holder.add_room(RoomType::QUIRE, map, {{1, 1}});
  Entity& held = room.spawn_entity(door, 1, 1);
  Entity& own = door.spawn(map, 2, 2);
  // The door belongs to the room, not to the map's own set, yet the map can take it out without
  // being told which room holds it.
  map.remove_entity(held);
  map.remove_entity(own);
  EXPECT_TRUE(map.all_entities().empty());
}

// Every way off the map or out of a room takes the entity out of the set at
// once but destroys it only when the tick ends, so that a pointer taken
// earlier in the tick stays good.
TEST_F(MapWithoutEngine, RemovalDestroysOnlyWhenTheTickEnds) {
  enum class Way { MAP, MAP_S_HOLDER, ROOM_S_HOLDER };
  struct Case {
    const char* name;
    Way way;
  };
  const Case cases[] = {
      {"through the map", Way::MAP},
      {"through the map's holder", Way::MAP_S_HOLDER},
      {"through a room's holder", Way::ROOM_S_HOLDER},
  };
  Room& room = map.room_holder.add_room(RoomType::QUIRE, map, {{3, 3}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool destroyed = false;
    // The position must be set before the entity is added, so that the empty lookup at (3, 3)
    // below shows a real removal. The flag turns true when the entity is destroyed.
    auto made = testing::mortal(destroyed, {.basics = {.x = 3, .y = 3, .name = c.name}});
    Entity& entity = c.way == Way::ROOM_S_HOLDER ? room.entity_holder.add(std::move(made))
                                                 : map.add_entity(std::move(made));
    switch (c.way) {
      case Way::MAP:
        map.remove_entity(entity);
        break;
      case Way::MAP_S_HOLDER:
        map.entity_holder.remove_entity(entity);
        break;
      case Way::ROOM_S_HOLDER:
        room.entity_holder.remove_entity(entity);
        break;
    }
    EXPECT_TRUE(map.all_entities().empty());
    EXPECT_TRUE(map.get_entities_at_location(3, 3).empty());
    EXPECT_FALSE(destroyed);
    // Reads through the old reference while the entity still lives; after end_tick() the reference
    // dangles and must not be used.
    EXPECT_EQ(entity.name, c.name);
    // Ending the map's tick also destroys what was taken out through a room's holder.
    map.end_tick();
    EXPECT_TRUE(destroyed);
  }
}

class Digging : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = testing::make_engine();
  // Declared after the engine because members are initialised in that order and this one refers
  // into it.
  GameMap& map = *engine->game_map;
};

TEST_F(Digging, BlankCellTurnsToWetMudOnce) {
  testing::flatten(map);
  map.dig_up_tile(10, 10);
  const tile_dt& dug = map.tile(10, 10);
  EXPECT_TRUE(dug.dug);
  EXPECT_EQ(dug.graphic, (graphic_dt{32, {77, 77, 77}, {39, 27, 10}}));
  EXPECT_EQ(dug.original_bg, (Rgb8{39, 27, 10}));
  EXPECT_EQ(engine->artefacts_discovered, 0);
  // A copy, since dug refers to the live tile and would compare equal to itself whatever the
  // second dig did.
  tile_dt before = dug;
  map.dig_up_tile(10, 10);
  EXPECT_EQ(map.tile(10, 10), before);
}

TEST_F(Digging, BuriedStarIsOneFindWithAnArtefactOnTheCell) {
  testing::flatten(map);
  map.artefact_tile(20, 20) = '*';
  // Taken as a baseline, so the check holds whatever the engine's map already contains.
  const std::size_t before = map.entities().size();
  map.dig_up_tile(20, 20);
  EXPECT_EQ(engine->artefacts_discovered, 1);
  EXPECT_EQ(map.entities().size(), before + 1);
  Entity* artefact = map.get_blocking_entity_at_location(20, 20);
  ASSERT_NE(artefact, nullptr);
  EXPECT_EQ(artefact->char_, '*');
  EXPECT_EQ(map.get_tile_bg_colour(20, 20), artefact->bg_colour);
  map.update();
  // This map is 200 wide, hence the index; 1001 is the walkable 1 plus 1000 for the artefact,
  // which blocks as a prop.
  EXPECT_EQ((*map.cost())[20 * 200 + 20], 1001);
  map.dig_up_tile(20, 20);
  EXPECT_EQ(engine->artefacts_discovered, 1);
}

// Digging changes the glyph and the dug flag but must leave walkability and wear as they were, so
// digging a wall does not open it to walkers.
TEST_F(Digging, UnwalkableAndWornCellsDigTheSame) {
  testing::flatten(map);
  map.tile(3, 3).walkable = false;
  map.tile(3, 3).wear = 0.2;
  map.artefact_tile(3, 3) = 'o';
  map.dig_up_tile(3, 3);
  EXPECT_TRUE(map.tile(3, 3).dug);
  EXPECT_FALSE(map.tile(3, 3).walkable);
  EXPECT_EQ(map.tile(3, 3).wear, 0.2);
  EXPECT_EQ(map.tile(3, 3).graphic.ch, 'o');
}

}  // namespace
}  // namespace veskarod
