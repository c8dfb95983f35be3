/*
 * Checks how the engine draws the map on the console and keeps the view in step with the player. A
 * map cell lands at its offset from the view's origin plus one, because a one-cell frame surrounds
 * the 73 by 50 viewport: the player at (48, 35) shows at (39, 31). Small moves shift a pawn inside
 * a cage, and moves past its bound scroll the origin instead. The last tests cover the mouse's
 * cell, the deferred change of event handler and the cost grid after an update.
 */
#include "shell/engine.h"

#include <gtest/gtest.h>
#include <libtcod/console.h>

#include "common/world_fixture.h"
#include "interface/input_handlers.h"
#include "world/entity.h"
#include "world/entity_factories.h"

namespace veskarod {
namespace {

class EngineTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = testing::make_engine();
  tcod::ConsolePtr console = tcod::new_console(75, 52);

  // Tiles lie row by row, so the 75 here has to match the console's width above: cell(39, 31)
  // reads index 31 * 75 + 39 = 2364.
  const TCOD_ConsoleTile& cell(int x, int y) const { return console->tiles[y * 75 + x]; }
};

TEST_F(EngineTest, StartsWithThePlayerAtItsPlaceAndTheViewAtItsOrigin) {
  EXPECT_EQ((std::pair<int, int>{engine->player().x, engine->player().y}), (std::pair{48, 35}));
  EXPECT_EQ(engine->player().gamemap, engine->game_map.get());
  EXPECT_TRUE(engine->game_map->entities().contains(engine->player()));
  EXPECT_EQ((std::pair{engine->map_render_x, engine->map_render_y}), (std::pair{10, 5}));
  EXPECT_EQ(engine->artefacts_discovered, 0);
  EXPECT_FALSE(engine->is_mouse_in_map());
}

TEST_F(EngineTest, RenderCopiesTheViewportAndDrawsThePlayerOnItsCellsBackground) {
  GameMap& map = *engine->game_map;
  map.tile(10, 5).graphic = graphic_dt{'a', {1, 2, 3}, {4, 5, 6}};
  map.tile(82, 54).graphic = graphic_dt{'z', {1, 2, 3}, {4, 5, 6}};
  engine->render(*console);
  EXPECT_EQ(cell(1, 1).ch, 'a');
  EXPECT_EQ(cell(1, 1).bg, (TCOD_ColorRGBA{4, 5, 6, 255}));
  EXPECT_EQ(cell(73, 50).ch, 'z');
  // The frame around the viewport is left alone.
  EXPECT_EQ(cell(0, 0).ch, 0x20);
  EXPECT_EQ(cell(74, 51).bg, (TCOD_ColorRGBA{0, 0, 0, 255}));
  const TCOD_ConsoleTile& player = cell(39, 31);
  EXPECT_EQ(player.ch, '@');
  EXPECT_EQ(player.fg, (TCOD_ColorRGBA{255, 255, 255, 255}));
  const graphic_dt& ground = map.tile(48, 35).graphic;
  EXPECT_EQ(player.bg, (TCOD_ColorRGBA{ground.bg.r, ground.bg.g, ground.bg.b, 255}));
}

TEST_F(EngineTest, EntitiesJustOutsideTheViewportLandOnTheFrame) {
  GameMap& map = *engine->game_map;
  entity_factories::door.spawn(map, engine->map_render_x - 1, 20);
  // One column further left than the door, so its console column would be 8 - 10 + 1 = -1, which
  // does not exist; the scan of column 0 below checks that it is not drawn there instead.
  entity_factories::stone_pillar.spawn(map, engine->map_render_x - 2, 21);
  engine->render(*console);
  EXPECT_EQ(cell(0, 20 - 5 + 1).ch, 0x2229);
  for (int y = 0; y < 52; ++y) {
    EXPECT_NE(cell(0, y).ch, 'o');
  }
}

TEST_F(EngineTest, HigherRenderOrderCoversLower) {
  GameMap& map = *engine->game_map;
  entity_factories::stone_pillar.spawn(map, 48, 35);
  engine->render(*console);
  EXPECT_EQ(cell(39, 31).ch, '@');
}

TEST_F(EngineTest, ThePlayerShowsAboveAnotherActorOnItsCell) {
  GameMap& map = *engine->game_map;
  // A copy of the player's own prototype has the same render order, so that order alone cannot
  // decide which of the two is on top.
  auto other = Actor::copy_of(entity_factories::player);
  other->char_ = 'B';
  map.add_entity(std::move(other)).place(48, 35);
  engine->render(*console);
  EXPECT_EQ(cell(39, 31).ch, '@');
}

struct CageCase {
  const char* name;
  int steps_right;
  int expected_render_x;
  int expected_pawn_x;
};

class MovementCage : public ::testing::TestWithParam<CageCase> {};

TEST_P(MovementCage, ScrollsOnlyPastTheBound) {
  const auto engine = testing::make_engine();
  for (int i = 0; i < GetParam().steps_right; ++i) {
    engine->update_movement_cage(1, 0);
  }
  EXPECT_EQ(engine->map_render_x, GetParam().expected_render_x);
  EXPECT_EQ(engine->map_movement_pawn.x, GetParam().expected_pawn_x);
  EXPECT_EQ(engine->map_render_y, 5);
}

// The pawn starts at 5, so twelve steps bring it to 17 without scrolling, and the thirteenth moves
// the view instead. Of 200 steps, 12 fill the cage, 117 scroll from 10 to 127, where the 73-column
// view ends at column 199, and the last 71 push the pawn on to 17 + 71 = 88.
INSTANTIATE_TEST_SUITE_P(Cases, MovementCage,
                         ::testing::Values(CageCase{"TwelveStepsStayInside", 12, 10, 17},
                                           CageCase{"ThirteenthScrolls", 13, 11, 17},
                                           CageCase{"FarRightStopsAtTheEdge", 200, 127, 88}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, CageAtTheEdgeScrollsBackOnlyPastTheOppositeBound) {
  // The edge is reached after 129 steps, 12 inside the cage and 117 scrolling; the 130th leaves
  // the pawn at 18, one past its usual bound.
  for (int i = 0; i < 130; ++i) engine->update_movement_cage(1, 0);
  ASSERT_EQ(engine->map_render_x, 127);
  const int pawn = engine->map_movement_pawn.x;
  // Walking back does not scroll until the pawn is below -7.
  for (int i = 0; i < pawn + 7; ++i) engine->update_movement_cage(-1, 0);
  EXPECT_EQ(engine->map_render_x, 127);
  // The 25 steps before this took the pawn from 18 to -7; this one would make it -8, so the view
  // moves back and the pawn stays.
  engine->update_movement_cage(-1, 0);
  EXPECT_EQ(engine->map_render_x, 126);
  EXPECT_EQ(engine->map_movement_pawn.x, -7);
}

TEST_F(EngineTest, DiagonalExcessScrollsOneAxisPerCall) {
  engine->map_movement_pawn = {17, 13};
  // Both axes go over their bounds, to 18 and 14, but this call settles only x. The y excess stays
  // in the pawn until the next call, which settles it even without any movement.
  engine->update_movement_cage(1, 1);
  EXPECT_EQ((std::pair{engine->map_render_x, engine->map_render_y}), (std::pair{11, 5}));
  EXPECT_EQ(engine->map_movement_pawn, (Point{17, 14}));
  engine->update_movement_cage(0, 0);
  EXPECT_EQ(engine->map_render_y, 6);
  EXPECT_EQ(engine->map_movement_pawn, (Point{17, 13}));
}

TEST_F(EngineTest, ViewportConversions) {
  EXPECT_EQ(engine->convert_map_to_screen({10, 5}), (Point{0, 0}));
  EXPECT_EQ(engine->convert_map_to_screen({48, 35}), (Point{38, 30}));
  EXPECT_TRUE(engine->is_point_in_rendered_map({10, 5}));
  EXPECT_TRUE(engine->is_point_in_rendered_map({82, 54}));
  EXPECT_FALSE(engine->is_point_in_rendered_map({83, 54}));
  EXPECT_FALSE(engine->is_point_in_rendered_map({9, 5}));
  EXPECT_TRUE(engine->game_map->in_rendered_map(48, 35));
}

struct MouseCase {
  const char* name;
  Point cell;
  bool in_map;
};

class MouseInMap : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseInMap, OnlyViewportCellsCount) {
  const auto engine = testing::make_engine();
  engine->mouse_location = GetParam().cell;
  EXPECT_EQ(engine->is_mouse_in_map(), GetParam().in_map);
}

INSTANTIATE_TEST_SUITE_P(Cells, MouseInMap,
                         ::testing::Values(MouseCase{"TopLeftFrame", {0, 0}, false},
                                           MouseCase{"LeftFrame", {0, 20}, false},
                                           MouseCase{"RightFrame", {74, 20}, false},
                                           MouseCase{"TopFrame", {30, 0}, false},
                                           MouseCase{"BottomFrame", {30, 51}, false},
                                           MouseCase{"FirstViewportCell", {1, 1}, true},
                                           MouseCase{"LastViewportCell", {73, 50}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ModeSwitchTakesEffectAtTheNextLookUp) {
  EventHandler& first = engine->event_handler();
  engine->set_event_handler(std::make_unique<EventHandler>(*engine));
  // The old mode is still alive and current until the loop looks again.
  EXPECT_EQ(&first.engine, engine.get());
  // This look-up brings in the new handler, so first may refer to a destroyed object from here on;
  // only its address is compared.
  EXPECT_NE(&engine->event_handler(), &first);
}

TEST_F(EngineTest, UpdateRebuildsTheCostGridEachTick) {
  engine->update();
  ASSERT_NE(engine->game_map->cost(), nullptr);
  engine->game_map->tile(0, 0).walkable = !engine->game_map->tile(0, 0).walkable;
  // Copied as a number, since the next update may replace or overwrite the grid behind the
  // pointer.
  const int before = (*engine->game_map->cost())[0];
  engine->update();
  EXPECT_NE((*engine->game_map->cost())[0], before);
}

}  // namespace
}  // namespace veskarod
