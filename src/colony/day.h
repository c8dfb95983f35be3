#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colony/calendar.h"
#include "colony/duty.h"
#include "world/utility.h"

namespace veskarod {

class Actor;
class BaseJob;
class Brother;
class Engine;
class GameMap;

// What the community can go without, each told in the message log at most
// once a clock hour.
enum class Lack { QUIRE, REFECTORY, DORMITORY, FARM, FOOD };
inline constexpr std::size_t LACK_COUNT = 5;

// What the colony keeps of its day beside the world itself, all plain data:
// the meals in store, how far the bells have rung, when each lack was last
// told, and the brother the player selected.
struct ColonyDay {
  int food = 0;
  // Every bell up to and including this time has rung.
  DateTime rung_until{};
  // For each lack, the clock hour it was last told in.
  std::array<std::optional<DateTime>, LACK_COUNT> told{};
  // By his name, which no other brother shares.
  std::optional<std::string> selected;
  friend bool operator==(const ColonyDay&, const ColonyDay&) = default;
};

// The day of a colony of `brothers` starting at `now`: its first bell, if
// one rings at `now`, still to ring.
ColonyDay start_day(DateTime now, std::size_t brothers);

// Rings the bells due by the engine's calendar: each calls every brother to
// the quire by a scheduled job, the office's end its end, and to what
// follows it (a meal, sleep until the next bell); the field opens after
// Terce and closes at None. A brother's scheduled jobs not yet begun make
// way for the new call.
void ring_bells(Engine& engine);

// A job of `duty` at `cell`, ending at `until` when given, else after its
// own effort; no hooks of its own.
std::unique_ptr<BaseJob> make_duty_job(Duty duty, Point cell, std::optional<DateTime> until);

// What finishing a job of `duty` does, the one place that says it: a meal
// takes one from the store and feeds `worker` (without food he only
// drinks), sleep rests him, a turn of the field fills the store.
void finish_duty(Engine& engine, Actor& worker, Duty duty);

// A need of the brother driven by `brother` that has gone to nothing sends
// him to a meal or to sleep first thing, unless he holds or waits for one
// already; where the room it needs is missing (or, for a meal, the food),
// he goes without and the message log says so.
void see_to_needs(Engine& engine, Brother& brother);

// A scheduled job whose time ran out before he reached it: a night's sleep
// whose bell has rung, its place not where he stands. An office is never
// missed: a brother late for it still goes, and it ends as he arrives.
bool has_lapsed(const BaseJob& job, Point at, DateTime now);

// Tells the lack in the message log unless it was told this clock hour.
void tell_lack(Engine& engine, Lack lack);

// The brother the player selected, while he is in play on the map.
const Actor* find_selected(const GameMap& map, const ColonyDay& day);

// The energy of every brother on the map, on average; 100 when none.
int mean_energy(const GameMap& map);

}  // namespace veskarod
