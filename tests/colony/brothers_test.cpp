/*
 * Checks the names given to brothers and the way a group of them is spawned into a room. The
 * fixture builds a cloister that mixes open, unwalkable, blocked and off-map cells, and the tests
 * compare where brothers land with the open ones. Placement draws from the shared random source,
 * so a test seeds it right before the call whose draws it checks.
 */
#include "colony/brothers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "colony/ai.h"
#include "common/colony_fixture.h"
#include "platform/random_source.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::lay_out;
using colony_testing::make_bare_engine;
using colony_testing::Marks;
using colony_testing::stdout_lines;

TEST(Brothers, EveryOneOfAHundredThousandHasANameOfHisOwn) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < 100000; ++i) {
    names.insert(brother_name(i));
  }
  EXPECT_EQ(names.size(), 100000U);
  EXPECT_EQ(brother_name(0), "Brother Anselm");
}

// Of the room's seven tiles four are open: (0, 0), (2, 0), (1, 1) and (2, 1). The members declared
// further down are already initialised when the constructor body runs, so it can use map, open and
// room.
class SpawnBrothersTest : public ::testing::Test {
 protected:
  SpawnBrothersTest() {
    // O open, # unwalkable, G under a clue giver; the room's last cell lies off the map.
    const Marks marks = lay_out(map, {0, 0},
                                {
                                    "O#O",
                                    "GOO",
                                });
    entity_factories::clue_giver_1.spawn(map, marks.at('G')[0].x, marks.at('G')[0].y);
    open = marks.at('O');
    std::vector<Point> tiles = box_between({0, 0}, {2, 1});
    tiles.push_back({-1, 0});
    stdout_lines([&] { room = &map.room_holder.add_room(RoomType::CLOISTER, map, tiles); });
  }

  // Keeps the order of spawning, so comparing two results compares the draws one by one.
  std::vector<Point> cells_of(const std::vector<Actor*>& brothers) const {
    std::vector<Point> cells;
    for (const Actor* brother : brothers) {
      cells.push_back({brother->x, brother->y});
    }
    return cells;
  }

  std::unique_ptr<Engine> engine = make_bare_engine();
  GameMap& map = *engine->game_map;
  std::vector<Point> open;
  Room* room = nullptr;
};

TEST_F(SpawnBrothersTest, BrothersStandOnOpenCellsOfTheRoomAsTheRandomSourceDraws) {
  random_source::seed(3);
  // Far more brothers than the four open cells, so they have to share, and each cell is all but
  // certain to be drawn.
  const std::vector<Actor*> brothers = spawn_brothers(map, *room, 200);
  ASSERT_EQ(brothers.size(), 200U);
  std::set<Point> used;
  for (const Actor* brother : brothers) {
    used.insert({brother->x, brother->y});
    EXPECT_EQ(brother->gamemap, &map);
    EXPECT_NE(dynamic_cast<const Brother*>(brother->ai.get()), nullptr);
    EXPECT_NE(brother->fg_colour, engine->player().fg_colour) << "told apart from the player";
  }
  EXPECT_EQ(used, std::set<Point>(open.begin(), open.end())) << "every open cell, and only those";
  EXPECT_EQ(brothers[1]->name, brother_name(1));

  // The same seed must give the same cells although 200 brothers already stand there: they do not
  // close a cell to newcomers.
  random_source::seed(3);
  EXPECT_EQ(cells_of(spawn_brothers(map, *room, 200)), cells_of(brothers));
}

TEST_F(SpawnBrothersTest, NoneAskedForDrawsNothingAndARoomWithNoOpenCellRefuses) {
  random_source::seed(3);
  EXPECT_TRUE(spawn_brothers(map, *room, 0).empty());
  // If spawning nobody had used up a draw, this value would be the second after the seed and would
  // differ from the first one drawn below.
  const double next = random_source::uniform();
  random_source::seed(3);
  EXPECT_EQ(random_source::uniform(), next);

  Room* closed = nullptr;
  // The room's one tile is the unwalkable (1, 0). Asking for no brothers there is still fine;
  // asking for one throws, as there is no cell to draw.
  stdout_lines([&] { closed = &map.room_holder.add_room(RoomType::QUIRE, map, {{1, 0}}); });
  EXPECT_TRUE(spawn_brothers(map, *closed, 0).empty());
  EXPECT_THROW(spawn_brothers(map, *closed, 1), std::invalid_argument);
}

}  // namespace
}  // namespace veskarod
