#pragma once

#include <optional>

#include "colony/calendar.h"
#include "colony/duty.h"

namespace veskarod {

class Animal;

// The rates of a brother's needs, all in one place. A turn is a minute of
// the calendar; each need falls by one every so many minutes.
inline constexpr int HUNGER_FALLS_EVERY = 12;
inline constexpr int THIRST_FALLS_EVERY = 12;
inline constexpr int ENERGY_FALLS_EVERY_AT_REST = 12;
inline constexpr int ENERGY_FALLS_EVERY_AT_WORK = 6;
// Below this a brother works only every other minute.
inline constexpr int LOW_NEED = 25;
// A meal, a nap of a brother worn out outside the night, and a turn of the
// field, in turns of effort.
inline constexpr double MEAL_WORK = 20.0;
inline constexpr double NAP_WORK = 120.0;
inline constexpr double FIELD_WORK = 15.0;
// What a finished turn of the field puts in the store, in meals.
inline constexpr int HARVEST = 3;
// The store at the start, in meals for each brother.
inline constexpr int MEALS_STORED_PER_BROTHER = 4;

// What a brother is doing with a minute, as far as his needs are concerned.
enum class Exertion { REST, WORK, SLEEP };

// One minute of a brother's life at `now`: hunger and thirst fall, energy
// falls faster at work and not at all asleep.
void pass_minute(Animal& animal, DateTime now, Exertion exertion);

// Whether a brother works in the minute `now`: every minute while his needs
// are all at LOW_NEED or above, every other minute below.
bool works_in_minute(const Animal& animal, DateTime now);

// The need gone to nothing that he must see to first: a meal for hunger or
// thirst, sleep for energy; none while each is above 0.
std::optional<Duty> pressing_need(const Animal& animal);

// What the duty's end gives him: a meal fills hunger and thirst, sleep
// energy; prayer and the field nothing of his own.
void restore(Animal& animal, Duty duty);

}  // namespace veskarod
