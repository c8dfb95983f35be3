/*
 * Exercises rooms as the map sees them: adding and removing them, finding them by type or by cell,
 * and using the entities they hold. The fixture gives each test a bare engine and adds rooms
 * through the map's room holder. An entity spawned in a room lives in that room's holder with no
 * map pointer, yet it must show up in location queries, drawing and movement blocking, while
 * staying out of ticking and path costs. Lookup by type gives the first room added, whereas lookup
 * by cell gives the last one added that covers it.
 */
#include "world/rooms.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>

#include <map>
#include <memory>

#include "actions/actions.h"
#include "common/colony_fixture.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::make_bare_engine;
using colony_testing::stdout_lines;

// A per-tick behaviour that counts its ticks.
class TickCounter : public PhysicalProperty {
 public:
  TickCounter(Entity* owner, std::shared_ptr<int> ticks)
      : PhysicalProperty(owner), ticks_(std::move(ticks)) {}
  void perform() override { ++*ticks_; }
  // The clone shares the counter, so ticks reach the test's count even when the entity carrying
  // the property is a copy.
  std::unique_ptr<PhysicalProperty> clone_for(Entity& owner) const override {
    return std::make_unique<TickCounter>(&owner, ticks_);
  }

 private:
  std::shared_ptr<int> ticks_;
};

class RoomsTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = make_bare_engine();
  // Must stay declared after engine: members are initialised in declaration order, and this one
  // dereferences it.
  GameMap& map = *engine->game_map;

  // Adds a room while capturing the line it prints. The pointer carries the room out of the
  // lambda, as a reference could not be bound afterwards.
  Room& add(RoomType type, std::vector<Point> tiles) {
    Room* room = nullptr;
    stdout_lines([&] { room = &map.room_holder.add_room(type, map, std::move(tiles)); });
    return *room;
  }
};

TEST(RoomTypeTest, PlaceableTypesAndNames) {
  std::vector<std::string> names;
  for (const RoomType type : get_room_types()) {
    names.push_back(Room::get_room_name(type));
  }
  // Comparing whole vectors pins the order too. NONE and CLOISTER have names, checked below, but
  // are not among the placeable types.
  EXPECT_EQ(names, (std::vector<std::string>{"Quire", "Chapter House", "Refectory", "Cellarium",
                                             "Dormitory", "Farm"}));
  EXPECT_EQ(Room::get_room_name(RoomType::NONE), "None");
  EXPECT_EQ(Room::get_room_name(RoomType::CLOISTER), "Cloister");
}

TEST_F(RoomsTest, AddingReportsTheRoomAndMakesItFindable) {
  const std::vector<std::string> lines = stdout_lines([&] {
    map.room_holder.add_room(RoomType::REFECTORY, map, {{30, 30}});
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"Created a new Refectory"}));
  ASSERT_NE(map.get_room(RoomType::REFECTORY), nullptr);
  EXPECT_EQ(map.get_room(RoomType::REFECTORY)->name(), "Refectory");
  EXPECT_EQ(map.get_room(RoomType::REFECTORY)->landscape, &map);
  // A room with no tiles is accepted and reported like any other.
  EXPECT_EQ(stdout_lines([&] { map.room_holder.add_room(RoomType::CHAPTER_HOUSE, map, {}); }),
            (std::vector<std::string>{"Created a new Chapter House"}));
}

TEST_F(RoomsTest, GetRoomGivesTheFirstAddedOfItsType) {
  for (const RoomType type : {RoomType::NONE, RoomType::CLOISTER, RoomType::FARM}) {
    EXPECT_EQ(map.get_room(type), nullptr);
  }
  Room& first = add(RoomType::DORMITORY, {{1, 1}});
  add(RoomType::QUIRE, {{2, 2}});
  add(RoomType::DORMITORY, {{3, 3}});
  // Two dormitories exist by now, and the later one must not hide the first.
  EXPECT_EQ(map.get_room(RoomType::DORMITORY), &first);
  EXPECT_EQ(map.rooms().size(), 3U);
  EXPECT_EQ(map.rooms()[1]->type, RoomType::QUIRE);
  EXPECT_EQ(map.get_room(RoomType::CLOISTER), nullptr);
}

TEST_F(RoomsTest, AFarmIsARoomOfTypeFarm) {
  Room& farm = add(RoomType::FARM, {{4, 4}, {5, 4}});
  // add_room returns a Room reference, so the cast shows that the FARM type really built the
  // derived class.
  EXPECT_NE(dynamic_cast<Farm*>(&farm), nullptr);
  EXPECT_EQ(farm.type, RoomType::FARM);
  EXPECT_EQ(farm.name(), "Farm");
  EXPECT_EQ(map.get_room(RoomType::FARM), &farm);
  EXPECT_TRUE(farm.is_point_in_room({5, 4}));
}

TEST_F(RoomsTest, PointsInAndNextToTheRoom) {
  const Room& room = add(RoomType::CELLARIUM, {{10, 10}, {11, 10}, {10, 11}});
  for (const Point inside : room.tiles) {
    EXPECT_TRUE(room.is_point_in_room(inside));
  }
  // The tiles form an L, and (11, 11) is the corner it leaves out: a bounding-box test would
  // wrongly accept it.
  for (const Point outside : {Point{11, 11}, Point{9, 10}, Point{12, 10}, Point{10, 12}}) {
    EXPECT_FALSE(room.is_point_in_room(outside));
  }
}

TEST_F(RoomsTest, RandomPointsAreUniformOverTheCells) {
  const Room& single = add(RoomType::QUIRE, {{7, 8}});
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(single.get_random_point_in_room(), (Point{7, 8}));
  }
  const Room& room = add(RoomType::QUIRE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  std::map<Point, int> seen;
  constexpr int draws = 4000;
  for (int i = 0; i < draws; ++i) {
    ++seen[room.get_random_point_in_room()];
  }
  ASSERT_EQ(seen.size(), 4U);
  for (const auto& [point, count] : seen) {
    // Each cell expects 1000 of the 4000 draws. The standard deviation is about 27, so a margin of
    // 150 is over five deviations and a uniform picker practically never fails.
    EXPECT_NEAR(count, draws / 4, 150) << point.x;
  }
}

TEST_F(RoomsTest, RoomEntitiesTakePartInQueriesAndDrawing) {
  Room& room = add(RoomType::QUIRE, {{30, 30}});
  Entity& giver = room.spawn_entity(entity_factories::clue_giver_1, 30, 30);
  EXPECT_EQ(giver.gamemap, nullptr);
  EXPECT_TRUE(room.entity_holder.contains(giver));
  // Spawning places a copy: the factory's own entity keeps x = 0 rather than taking 30.
  EXPECT_EQ(entity_factories::clue_giver_1.x, 0);

  EXPECT_EQ(map.get_blocking_entity_at_location(30, 30), &giver);
  EXPECT_EQ(map.get_entities_at_location(30, 30), (std::vector<Entity*>{&giver}));
  EXPECT_FALSE(map.can_place_prop_in_tile(30, 30));
  EXPECT_EQ(map.get_tile_bg_colour(30, 30), giver.bg_colour);
  const std::vector<Entity*> drawn = map.entities_sorted_for_rendering();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), &giver), drawn.end());
  const tcod::ConsolePtr console = tcod::new_console(75, 52);
  engine->render(*console);
  // Map cell (30, 30) is drawn at column 21, row 26, which is tile 26 * 75 + 21 = 1971 of the
  // 75-wide console.
  const TCOD_ConsoleTile& shown = console->tiles[(30 - 5 + 1) * 75 + (30 - 10 + 1)];
  EXPECT_EQ(shown.ch, '!');
  EXPECT_EQ(shown.bg.r, giver.bg_colour.r);
  // all_entities() counts the room's entity, entities() does not, hence the difference of one.
  EXPECT_EQ(map.all_entities().size(), map.entities().size() + 1);

  // It blocks a mover as one of the map's own would.
  Entity& player = engine->player();
  player.place(29, 30);
  EXPECT_EQ(stdout_lines([&] { MovementAction(&player, 1, 0).perform(); }),
            (std::vector<std::string>{"Player destination blocked by an entity!"}));
  EXPECT_EQ(player.x, 29);
}

TEST_F(RoomsTest, RoomEntitiesAreNeitherTickedNorCosted) {
  auto room_ticks = std::make_shared<int>(0);
  auto map_ticks = std::make_shared<int>(0);
  // Builds the same movement-blocking pillar for both cases, so only where it is spawned and which
  // counter it feeds can explain a difference.
  auto counting_pillar = [](std::shared_ptr<int> ticks) {
    return Prop(
        PropArgs{.basics = {.name = "Pillar", .physical_properties = {[ticks](Entity& owner) {
                                                return std::unique_ptr<PhysicalProperty>(
                                                    std::make_unique<TickCounter>(&owner, ticks));
                                              }}},
                 .blocks_movement = true});
  };
  Room& room = add(RoomType::QUIRE, {{40, 40}});
  room.spawn_entity(counting_pillar(room_ticks), 40, 40);
  counting_pillar(map_ticks).spawn(map, 42, 40);

  engine->update();

  EXPECT_EQ(*room_ticks, 0);
  EXPECT_EQ(*map_ticks, 1);
  const auto cost_at = [&](int x, int y) {
    // Row-major index into a map 200 cells wide.
    return (*map.cost())[static_cast<std::size_t>(y * 200 + x)];
  };
  // Both pillars block movement, but only the map's own raises its cell to 1001; the room's leaves
  // its cell at 1.
  EXPECT_EQ(cost_at(40, 40), 1);
  EXPECT_EQ(cost_at(42, 40), 1001);
}

TEST_F(RoomsTest, RemovingAnEntityLooksInTheRoomsToo) {
  Room& room = add(RoomType::QUIRE, {{30, 30}});
  const Entity& door = room.spawn_entity(entity_factories::door, 30, 30);
  // The door is in the room's holder, not among the map's own entities, so the removal has to
  // search the rooms. The reference is not used after this.
  map.remove_entity(door);
  EXPECT_EQ(room.entities().size(), 0U);
  EXPECT_TRUE(map.get_entities_at_location(30, 30).empty());
}

// A room taken away from among overlapping rooms: each of its cells lies in
// the last room still covering it, the rooms added after it keep theirs, its
// entities leave the map's queries at once, and the entities of the rooms
// after it are still found on their cells.
TEST_F(RoomsTest, ARoomTakenAwayGivesItsCellsBackToTheRoomsUnderIt) {
  // Along row 10 the rooms cover x = 10 to 11, 11 to 12 and 12 to 13, so each neighbouring pair
  // shares one cell. The tile at x = -1 lies off the map and must be harmless in both adding and
  // removing.
  Room& under = add(RoomType::CLOISTER, {{10, 10}, {11, 10}});
  Room& taken = add(RoomType::QUIRE, {{11, 10}, {12, 10}, {-1, 10}});
  Room& after = add(RoomType::FARM, {{12, 10}, {13, 10}});
  taken.spawn_entity(entity_factories::door, 11, 10);
  const Entity& pillar = after.spawn_entity(entity_factories::stone_pillar, 13, 10);

  ASSERT_TRUE(map.room_holder.remove_room(taken));
  EXPECT_FALSE(map.room_holder.remove_room(taken)) << "once";
  EXPECT_EQ(map.room_at({11, 10}), &under);
  // This cell was shared with the removed room, but the farm was added later and owned it all
  // along.
  EXPECT_EQ(map.room_at({12, 10}), &after);
  EXPECT_EQ(map.room_at({13, 10}), &after);
  EXPECT_EQ(map.room_at({-1, 10}), nullptr);
  EXPECT_EQ(map.get_room(RoomType::QUIRE), nullptr);
  EXPECT_EQ(map.rooms().size(), 2U);
  EXPECT_TRUE(map.get_entities_at_location(11, 10).empty());
  EXPECT_EQ(map.get_entities_at_location(13, 10),
            (std::vector<Entity*>{&after.entity_holder.at(0)}));
  // The same address as before the removal: the pillar was neither moved nor copied.
  EXPECT_EQ(&after.entity_holder.at(0), &pillar);

  // A room added after the removal is found over the rooms before it.
  Room& newest = add(RoomType::REFECTORY, {{10, 10}});
  EXPECT_EQ(map.room_at({10, 10}), &newest);
  ASSERT_TRUE(map.room_holder.remove_room(under));
  // No room covers this cell any more, while (10, 10) still belongs to the newer room on top.
  EXPECT_EQ(map.room_at({11, 10}), nullptr);
  EXPECT_EQ(map.room_at({10, 10}), &newest);
  // Lookups by cell must still hold once the tick has ended.
  map.end_tick();
  EXPECT_EQ(map.room_at({12, 10}), &after);
}

}  // namespace
}  // namespace veskarod
