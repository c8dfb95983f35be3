/*
 * Checks that room floors are found from the walls on the map, and that the monastery's rooms are
 * built from them. One search spreads over walkable cells within a given rectangle; the other
 * finds the inside of a walled building from the place of its sign. Tests that only read the
 * shipped grounds share one engine, while those that add rooms or lay out walls make their own.
 */
#include "shell/monastery_rooms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/colony_fixture.h"
#include "common/world_fixture.h"
#include "shell/engine.h"
#include "world/game_map.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::lay_out;
using colony_testing::make_bare_engine;
using colony_testing::stdout_lines;

// Drops both order and repeats, so a test that cares about either has to look at the vector
// itself.
std::set<Point> as_set(const std::vector<Point>& cells) { return {cells.begin(), cells.end()}; }

// The shipped grounds, as the landscape pipeline paints them.
class PaintedGrounds : public ::testing::Test {
 protected:
  // One engine serves a whole suite, and the derived Buildings suite uses the same pointer in its
  // turn, so the tests must leave its map unchanged. release() hands ownership to the raw pointer
  // that TearDownTestSuite deletes.
  static void SetUpTestSuite() { engine = testing::make_engine(3).release(); }
  static void TearDownTestSuite() {
    delete engine;
    engine = nullptr;
  }
  static GameMap& map() { return *engine->game_map; }

  static inline Engine* engine = nullptr;
};

TEST_F(PaintedGrounds, TheGarthIsEveryWalkableCellInsideItsLowWalls) {
  const std::vector<Point> garth = walkable_region(map(), {48, 35}, GARTH_FIRST, GARTH_LAST);
  EXPECT_EQ(garth.front(), (Point{48, 35}));
  std::set<Point> expected = as_set(box_between(GARTH_FIRST, GARTH_LAST));
  // The well where the garth's paths cross.
  expected.erase({48, 36});
  EXPECT_EQ(as_set(garth), expected);
  EXPECT_EQ(garth.size(), expected.size()) << "each cell once";
  // Inside walls of its own, the low walls and their openings all round.
  for (const Point wall : {Point{32, 30}, Point{64, 30}, Point{40, 24}, Point{40, 48}}) {
    EXPECT_FALSE(map().tile(wall.x, wall.y).walkable) << wall.x << "," << wall.y;
  }
  // The openings are walkable, so the walls alone would not hold the search in; the rectangle
  // does.
  for (const Point opening : {Point{48, 24}, Point{48, 48}, Point{32, 35}, Point{64, 36}}) {
    EXPECT_TRUE(map().tile(opening.x, opening.y).walkable) << opening.x << "," << opening.y;
  }
}

// Both corners belong to the floor, so the quire's {59, 7} to {87, 19} is 29 by 13 cells.
struct BuildingCase {
  RoomType type;
  Point first;
  Point last;
  // A cell of it that the grounds' README names: a clue giver's place, a door.
  Point inside;
};

class Buildings : public PaintedGrounds, public ::testing::WithParamInterface<BuildingCase> {};

TEST_P(Buildings, FloorIsTheWholeInsideOfTheWallsAndNoMore) {
  const BuildingCase& c = GetParam();
  const auto building = std::find_if(MONASTERY_BUILDINGS.begin(), MONASTERY_BUILDINGS.end(),
                                     [&](const Building& b) { return b.type == c.type; });
  ASSERT_NE(building, MONASTERY_BUILDINGS.end());
  EXPECT_TRUE(shows_sign(map(), *building));
  const std::vector<Point> floor = building_floor(map(), building->sign_at);
  // Compared as vectors, so the floor must come in the order of box_between and hold no cell
  // twice.
  EXPECT_EQ(floor, box_between(c.first, c.last));
  EXPECT_NE(std::find(floor.begin(), floor.end(), c.inside), floor.end());
}

INSTANTIATE_TEST_SUITE_P(Monastery, Buildings,
                         ::testing::Values(
                             // The church's east end, the cantor in it by the cloister door.
                             BuildingCase{RoomType::QUIRE, {59, 7}, {87, 19}, {63, 19}},
                             BuildingCase{RoomType::CELLARIUM, {13, 21}, {27, 51}, {20, 40}},
                             BuildingCase{RoomType::CHAPTER_HOUSE, {69, 24}, {87, 36}, {80, 30}},
                             BuildingCase{RoomType::DORMITORY, {69, 38}, {87, 65}, {75, 60}},
                             // The refectorian inside its door.
                             BuildingCase{RoomType::REFECTORY, {29, 53}, {67, 65}, {49, 54}}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names; five letters stop short of the space in Chapter House and
                           // still tell the buildings apart.
                           return Room::get_room_name(info.param.type).substr(0, 5);
                         });

TEST(MonasteryRooms, AreAddedInOrderWithTheCloisterFirst) {
  auto engine = testing::make_engine(3);
  GameMap& map = *engine->game_map;
  // Each room prints a line when it is created, so the call runs inside the capture. It returns
  // the cloister, although five more rooms are added after it.
  const std::vector<std::string> printed = stdout_lines([&] {
    EXPECT_EQ(add_monastery_rooms(map, {48, 35}).type, RoomType::CLOISTER);
  });
  EXPECT_EQ(printed,
            (std::vector<std::string>{"Created a new Cloister", "Created a new Quire",
                                      "Created a new Cellarium", "Created a new Chapter House",
                                      "Created a new Dormitory", "Created a new Refectory"}));
  // The garth spans columns 33 to 63 and rows 25 to 47, 31 by 23 cells, less the one the well
  // blocks: 712.
  EXPECT_EQ(map.get_room(RoomType::CLOISTER)->tiles.size(), 31U * 23U - 1U);
}

// Without the painted quarters the grounds are open grass: no building shows
// its sign, and the garth is its whole rectangle.
TEST(MonasteryRooms, OnBareGroundOnlyTheGarth) {
  auto engine = make_bare_engine();
  GameMap& map = *engine->game_map;
  stdout_lines([&] { add_monastery_rooms(map, {48, 35}); });
  ASSERT_EQ(map.room_holder.rooms().size(), 1U);
  EXPECT_EQ(as_set(map.get_room(RoomType::CLOISTER)->tiles),
            as_set(box_between(GARTH_FIRST, GARTH_LAST)));
}

TEST(BuildingFloor, StopsAtWallsWhateverTheirDoorways) {
  auto engine = make_bare_engine();
  GameMap& map = *engine->game_map;
  const auto marks = lay_out(map, {100, 100},
                             {
                                 "#########",
                                 "#.......#",
                                 "#..S.....",  // a doorway on the seed's row
                                 "#.......#",
                                 "##..#####",  // a doorway two cells wide
                                 "#.......#",
                             });
  // S stands at (103, 102), in line with both the doorway at (108, 102) and the gap at (103, 104),
  // so a search going straight along its row or column would leave the building. The floor is
  // still the 7 by 3 cells between the walls.
  EXPECT_EQ(building_floor(map, marks.at('S')[0]), box_between({101, 101}, {107, 103}));
  EXPECT_TRUE(building_floor(map, {100, 100}).empty()) << "a wall is no floor";
}

TEST(WalkableRegion, KeepsToItsRectangleAndGoesAroundWhatBlocks) {
  auto engine = make_bare_engine();
  GameMap& map = *engine->game_map;
  lay_out(map, {100, 100},
          {
              ".#...",
              ".#.#.",
              "...#.",
          });
  // The rectangle ends at column 103, so the open column 104 stays out although it touches (103,
  // 100). The way to that cell goes down column 100, along row 102 and up column 102.
  const std::vector<Point> region = walkable_region(map, {100, 100}, {100, 100}, {103, 102});
  EXPECT_EQ(as_set(region), (std::set<Point>{{100, 100},
                                             {100, 101},
                                             {100, 102},
                                             {101, 102},
                                             {102, 102},
                                             {102, 101},
                                             {102, 100},
                                             {103, 100}}));
  EXPECT_TRUE(walkable_region(map, {101, 100}, {100, 100}, {103, 102}).empty());
  EXPECT_TRUE(walkable_region(map, {104, 100}, {100, 100}, {103, 102}).empty())
      << "a start outside the rectangle";
}

}  // namespace
}  // namespace veskarod
