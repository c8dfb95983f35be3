/*
 * Performs actions on a freshly built engine and checks what they change: positions, the view,
 * printed refusals, ground wear, posters and finds. The player starts at (48, 35) with the pawn at
 * (5, 5), so the hedge and the clue giver each leave one free cell before they block. Random draws
 * come from the shared random_source, so a test that needs an exact draw seeds or scripts it
 * before acting.
 */
#include "actions/actions.h"

#include <gtest/gtest.h>

#include "common/fake_clock.h"
#include "common/world_fixture.h"
#include "images/poster.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/on_touch.h"

namespace veskarod {
namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A poster shown stays up: its hide waits for a clock that never moves.
    engine->poster_timers = test::timers_on(clock);
    testing::flatten(map);
    // A hedge two cells above the player, and a clue giver two to its left.
    map.tile(48, 33).walkable = false;
    giver = &entity_factories::clue_giver_1.spawn(map, 46, 35);
  }

  Point player_at() const { return {player.x, player.y}; }

  test::FakeClock clock;
  // Members are built in this order: map and player are references into the engine, so they must
  // follow it. The clock comes before the engine and so is destroyed after it, as the poster
  // timers are made on that clock.
  std::unique_ptr<Engine> engine = testing::make_engine();
  GameMap& map = *engine->game_map;
  Actor& player = engine->player();
  Entity* giver = nullptr;
};

TEST_F(ActionsTest, RefusedMovesPrintTheirLineAndChangeNothing) {
  struct Case {
    const char* name;
    Point step;
    std::string line;
  };
  // Each case walks from a fresh start one step short of the obstacle.
  const Case cases[] = {
      {"tile", {0, -1}, "Player's destination blocked by tile!\n"},
      {"entity", {-1, 0}, "Player destination blocked by an entity!\n"},
  };
  for (const Case& c : cases) {
    player.place(48, 35);
    // This first step is meant to succeed, to (48, 34) or (47, 35). The pawn is read after it, so
    // that only the refused second step is compared.
    MovementAction(&player, c.step.x, c.step.y).perform();
    const Point before = player_at();
    const Point pawn = engine->map_movement_pawn;
    CaptureStdout();
    MovementAction(&player, c.step.x, c.step.y).perform();
    EXPECT_EQ(GetCapturedStdout(), c.line) << c.name;
    EXPECT_EQ(player_at(), before) << c.name;
    EXPECT_EQ(engine->map_movement_pawn, pawn) << c.name;
  }
}

TEST_F(ActionsTest, OutOfBoundsAtTheMapEdge) {
  engine->map_render_x = 127;
  player.place(199, 35);
  CaptureStdout();
  // The step would lead to column 200; the refusal must also leave the view unscrolled.
  BumpAction(&player, 1, 0).perform();
  EXPECT_EQ(GetCapturedStdout(), "Player is trying to move out of bounds!\n");
  EXPECT_EQ(player_at(), (Point{199, 35}));
  EXPECT_EQ(engine->map_render_x, 127);
}

TEST_F(ActionsTest, OtherMoversAreHeldToTheViewport) {
  Entity& walker = map.add_entity(Actor::copy_of(entity_factories::player));
  walker.name = "Brother Anselm";
  walker.place(9, 35);  // just left of the viewport's first column
  CaptureStdout();
  // The step right enters column 10, the view's first, without a word. The step back to 9 would
  // leave the view, which gives the one line expected.
  MovementAction(&walker, 1, 0).perform();
  MovementAction(&walker, -1, 0).perform();
  EXPECT_EQ(GetCapturedStdout(), "Brother Anselm is trying to move out of bounds!\n");
}

TEST_F(ActionsTest, UnderTheMapsBoundsOthersWalkOffTheViewAndOnlyThePlayerScrollsIt) {
  engine->movement_bounds = MovementBounds::MAP;
  Entity& walker = map.add_entity(Actor::copy_of(entity_factories::player));
  walker.name = "Brother Anselm";
  walker.place(9, 35);  // just left of the viewport's first column
  CaptureStdout();
  MovementAction(&walker, -1, 0).perform();
  // 9 - 1 + 30 = 38, all of it silent, though the walk starts outside the view.
  for (int i = 0; i < 30; ++i) {
    MovementAction(&walker, 1, 0).perform();
  }
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ((Point{walker.x, walker.y}), (Point{38, 35}));
  EXPECT_EQ(engine->map_render_x, 10) << "a worker's steps leave the view alone";
  EXPECT_EQ(engine->map_movement_pawn, (Point{5, 5}));

  // A corner of the map, so that both the step left and the step down are refused.
  walker.place(0, 149);
  CaptureStdout();
  MovementAction(&walker, -1, 0).perform();
  MovementAction(&walker, 0, 1).perform();
  EXPECT_EQ(GetCapturedStdout(),
            "Brother Anselm is trying to move out of bounds!\n"
            "Brother Anselm is trying to move out of bounds!\n")
      << "the map's edge still refuses, with the line";

  // Twelve steps take the pawn from 5 to 17; the thirteenth leaves it there and moves the view
  // from 10 to 11.
  for (int i = 0; i < 13; ++i) {
    MovementAction(&player, 1, 0).perform();
  }
  EXPECT_EQ(engine->map_render_x, 11) << "the player's thirteenth step scrolls, as in the game";
  EXPECT_EQ(engine->map_movement_pawn, (Point{17, 5}));
}

TEST_F(ActionsTest, BumpTouchesABlockingEntityInsteadOfMoving) {
  player.place(47, 35);
  CaptureStdout();
  BumpAction(&player, -1, 0).perform();
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(player_at(), (Point{47, 35}));
  EXPECT_EQ(engine->map_movement_pawn, (Point{5, 5}));
  // The touch shows up only here: the poster is no longer invisible, while player and pawn stay
  // put.
  EXPECT_FALSE(engine->posters->find("clue1")->invisible.load());
}

TEST_F(ActionsTest, TouchingAnEntityWithoutTouchBehaviourDoesNothing) {
  Entity& stone = entity_factories::stone_pillar.spawn(map, 49, 35);
  // Blocking makes the bump a touch; otherwise the player could simply walk onto the cell.
  stone.blocks_movement = true;
  CaptureStdout();
  BumpAction(&player, 1, 0).perform();
  TouchAction(&player, 0, 1).perform();  // nothing there at all
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(player_at(), (Point{48, 35}));
}

TEST_F(ActionsTest, MoveWearsTheGroundTowardsDryMud) {
  random_source::seed(99);
  const double r = random_source::uniform();
  // Seeding again with the same number makes the move draw the r just read.
  random_source::seed(99);
  BumpAction(&player, 1, 0).perform();
  const tile_dt& ground = map.tile(49, 35);
  EXPECT_EQ(player_at(), (Point{49, 35}));
  // For r = 0.5 this is 1 - 80 * 0.00125 = 0.9, the figure the next test expects.
  EXPECT_DOUBLE_EQ(ground.wear, 1.0 - 80 * (r * 0.0025));
  EXPECT_EQ(Colour(ground.graphic.bg), colour_lerp(DRY_MUD_BROWN, GRASS_GREEN, ground.wear));
  EXPECT_EQ(ground.original_bg, to_rgb8(GRASS_GREEN));
  EXPECT_EQ(engine->map_movement_pawn, (Point{6, 5}));
}

TEST_F(ActionsTest, FirstStepOnFreshGrassAtHalfADraw) {
  random_source::script_uniform({0.5});
  MovementAction(&player, 1, 0).perform();
  EXPECT_DOUBLE_EQ(map.tile(49, 35).wear, 0.9);
  EXPECT_EQ(map.tile(49, 35).graphic.bg, (Rgb8{25, 45, 10}));
}

TEST_F(ActionsTest, WearStopsAtZeroAndWeightZeroLeavesIt) {
  // Almost no wear is left and the weight is huge, so an exact 0.0 shows that the value is held at
  // zero.
  map.tile(49, 35).wear = 0.0001;
  player.weight = 100000;
  MovementAction(&player, 1, 0).perform();
  EXPECT_EQ(map.tile(49, 35).wear, 0.0);
  EXPECT_EQ(Colour(map.tile(49, 35).graphic.bg), DRY_MUD_BROWN);

  player.weight = 0;
  map.tile(50, 35).wear = 0.5;
  // A colour that no blend left here: with weight 0 the wear stays at 0.5, yet the background is
  // worked out anew from the wear instead of from this value.
  map.tile(50, 35).graphic.bg = {1, 1, 1};
  MovementAction(&player, 1, 0).perform();
  EXPECT_EQ(map.tile(50, 35).wear, 0.5);
  EXPECT_EQ(Colour(map.tile(50, 35).graphic.bg), (Colour{59, 61, 28}));
}

TEST_F(ActionsTest, FindsCountUpAndOnlyFiveLeaveArtefacts) {
  for (int find = 1; find <= 7; ++find) {
    const int x = 20 + find;
    map.artefact_tile(x, 40) = '*';
    player.place(x, 40);
    DigAction(&player).perform();
    EXPECT_EQ(engine->artefacts_discovered, find);
    // The player still stands on this cell, so the null expected for finds six and seven also
    // relies on the player not counting as blocking.
    Entity* artefact = map.get_blocking_entity_at_location(x, 40);
    if (find <= 5) {
      // Stops the test on null, as the next line dereferences the pointer. The cast there is
      // unchecked and relies on an artefact's touch behaviour being an OnTouchPoster.
      ASSERT_NE(artefact, nullptr);
      const auto* touch = static_cast<const OnTouchPoster*>(artefact->touch_behaviour());
      EXPECT_EQ(touch->poster, "artefact" + std::to_string(find));
    } else {
      EXPECT_EQ(artefact, nullptr);
    }
  }
  // Two further finds without artefacts leave the fifth poster showing.
  EXPECT_FALSE(engine->posters->find("artefact5")->invisible.load());
}

TEST_F(ActionsTest, AbstractPerformFailsClearly) {
  EXPECT_THROW(Action(&player).perform(), NotImplementedError);
  EXPECT_THROW(ActionWithDirection(&player, 1, 0).perform(), NotImplementedError);
}

TEST_F(ActionsTest, EscapeRequestsTheQuitAndWaitDoesNothing) {
  // Waiting is checked first, since a quit already requested would hide whether waiting had asked
  // for one.
  WaitAction(&player).perform();
  EXPECT_FALSE(engine->quit_requested());
  EscapeAction(&player).perform();
  EXPECT_TRUE(engine->quit_requested());
}

}  // namespace
}  // namespace veskarod
