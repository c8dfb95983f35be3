// The colony's pace and the engine's shares of turns that it drives.
#include "colony/turn_pace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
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

// Four steps each way are one more than the speeds allow, so the labels show 8x and 1x repeated at
// the ends. The label after the second toggle shows that the pause kept 8x.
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
  // The bounds are the second's turns divided by 60 frames. For 300 takers at 1x that is 1200 / 60
  // = 20 in every frame; for 17 takers it is 68 / 60, so a frame has 1 or 2.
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
    // The speed is reached by steps of doubling, so a case has to name 1, 2, 4 or 8; a larger one
    // would keep this loop going for ever.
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
    // The sum must be exact, so the fractions left over in single frames have to be carried on: 17
    // takers get 68 turns, not 60 and not 120.
    EXPECT_EQ(turns, 4 * static_cast<std::size_t>(c.speed) * c.takers);
    // Rounds are counted even without takers: the case with none at 2x has no turns but still 8
    // rounds, so time can pass in an empty colony.
    EXPECT_EQ(rounds, 4 * c.speed);
  }
}

TEST(TurnPace, ThePaceReachedIsMeasuredOverTheLastSecondOfPlay) {
  TurnPace pace(4);
  // Before anything is recorded there is no measured pace to show, only the chosen speed.
  EXPECT_EQ(pace.pace_text(), "4x");
  // Two rounds in each half second: 1x.
  pace.record(std::chrono::milliseconds(250), 10, 10);
  pace.record(std::chrono::milliseconds(250), 10, 10);
  EXPECT_DOUBLE_EQ(pace.reached(), 1.0);
  EXPECT_EQ(pace.pace_text(), "4x (1.0x)");
  // A second of frames at 4x pushes the slow ones out of the window.
  for (int i = 0; i < 4; ++i) {
    // 40 turns among 10 takers are 4 rounds in a quarter second, or 16 a second, which is 4x at
    // four rounds a second for 1x.
    pace.record(std::chrono::milliseconds(250), 40, 10);
  }
  EXPECT_DOUBLE_EQ(pace.reached(), 4.0);
  // The pace in brackets goes away once it matches the chosen speed.
  EXPECT_EQ(pace.pace_text(), "4x");
  EXPECT_THROW(TurnPace(3), std::invalid_argument);
}

TEST(TurnPace, PausedOrBackwardsTimeBringsNothingAndAStallIsCappedAtAQuarterSecond) {
  TurnPace pace;
  pace.toggle_pause();
  EXPECT_EQ(pace.advance(1s, 100), TurnPace::Due{});
  pace.toggle_pause();
  EXPECT_EQ(pace.advance(-1s, 100), TurnPace::Due{});
  // The 5 seconds count as 0.25, and at 1x that is one round of 100 turns. Uncapped it would be 20
  // rounds and 2000 turns at once.
  EXPECT_EQ(pace.advance(5s, 100), (TurnPace::Due{100, 1}));
}

// Counts its entity's turns.
class TurnCounter : public PhysicalProperty {
 public:
  explicit TurnCounter(Entity* owner, std::vector<std::string>* log)
      : PhysicalProperty(owner), log_(log) {}
  // The copy writes to the same log under its new owner's name, so the log has to outlive copies
  // too.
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
  // The engine remembers where a share stopped: the next one begins with C, and the seven after
  // that begin with B.
  EXPECT_EQ(turns, (std::vector<std::string>{"A", "B"}));
  engine->update_turns(2);
  EXPECT_EQ(turns, (std::vector<std::string>{"A", "B", "C", "A"}));
  turns.clear();
  engine->update_turns(7);
  EXPECT_EQ(turns, (std::vector<std::string>{"B", "C", "A", "B", "C", "A", "B"}))
      << "more turns than takers: passes of each taker at most once";
  engine->update_turns(0);
  EXPECT_EQ(turns.size(), 7U);
  // The shares add up to 2 + 2 + 7 + 0 = 11 turns. Among 3 takers that is 3 whole rounds and 2
  // turns over, and the unfinished round moves no time.
  EXPECT_EQ(engine->calendar->get_current_date_time() - calendar_before, 3 * Calendar::TICK_LENGTH)
      << "a tick of the calendar for each round the turns completed";
}

TEST(EngineTurnShares, AColonyFrameMovesTheCalendarByTheRoundsDue) {
  const auto engine = make_bare_colony();
  const auto start = engine->calendar->get_current_date_time();
  for (int frame = 0; frame < 60; ++frame) {
    engine->advance(FRAME_60HZ);
  }
  // Sixty frames make one second, which at 1x is four rounds and so four ticks. The paused second
  // that follows must leave the same total.
  EXPECT_EQ(engine->calendar->get_current_date_time() - start, 4 * Calendar::TICK_LENGTH);
  engine->pace->toggle_pause();
  for (int frame = 0; frame < 60; ++frame) {
    engine->advance(FRAME_60HZ);
  }
  EXPECT_EQ(engine->calendar->get_current_date_time() - start, 4 * Calendar::TICK_LENGTH);
}

// A frame's turns that cost more than its budget: every turn takes 100 us on
// the turn clock, so about 83 of them fill the 8.3 ms a frame's turns have.
class TurnBudget : public ::testing::Test {
 protected:
  static constexpr std::chrono::microseconds TURN_COST{100};

  // Counts each turn and moves the turn clock on by its cost.
  class DearTurn : public PhysicalProperty {
   public:
    DearTurn(Entity* owner, TurnBudget* test) : PhysicalProperty(owner), test_(test) {}
    std::unique_ptr<PhysicalProperty> clone_for(Entity& owner) const override {
      // The copy keeps the pointer to the test, so its turns would be logged and charged to the
      // same clock.
      return std::make_unique<DearTurn>(&owner, test_);
    }
    void perform() override {
      test_->turns.push_back(entity->name);
      test_->now += TURN_COST;
    }

   private:
    TurnBudget* test_;
  };

  // The takers are named by number so that a test can work out whose turn is due. The three steps
  // at the end set the pace to 8x, so calling this twice would double the names.
  void add_takers(int count) {
    for (int i = 0; i < count; ++i) {
      Actor& actor = add_actor(*engine->game_map, {30, 30}, std::to_string(i));
      actor.physical_properties.emplace_back(std::make_unique<DearTurn>(&actor, this));
    }
    // The engine reads the test's own clock, which nothing but a turn moves. Time spent is then
    // exactly the turns taken times their cost, however slow the machine.
    engine->turn_clock = [this] { return now; };
    for (int i = 0; i < 3; ++i) {
      engine->pace->faster();
    }
  }
  // A frame standing for `elapsed`, and the time its turns took.
  std::chrono::steady_clock::duration frame(std::chrono::duration<double> elapsed) {
    // The elapsed time given decides how many turns fall due; the time returned is what the turns
    // cost on the test's clock. The two are independent.
    const auto before = now;
    engine->advance(elapsed);
    return now - before;
  }
  std::chrono::seconds calendar_moved() const {
    return engine->calendar->get_current_date_time() - Calendar::start_date_time();
  }

  std::unique_ptr<Engine> engine = make_bare_colony();
  std::vector<std::string> turns;
  std::chrono::steady_clock::time_point now{};
};

TEST_F(TurnBudget, AFrameEndsInBudgetAndLaterFramesTakeTheRestInOrderOnce) {
  add_takers(200);
  // A quarter second at 8x: eight rounds due, 1600 turns. The frame's turns
  // go on to the budget and end within one turn past it.
  const auto used = frame(std::chrono::milliseconds(250));
  EXPECT_GE(used, Engine::TURN_BUDGET);
  // The upper bound allows one turn of overshoot, because a turn once begun is finished even if
  // the budget runs out during it.
  EXPECT_LE(used, Engine::TURN_BUDGET + TURN_COST);
  EXPECT_EQ(engine->turns_owed(), 1600 - turns.size());
  EXPECT_EQ(calendar_moved(), std::chrono::seconds{}) << "no round was taken whole yet";

  // Paused, what is owed waits.
  const std::size_t taken = turns.size();
  engine->pace->toggle_pause();
  frame(std::chrono::milliseconds(250));
  EXPECT_EQ(turns.size(), taken);
  // A paused frame of a quarter second neither takes owed turns nor adds new ones to them.
  EXPECT_EQ(engine->turns_owed(), 1600 - taken);
  engine->pace->toggle_pause();

  while (engine->turns_owed() > 0) {
    const std::size_t owed = engine->turns_owed();
    // A frame of no length brings no new turns, so these frames only work off what is owed. At
    // about 84 turns each, the 1600 are gone after some twenty frames.
    const auto later = frame(std::chrono::seconds{});
    if (engine->turns_owed() > 0) {
      EXPECT_GE(later, Engine::TURN_BUDGET);
      EXPECT_LE(later, Engine::TURN_BUDGET + TURN_COST);
    } else {
      EXPECT_EQ(later, owed * TURN_COST) << "the last frame takes only what is left";
    }
  }
  ASSERT_EQ(turns.size(), 1600U);
  for (std::size_t i = 0; i < turns.size(); ++i) {
    // The order runs on across frames: turn 200 belongs to taker 0 again, and a turn dropped or
    // repeated where a frame broke off would shift every name after it.
    ASSERT_EQ(turns[i], std::to_string(i % 200)) << "turn " << i;
  }
  // 1600 turns among 200 takers are 8 whole rounds, so the calendar ends where it would have
  // without the budget, only later.
  EXPECT_EQ(calendar_moved(), 8 * Calendar::TICK_LENGTH);
}

TEST_F(TurnBudget, WhatIsOwedNeverPassesAQuarterSecondAndThePaceReachedIsShown) {
  add_takers(2000);
  constexpr int FRAMES = 120;
  for (int frame_number = 0; frame_number < FRAMES; ++frame_number) {
    frame(std::chrono::duration<double>(1.0 / 60.0));
    // At 8x about 1067 turns fall due in each frame and about 84 are taken, so the debt would pass
    // 16000 within some 17 frames. The bound is 8 rounds of 2000, the quarter second's worth, and
    // the remaining frames press against it.
    EXPECT_LE(engine->turns_owed(), 2000U * 8);
  }
  // About 84 turns a frame of 1/60 s among 2000 takers: 0.63 rounds a second
  // at four rounds a second for 1x.
  const double per_frame = static_cast<double>(turns.size()) / FRAMES;
  EXPECT_NEAR(per_frame, 84.0, 1.0);
  EXPECT_NEAR(engine->pace->reached(), per_frame * 60 / 2000 / 4, 0.01);
  EXPECT_EQ(engine->pace->pace_text(), "8x (0.6x)");
  engine->pace->toggle_pause();
  EXPECT_EQ(engine->pace->pace_text(), "8x (0.6x)") << "shown while paused too";
}

TEST(EngineTurnShares, WithoutAPaceEachFrameIsOneTickWhateverItStandsFor) {
  const auto engine = make_bare_engine();
  const auto start = engine->calendar->get_current_date_time();
  for (const double seconds : {0.0, 1.0 / 60.0, 5.0}) {
    // The lengths run from nothing to 5 seconds, and each still counts as one tick; the cap and
    // the pause belong to a pace, which this engine lacks.
    engine->advance(std::chrono::duration<double>(seconds));
  }
  EXPECT_EQ(engine->calendar->get_current_date_time() - start, 3 * Calendar::TICK_LENGTH);
}

}  // namespace
}  // namespace veskarod
