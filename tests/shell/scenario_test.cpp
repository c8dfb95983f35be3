// The engine builds the world its scenario describes, and every mode that
// hands back to play hands back to the scenario's play mode.
#include "shell/scenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/sdl_events.h"
#include "images/poster.h"
#include "interface/input_handlers.h"
#include "interface/placement_menus.h"
#include "interface/ui.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/entity_factories.h"

namespace veskarod {
namespace {

// A play mode of its own, told apart from the game's by its type, that
// counts how often it came back.
class OwnPlayMode : public EventHandler {
 public:
  using EventHandler::EventHandler;
  // Counts instead of acting, so a test can tell a kept mode that was brought back (count goes up)
  // from a newly made one (count starts at 0).
  void resume() override { ++resumed; }
  int resumed = 0;
};

// What the engine asked of the scenario.
struct Asked {
  // Starts at a point no test expects, so a dressing that never ran fails the comparison with {3,
  // 4}.
  Point player_at_dressing{-1, -1};
  std::string dressed_from;
  int play_modes = 0;
  // Does not own the widgets; it is kept only to compare addresses with the engine's.
  const UI* widgets = nullptr;
  Point poster_view{-1, -1};
};

// Answers the engine with fixed, recognisable values and writes down each request in Asked. Its
// hooks are const, yet they can write there because the member is a reference.
class MarkedScenario : public Scenario {
 public:
  // Asked is held by reference, so it must outlive the scenario and whatever owns the scenario.
  MarkedScenario(Asked& asked, bool keeps_play_mode = false)
      : asked_(asked), keeps_(keeps_play_mode) {}

  MapSize map_size() const override { return {20, 15}; }
  bool keeps_play_mode() const override { return keeps_; }
  Point player_start() const override { return {3, 4}; }
  void dress_map(GameMap& map, const std::string& app_path) const override {
    // Reads the player through the map, so both the map's engine pointer and the player must be in
    // place before the dressing starts.
    asked_.player_at_dressing = {map.engine->player().x, map.engine->player().y};
    asked_.dressed_from = app_path;
    map.tile(7, 8).walkable = false;
  }
  std::unique_ptr<EventHandler> make_play_mode(Engine& engine) const override {
    ++asked_.play_modes;
    return std::make_unique<OwnPlayMode>(engine);
  }
  std::unique_ptr<UI> make_widgets(Engine& engine) const override {
    auto widgets = std::make_unique<UI>(engine);
    // The address is taken before ownership leaves with the return.
    asked_.widgets = widgets.get();
    return widgets;
  }
  PosterTable make_posters(const std::string&, int view_width, int view_height) const override {
    asked_.poster_view = {view_width, view_height};
    return {};
  }

 private:
  Asked& asked_;
  bool keeps_;
};

class ScenarioTest : public ::testing::Test {
 protected:
  Asked asked;
  // Declared after asked: members are built in order, and building the engine already writes to
  // asked. Destruction runs the other way, so the scenario goes first.
  std::unique_ptr<Engine> built = build_engine(std::make_unique<MarkedScenario>(asked), "/nowhere");
  Engine& engine = *built;
};

TEST_F(ScenarioTest, TheEngineBuildsTheWorldTheScenarioDescribes) {
  EXPECT_EQ(asked.player_at_dressing, (Point{3, 4})) << "the player stands before the dressing";
  EXPECT_EQ(asked.dressed_from, "/nowhere");
  EXPECT_FALSE(engine.game_map->tile(7, 8).walkable);
  EXPECT_EQ(engine.game_map->width, 20);
  EXPECT_EQ(engine.game_map->height, 15);
  // The dressing adds no entity, so the one counted is the player.
  EXPECT_EQ(engine.game_map->entities().size(), 1U);
  EXPECT_NE(dynamic_cast<OwnPlayMode*>(&engine.event_handler()), nullptr);
  EXPECT_EQ(asked.play_modes, 1);
  EXPECT_EQ(engine.ui.get(), asked.widgets);
  EXPECT_EQ(asked.poster_view, (Point{73, 50}));
  EXPECT_EQ(engine.posters->size(), 0U);
}

TEST_F(ScenarioTest, ClosingAMenuOrTheHistoryHandsBackToAFreshPlayModeOfTheScenario) {
  engine.set_event_handler(std::make_unique<HistoryViewer>(engine));
  // The key closes the viewer, which replaces the current handler, so the next line asks the
  // engine for its handler again. The scenario does not keep its play mode here, and the count
  // goes from 1 to 2.
  engine.event_handler().handle_event(sdl_events::key(SDLK_x));
  EXPECT_NE(dynamic_cast<OwnPlayMode*>(&engine.event_handler()), nullptr);
  EXPECT_EQ(asked.play_modes, 2);

  engine.set_event_handler(std::make_unique<PropPlacer>(engine, Point{1, 1}));
  engine.event_handler().handle_event(sdl_events::key(SDLK_ESCAPE));
  EXPECT_NE(dynamic_cast<OwnPlayMode*>(&engine.event_handler()), nullptr);
  EXPECT_EQ(asked.play_modes, 3);
}

TEST(KeptPlayMode, ClosingAMenuOrTheHistoryBringsBackThePlayModeItTookOverFrom) {
  Asked asked;
  const auto engine = build_engine(std::make_unique<MarkedScenario>(asked, true), "/nowhere");
  auto* play = dynamic_cast<OwnPlayMode*>(&engine->event_handler());
  ASSERT_NE(play, nullptr);
  engine->set_event_handler(std::make_unique<HistoryViewer>(*engine));
  engine->event_handler().handle_event(sdl_events::key(SDLK_x));
  // Comparing addresses shows it is the same object, not merely another OwnPlayMode.
  EXPECT_EQ(&engine->event_handler(), play);
  EXPECT_EQ(play->resumed, 1);

  engine->set_event_handler(std::make_unique<PropPlacer>(*engine, Point{1, 1}));
  // A menu handing over to another menu keeps the play mode waiting.
  engine->set_event_handler(std::make_unique<HistoryViewer>(*engine));
  // One key leads straight to the play mode, not back to the placer. Two takeovers gave one more
  // resume, so the count is 2, and play_modes is still 1.
  engine->event_handler().handle_event(sdl_events::key(SDLK_x));
  EXPECT_EQ(&engine->event_handler(), play);
  EXPECT_EQ(play->resumed, 2);
  EXPECT_EQ(asked.play_modes, 1);
}

}  // namespace
}  // namespace veskarod
