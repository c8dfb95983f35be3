/*
 * Runs the monastery's day: bells become duty jobs, finished duties change needs and the food
 * store, and a brother in want is given a job between bells. ring_bells hands each bell due since
 * its last call to ring, which fills the brothers' schedules and opens or closes the field in the
 * shared queue. The engine's day holds the shared state: the food, how far the bells have rung and
 * when each lack was last told. ring_bells needs that day to exist, while finish_duty and
 * tell_lack also work without one.
 */
#include "colony/day.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "colony/ai.h"
#include "colony/build_orders.h"
#include "colony/horarium.h"
#include "colony/jobs.h"
#include "colony/needs.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/game_map.h"
#include "world/room_holder.h"

namespace veskarod {

namespace {

// This table and the next are indexed by the enumerator's numeric value, so their entries must
// keep the order of Lack and Duty.
constexpr std::array<std::string_view, LACK_COUNT> LACK_TEXTS{
    "No Quire: the brothers cannot pray",          "No Refectory: the brothers go hungry",
    "No Dormitory: the brothers go without sleep", "No Farm: nothing grows",
    "No food in store: the brothers go hungry",
};

constexpr std::array<std::string_view, 4> DUTY_NAMES{"Pray", "Eat", "Sleep", "Farm"};

// Draws of a free cell a brother seeing to a need makes before going without.
constexpr int CELL_DRAWS = 8;

// A missing room and a room with nowhere to stand both give an empty list, so ring tells the same
// lack for either.
std::vector<Point> free_cells(const GameMap& map, const Room* room) {
  std::vector<Point> cells;
  if (room == nullptr) {
    return cells;
  }
  for (const Point p : room->tiles) {
    if (can_stand_on(map, p)) {
      cells.push_back(p);
    }
  }
  return cells;
}

Actor* brother_actor(Entity& entity) {
  if (!entity.is_actor()) {
    return nullptr;
  }
  auto& actor = static_cast<Actor&>(entity);
  return dynamic_cast<Brother*>(actor.ai.get()) != nullptr ? &actor : nullptr;
}

// The scheduled jobs of the day not yet begun make way for a new call; what
// the player scheduled stays.
void clear_waiting_duties(Actor& actor) {
  actor.schedule.jobs.remove_if([](const auto& job) { return job->duty.has_value(); });
}

void open_field(Engine& engine) {
  GameMap& map = *engine.game_map;
  bool any = false;
  for (const auto& room : std::as_const(map.room_holder).rooms()) {
    if (room->type != RoomType::FARM) {
      continue;
    }
    // Set before the cells are looked at: a farm with every cell blocked queues no work, yet is
    // not told as a missing farm.
    any = true;
    for (const Point cell : free_cells(map, room.get())) {
      engine.jobs->queue.push(make_duty_job(Duty::FARM, cell, std::nullopt));
    }
  }
  if (!any) {
    tell_lack(engine, Lack::FARM);
  }
}

void close_field(Engine& engine) {
  // Each pass takes one field job off the queue and drops it, until none matches. A field job a
  // brother already holds is not touched.
  while (engine.jobs->queue.try_pop_if(
      [](const BaseJob& job) { return job.duty == std::optional<Duty>(Duty::FARM); })) {
  }
}

// Replaces each brother's waiting duties with at most two, the office and then the meal or sleep
// after it. A room that is lacking leaves out only its own duty.
void ring(Engine& engine, const Bell& bell) {
  GameMap& map = *engine.game_map;
  const HourOfPrayer& hour = *bell.hour;
  const std::vector<Point> stalls = free_cells(map, map.get_room(RoomType::QUIRE));
  if (stalls.empty()) {
    tell_lack(engine, Lack::QUIRE);
  }
  std::optional<Duty> then;
  std::vector<Point> then_cells;
  if (hour.then == AfterOffice::MEAL || hour.then == AfterOffice::SLEEP) {
    const bool meal = hour.then == AfterOffice::MEAL;
    then = meal ? Duty::EAT : Duty::SLEEP;
    then_cells = free_cells(map, map.get_room(meal ? RoomType::REFECTORY : RoomType::DORMITORY));
    if (then_cells.empty()) {
      tell_lack(engine, meal ? Lack::REFECTORY : Lack::DORMITORY);
    }
  }
  const DateTime office_ends = bell.at + hour.office;
  const DateTime next_bell = next_bell_after(hour, bell.at);
  // Counts brothers, not entities, so places are dealt out in turn: with 3 free stalls the fourth
  // brother, k = 3, shares stall 0.
  std::size_t k = 0;
  for (auto& entity : map.entities().entities()) {
    Actor* actor = brother_actor(*entity.get());
    if (actor == nullptr) {
      continue;
    }
    clear_waiting_duties(*actor);
    if (!stalls.empty()) {
      actor->schedule.jobs.push_back(
          make_duty_job(Duty::PRAY, stalls[k % stalls.size()], office_ends));
    }
    if (then && !then_cells.empty()) {
      const Point cell = then_cells[k % then_cells.size()];
      // Sleep gets the next bell as its end time, while a meal gets none and lasts until its
      // effort is spent.
      actor->schedule.jobs.push_back(make_duty_job(
          *then, cell, *then == Duty::SLEEP ? std::optional<DateTime>(next_bell) : std::nullopt));
    }
    ++k;
  }
  if (hour.then == AfterOffice::FIELD_OPENS) {
    open_field(engine);
  } else if (hour.then == AfterOffice::FIELD_CLOSES) {
    close_field(engine);
  }
}

// Looks at the job in hand as well as those waiting; otherwise see_to_needs would add another meal
// at each call until the first was eaten.
bool holds_or_awaits(const Brother& brother, Duty duty) {
  if (brother.passive_job && brother.passive_job->duty == duty) {
    return true;
  }
  const auto& waiting = brother.actor().schedule.jobs;
  return std::any_of(waiting.begin(), waiting.end(),
                     [duty](const auto& job) { return job->duty == duty; });
}

}  // namespace

ColonyDay start_day(DateTime now, std::size_t brothers) {
  ColonyDay day;
  day.food = static_cast<int>(brothers) * MEALS_STORED_PER_BROTHER;
  // One minute back, so that the first span ring_bells asks for is not empty even if the clock has
  // not moved.
  day.rung_until = now - std::chrono::minutes{1};
  return day;
}

void ring_bells(Engine& engine) {
  ColonyDay& day = *engine.day;
  const DateTime now = engine.calendar->get_current_date_time();
  for (const Bell& bell : bells_between(day.rung_until, now)) {
    ring(engine, bell);
  }
  // Taking the later time keeps the mark from moving back, which would let bells already rung ring
  // again.
  day.rung_until = std::max(day.rung_until, now);
}

std::unique_ptr<BaseJob> make_duty_job(Duty duty, Point cell, std::optional<DateTime> until) {
  std::string name(DUTY_NAMES.at(static_cast<std::size_t>(duty)));
  std::unique_ptr<BaseJob> job;
  // The end time decides the kind of job. ring gives prayer an end time, so the effort choice
  // below has no case for it.
  if (until) {
    job = std::make_unique<JobUntil>(std::vector<Point>{cell}, *until, nullptr, nullptr, nullptr,
                                     nullptr, std::move(name));
  } else {
    const double work = duty == Duty::EAT ? MEAL_WORK : duty == Duty::SLEEP ? NAP_WORK : FIELD_WORK;
    job = std::make_unique<JobEffort>(cell, work, nullptr, nullptr, nullptr, nullptr,
                                      std::move(name));
  }
  job->duty = duty;
  return job;
}

void finish_duty(Engine& engine, Actor& worker, Duty duty) {
  ColonyDay* day = engine.day.get();
  switch (duty) {
    case Duty::PRAY:
      return;
    case Duty::EAT:
      if (day != nullptr && day->food <= 0) {
        // Water there is, but nothing to eat.
        worker.animal.set_thirst(worker.animal.max_want_level());
        tell_lack(engine, Lack::FOOD);
        return;
      }
      // Only a meal really eaten costs food: with 1 in store the first brother to finish eats and
      // leaves 0, and the next takes the branch above, his hunger unchanged.
      if (day != nullptr) {
        --day->food;
      }
      restore(worker.animal, duty);
      return;
    case Duty::SLEEP:
      restore(worker.animal, duty);
      return;
    case Duty::FARM:
      if (day != nullptr) {
        day->food += HARVEST;
      }
      return;
  }
}

void see_to_needs(Engine& engine, Brother& brother) {
  const std::optional<Duty> need = pressing_need(brother.actor().animal);
  if (!need || holds_or_awaits(brother, *need)) {
    return;
  }
  const bool meal = *need == Duty::EAT;
  // Stops before a job is made, as the brother would otherwise walk to a meal that finish_duty
  // could not serve.
  if (meal && engine.day != nullptr && engine.day->food <= 0) {
    tell_lack(engine, Lack::FOOD);
    return;
  }
  const GameMap& map = *engine.game_map;
  const Room* room = map.get_room(meal ? RoomType::REFECTORY : RoomType::DORMITORY);
  if (room == nullptr || room->tiles.empty()) {
    tell_lack(engine, meal ? Lack::REFECTORY : Lack::DORMITORY);
    return;
  }
  // If each draw hits a cell he cannot stand on, nothing is scheduled, and a later call tries
  // again because holds_or_awaits still finds no such duty.
  for (int draw = 0; draw < CELL_DRAWS; ++draw) {
    const Point cell = room->get_random_point_in_room();
    if (can_stand_on(map, cell)) {
      // Goes ahead of everything else in his schedule. Having no end time, the job can never lapse
      // under has_lapsed.
      brother.actor().schedule.jobs.push_front(make_duty_job(*need, cell, std::nullopt));
      return;
    }
  }
}

bool has_lapsed(const BaseJob& job, Point at, DateTime now) {
  // Called to the quire, a brother goes however late; sleep ends with the
  // bell that calls him up.
  const auto* until = dynamic_cast<const JobUntil*>(&job);
  // With an end at 06:00, a sleeper still on his way keeps the job at 06:00 and loses it at 06:01;
  // one who has reached a place of the job keeps it.
  return job.duty == Duty::SLEEP && until != nullptr && until->finish_time < now &&
         std::find(job.locations.begin(), job.locations.end(), at) == job.locations.end();
}

void tell_lack(Engine& engine, Lack lack) {
  if (engine.day == nullptr) {
    return;
  }
  const DateTime hour =
      std::chrono::floor<std::chrono::hours>(engine.calendar->get_current_date_time());
  std::optional<DateTime>& told = engine.day->told.at(static_cast<std::size_t>(lack));
  // Times are cut to the hour, so a lack told at 09:05 is held back at 09:50 and told again at
  // 10:00. Each lack has its own slot and does not silence the others.
  if (told == hour) {
    return;
  }
  told = hour;
  engine.log_message(std::string(LACK_TEXTS.at(static_cast<std::size_t>(lack))));
}

const Actor* find_selected(const GameMap& map, const ColonyDay& day) {
  if (!day.selected) {
    return nullptr;
  }
  for (const auto& entity : map.entities().entities()) {
    // The selection is a name, looked up afresh on each call; the first brother bearing it is
    // taken. The brother_of test also makes the cast to Actor valid.
    if (entity->name == *day.selected && brother_of(*entity) != nullptr) {
      return static_cast<const Actor*>(entity.get());
    }
  }
  return nullptr;
}

int mean_energy(const GameMap& map) {
  long total = 0;
  long count = 0;
  for (const auto& entity : map.entities().entities()) {
    if (brother_of(*entity) != nullptr) {
      total += static_cast<const Actor&>(*entity).animal.energy();
      ++count;
    }
  }
  // Adding half the count rounds to the nearest whole number: energies 60 and 61 give (121 + 1) /
  // 2 = 61. With no brothers the answer is 100, which also avoids dividing by zero.
  return count == 0 ? 100 : static_cast<int>((total + count / 2) / count);
}

}  // namespace veskarod
