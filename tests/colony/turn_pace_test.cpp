// The colony's pace and the engine's shares of turns that it drives.
#include "colony/turn_pace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "colony/calendar.h"
#include "common/colony_fixture.h"
#include "world/components/physical_property.h"

namespace veskarod {
namespace {

using colony_testing::add_actor;
using colony_testing::make_bare_colony;
using colony_testing::make_bare_engine;
using namespace std::chrono_literals;

constexpr std::chrono::duration<double> FRAME_60HZ{1.0 / 60.0};

TEST(TurnPace, SpeedsStepBetweenOneAndEightTimesAndPauseKeepsTheSpeed) {
  TurnPace pace;
  std::vector<std::string> labels{pace.label()};
  for (int i = 0; i < 4; ++i) {
    pace.faster();
    labels.push_back(pace.label());
  }
  pace.toggle_pause();
  labels.push_back(pace.label());
  pace.toggle_pause();
  labels.push_back(pace.label());
  for (int i = 0; i < 4; ++i) {
    pace.slower();
    labels.push_back(pace.label());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"1x", "2x", "4x", "8x", "8x", "Paused", "8x", "4x",
                                              "2x", "1x", "1x"}));
}

// At 1x every taker has four turns a second; the turns of a second are spread
// evenly over its frames, whatever the number of takers.
TEST(TurnPace, EachFrameCarriesAnEvenShareOfTheSecondsTurns) {
  struct Case {
    int speed;
    std::size_t takers;
    std::size_t per_frame_low;
    std::size_t per_frame_high;
  };
  const Case cases[] = {
      {1, 300, 20, 20},   {1, 15, 1, 1}, {1, 17, 1, 2},
      {8, 300, 160, 160}, {2, 0, 0, 0},  {1, 100000, 6666, 6667},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", takers " + std::to_string(c.takers));
    TurnPace pace;
    while (pace.speed() < c.speed) {
      pace.faster();
    }
    std::size_t turns = 0;
    int rounds = 0;
    for (int frame = 0; frame < 60; ++frame) {
      const TurnPace::Due due = pace.advance(FRAME_60HZ, c.takers);
      EXPECT_GE(due.turns, c.per_frame_low) << "frame " << frame;
      EXPECT_LE(due.turns, c.per_frame_high) << "frame " << frame;
      turns += due.turns;
      rounds += due.rounds;
    }
    EXPECT_EQ(turns, 4 * static_cast<std::size_t>(c.speed) * c.takers);
    EXPECT_EQ(rounds, 4 * c.speed);
  }
}

TEST(TurnPace, PausedOrBackwardsTimeBringsNothingAndAStallIsCappedAtAQuarterSecond) {
  TurnPace pace;
  pace.toggle_pause();
  EXPECT_EQ(pace.advance(1s, 100), TurnPace::Due{});
  pace.toggle_pause();
  EXPECT_EQ(pace.advance(-1s, 100), TurnPace::Due{});
  EXPECT_EQ(pace.advance(5s, 100), (TurnPace::Due{100, 1}));
}

// Counts its entity's turns.
class TurnCounter : public PhysicalProperty {
 public:
  explicit TurnCounter(Entity* owner, std::vector<std::string>* log)
      : PhysicalProperty(owner), log_(log) {}
  std::unique_ptr<PhysicalProperty> clone_for(Entity& owner) const override {
    return std::make_unique<TurnCounter>(&owner, log_);
  }
  void perform() override { log_->push_back(entity->name); }

 private:
  std::vector<std::string>* log_;
};

TEST(EngineTurnShares, SharesGoRoundRobinOverTheSetSkippingThePlayer) {
  const auto engine = make_bare_engine();
  GameMap& map = *engine->game_map;
  std::vector<std::string> turns;
  for (const char* name : {"A", "B", "C"}) {
    Actor& actor = add_actor(map, {30, 30}, name);
    actor.physical_properties.emplace_back(std::make_unique<TurnCounter>(&actor, &turns));
  }
  EXPECT_EQ(engine->turn_takers(), 3U);
  const auto calendar_before = engine->calendar->get_current_date_time();

  engine->update_turns(2);
  EXPECT_EQ(turns, (std::vector<std::string>{"A", "B"}));
  engine->update_turns(2);
  EXPECT_EQ(turns, (std::vector<std::string>{"A", "B", "C", "A"}));
  turns.clear();
  engine->update_turns(7);
  EXPECT_EQ(turns, (std::vector<std::string>{"B", "C", "A", "B", "C", "A", "B"}))
      << "more turns than takers: passes of each taker at most once";
  engine->update_turns(0);
  EXPECT_EQ(turns.size(), 7U);
  EXPECT_EQ(engine->calendar->get_current_date_time(), calendar_before)
      << "the pace moves the calendar, not the shares";
}

TEST(EngineTurnShares, AColonyFrameMovesTheCalendarByTheRoundsDue) {
  const auto engine = make_bare_colony();
  const auto start = engine->calendar->get_current_date_time();
  for (int frame = 0; frame < 60; ++frame) {
    engine->advance(FRAME_60HZ);
  }
  EXPECT_EQ(engine->calendar->get_current_date_time() - start, 4 * Calendar::TICK_LENGTH);
  engine->pace->toggle_pause();
  for (int frame = 0; frame < 60; ++frame) {
    engine->advance(FRAME_60HZ);
  }
  EXPECT_EQ(engine->calendar->get_current_date_time() - start, 4 * Calendar::TICK_LENGTH);
}

TEST(EngineTurnShares, WithoutAPaceEachFrameIsOneTickWhateverItStandsFor) {
  const auto engine = make_bare_engine();
  const auto start = engine->calendar->get_current_date_time();
  for (const double seconds : {0.0, 1.0 / 60.0, 5.0}) {
    engine->advance(std::chrono::duration<double>(seconds));
  }
  EXPECT_EQ(engine->calendar->get_current_date_time() - start, 3 * Calendar::TICK_LENGTH);
}

}  // namespace
}  // namespace veskarod
