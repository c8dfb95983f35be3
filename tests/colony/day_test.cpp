// The monastery's day: the hours ringing, the brothers called to the quire,
// fed and rested, and going without where a room is missing.
#include "colony/day.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "colony/ai.h"
#include "colony/calendar.h"
#include "colony/horarium.h"
#include "colony/jobs.h"
#include "colony/needs.h"
#include "colony/orders.h"
#include "common/colony_fixture.h"
#include "common/world_fixture.h"
#include "interface/message_log.h"
#include "shell/colony_scenario.h"
#include "world/components/animal.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::stdout_lines;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

const std::chrono::sys_days DAY{std::chrono::year{1190} / std::chrono::March / 21};

TEST(Horarium, BellsRingInTheirOrderAcrossMidnightAndTheHourIsTheLastRung) {
  const std::vector<Bell> night =
      bells_between(DateTime{DAY} + 19h, DateTime{DAY + std::chrono::days{1}} + 5h);
  std::vector<std::string> names;
  for (const Bell& bell : night) {
    names.emplace_back(bell.hour->name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Compline", "Matins", "Lauds"}));
  EXPECT_EQ(night.back().at, DateTime{DAY + std::chrono::days{1}} + 5h)
      << "a bell at the span's end rings";
  EXPECT_TRUE(bells_between(DateTime{DAY} + 6h, DateTime{DAY} + 6h).empty());
  EXPECT_EQ(bells_between(DateTime{DAY} - 1min, DateTime{DAY} + 6h).back().hour->name, "Prime");
  // A long span rings only its last day's bells.
  EXPECT_EQ(bells_between(DateTime{DAY}, DateTime{DAY + std::chrono::days{5}}).size(),
            HORARIUM.size());

  EXPECT_EQ(hour_at(DateTime{DAY} + 1h).name, "Compline");
  EXPECT_EQ(hour_at(DateTime{DAY} + 12h + 29min).name, "Sext");
  EXPECT_EQ(next_bell_after(HORARIUM.back(), DateTime{DAY} + 19h + 30min),
            DateTime{DAY + std::chrono::days{1}} + 2h);
}

TEST(Needs, FallWithTheMinutesFasterAtWorkNotAsleepAndSlowWorkWhenLow) {
  Animal working(30);
  Animal resting(30);
  Animal sleeping(30);
  const DateTime start{DAY};
  for (int minute = 0; minute < 120; ++minute) {
    const DateTime now = start + std::chrono::minutes{minute};
    pass_minute(working, now, Exertion::WORK);
    pass_minute(resting, now, Exertion::REST);
    pass_minute(sleeping, now, Exertion::SLEEP);
  }
  EXPECT_EQ(resting.hunger(), 100 - 120 / HUNGER_FALLS_EVERY);
  EXPECT_EQ(resting.thirst(), 100 - 120 / THIRST_FALLS_EVERY);
  EXPECT_EQ(resting.energy(), 100 - 120 / ENERGY_FALLS_EVERY_AT_REST);
  EXPECT_EQ(working.energy(), 100 - 120 / ENERGY_FALLS_EVERY_AT_WORK);
  EXPECT_EQ(sleeping.energy(), 100);
  EXPECT_EQ(sleeping.hunger(), resting.hunger());

  EXPECT_FALSE(pressing_need(resting));
  int worked = 0;
  resting.set_energy(LOW_NEED - 1);
  for (int minute = 0; minute < 10; ++minute) {
    worked += works_in_minute(resting, start + std::chrono::minutes{minute}) ? 1 : 0;
  }
  EXPECT_EQ(worked, 5);
  resting.set_energy(0);
  EXPECT_EQ(pressing_need(resting), Duty::SLEEP);
  resting.set_thirst(0);
  EXPECT_EQ(pressing_need(resting), Duty::EAT) << "food and drink come before sleep";
  restore(resting, Duty::EAT);
  EXPECT_EQ(resting.hunger(), 100);
  EXPECT_EQ(resting.thirst(), 100);
  EXPECT_EQ(resting.energy(), 0);
  restore(resting, Duty::SLEEP);
  EXPECT_EQ(resting.energy(), 100);
}

std::vector<Actor*> brothers_of(GameMap& map) {
  std::vector<Actor*> found;
  for (auto& entity : map.entities().entities()) {
    if (brother_of(*entity) != nullptr) {
      found.push_back(static_cast<Actor*>(entity.get()));
    }
  }
  return found;
}

Brother& brother(Actor& actor) { return static_cast<Brother&>(*actor.ai); }

DateTime now_of(const Engine& engine) { return engine.calendar->get_current_date_time(); }

// One round of every brother's turn, a minute of the calendar.
void run_round(Engine& engine) { engine.update_turns(engine.turn_takers()); }

int times_logged(const Engine& engine, const std::string& text) {
  int times = 0;
  for (const Message& message : engine.message_log->messages) {
    times += message.plain_text == text ? message.count : 0;
  }
  return times;
}

// A whole day of 24 brothers on the shipped grounds, from Prime to the next
// Prime: every call to the quire is answered within the hour, the meals and
// the nights restore the needs, and the work a brother held when Prime rang
// is taken up again after it.
TEST(ColonyDay, TwentyFourBrothersKeepTheHoursEatAndSleepThroughAWholeDay) {
  std::unique_ptr<Engine> engine;
  stdout_lines([&] { engine = testing::make_engine(1, std::make_unique<ColonyScenario>(24)); });
  // Every mover may step anywhere on the map.
  GameMap& map = *engine->game_map;
  const std::vector<Actor*> brothers = brothers_of(map);
  ASSERT_EQ(brothers.size(), 24U);
  ASSERT_NE(map.get_room(RoomType::QUIRE), nullptr);
  const int food_at_start = engine->day->food;
  // Work ordered before the first bell: whoever takes it prays first.
  const Point floor{40, 30};
  ASSERT_EQ(place_order(*engine, Order::floor(floor)), std::nullopt);

  // For each brother, the quire cell he was last called to and by when he
  // must stand there.
  std::map<const Actor*, std::pair<Point, DateTime>> called;
  std::set<std::string> hours_rung;
  int answered = 0;
  const Actor* held_back = nullptr;
  bool took_it_up_again = false;
  bool fed_after_supper = false;
  bool rested_after_the_night = false;
  const DateTime end = now_of(*engine) + 24h;
  Lines printed;
  // Only the turns' lines are caught, so that a failure here is shown.
  [&] {
    while (now_of(*engine) < end) {
      const DateTime now = now_of(*engine);
      const bool rings = !bells_between(now - 1min, now).empty();
      for (std::string& line : stdout_lines([&] { run_round(*engine); })) {
        printed.push_back(std::move(line));
      }
      for (const Actor* actor : brothers) {
        const Brother& b = brother(*const_cast<Actor*>(actor));
        if (rings) {
          // The office takes over at once, unless he is still at the meal
          // or the sleep he was called to before: then it waits for him.
          const BaseJob* office = b.current_job.get();
          if (office == nullptr || office->duty != Duty::PRAY) {
            const auto& waiting = actor->schedule.jobs;
            ASSERT_FALSE(waiting.empty()) << actor->name << " at " << hour_at(now).name;
            ASSERT_NE(b.current_job, nullptr);
            EXPECT_TRUE(b.current_job->duty == Duty::EAT || b.current_job->duty == Duty::SLEEP);
            office = waiting.front().get();
          }
          ASSERT_EQ(office->duty, Duty::PRAY) << actor->name << " at " << hour_at(now).name;
          ASSERT_FALSE(called.contains(actor)) << actor->name << " missed the last hour";
          called[actor] = {office->locations.front(), now + 60min};
          hours_rung.insert(std::string(hour_at(now).name));
          if (b.active_job && b.active_job->order) {
            held_back = actor;
          }
        }
        if (const auto call = called.find(actor); call != called.end()) {
          if (Point{actor->x, actor->y} == call->second.first) {
            ++answered;
            called.erase(call);
          } else {
            ASSERT_LT(now, call->second.second) << actor->name << " never reached the quire";
          }
        }
        if (actor == held_back && b.is_assigned_active_job() && b.current_job->order) {
          took_it_up_again = true;
        }
      }
      if (now == DateTime{DAY} + 19h + 25min) {
        fed_after_supper = std::all_of(brothers.begin(), brothers.end(), [](const Actor* a) {
          return a->animal.hunger() > 90 && a->animal.thirst() > 90;
        });
      }
      if (now == DateTime{DAY + std::chrono::days{1}} + 2h + 5min) {
        rested_after_the_night = std::all_of(brothers.begin(), brothers.end(), [](const Actor* a) {
          return a->animal.energy() > 95;
        });
      }
    }
  }();
  EXPECT_EQ(hours_rung.size(), HORARIUM.size());
  EXPECT_EQ(answered, 24 * 8 - static_cast<int>(called.size()));
  EXPECT_GE(answered, 24 * 7) << "all but the last call answered by the day's end";
  EXPECT_TRUE(fed_after_supper);
  EXPECT_TRUE(rested_after_the_night);
  ASSERT_NE(held_back, nullptr) << "the floor was taken up before Prime";
  EXPECT_TRUE(took_it_up_again);
  EXPECT_NE(std::find(printed.begin(), printed.end(), "Completed job + Build Floor"),
            printed.end());
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Completed job + Eat"), 24 * 2);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Completed job + Sleep"), 24 * 2);
  EXPECT_EQ(engine->day->food, food_at_start - 24 * 2) << "no farm yet: the store only shrinks";
  EXPECT_EQ(times_logged(*engine, "No Farm: nothing grows"), 1);
}

// A colony of the bare world with a day: a cloister, a quire and a
// dormitory, and no refectory.
TEST(ColonyDay, WithoutARefectoryHungerGoesToNothingAndTheLogSaysSoOnceAnHour) {
  auto engine = colony_testing::make_bare_colony(5);
  GameMap& map = *engine->game_map;
  stdout_lines([&] {
    map.room_holder.add_room(RoomType::CLOISTER, map, box_between({40, 30}, {50, 40}));
    map.room_holder.add_room(RoomType::QUIRE, map, box_between({60, 30}, {64, 34}));
    map.room_holder.add_room(RoomType::DORMITORY, map, box_between({40, 45}, {44, 48}));
  });
  engine->day = std::make_unique<ColonyDay>(start_day(now_of(*engine), 4));
  std::vector<Actor*> brothers;
  for (int i = 0; i < 4; ++i) {
    Actor& actor = colony_testing::add_actor(map, {42 + i, 32});
    actor.ai = std::make_unique<Brother>(&actor);
    brothers.push_back(&actor);
  }
  const std::string hungry = "No Refectory: the brothers go hungry";
  std::set<DateTime> told_in;
  int told = 0;
  const DateTime end = now_of(*engine) + 24h;
  stdout_lines([&] {
    while (now_of(*engine) < end) {
      const DateTime hour = std::chrono::floor<std::chrono::hours>(now_of(*engine));
      run_round(*engine);
      const int now_told = times_logged(*engine, hungry);
      if (now_told > told) {
        EXPECT_EQ(now_told, told + 1);
        EXPECT_TRUE(told_in.insert(hour).second) << "told twice in one hour";
        told = now_told;
      }
    }
  });
  for (const Actor* actor : brothers) {
    EXPECT_EQ(actor->animal.hunger(), 0) << actor->name;
  }
  // Told at Sext and Vespers, and each hour once the hunger had gone to nothing.
  EXPECT_GE(told, 3);
  EXPECT_EQ(times_logged(*engine, "No Refectory: the brothers go hungry"), told);
}

}  // namespace
}  // namespace veskarod
