/*
 * Wears an animal's hunger, thirst and energy down by the calendar, and turns the low levels into
 * half-time work or a duty to see to first. Nothing is remembered between calls: a fall depends on
 * `now` alone, so two calls within one minute count twice.
 */
#include "colony/needs.h"

#include "world/components/animal.h"

namespace veskarod {

namespace {
bool falls_now(DateTime now, int every) {
  // Minutes since the clock's epoch, so every animal's need falls in the same minute: with `every`
  // at 12, minutes 24 and 36 give true, 25 to 35 false.
  const auto minutes = std::chrono::floor<std::chrono::minutes>(now).time_since_epoch().count();
  return minutes % every == 0;
}
}  // namespace

void pass_minute(Animal& animal, DateTime now, Exertion exertion) {
  if (falls_now(now, HUNGER_FALLS_EVERY)) {
    animal.set_hunger(animal.hunger() - 1);
  }
  if (falls_now(now, THIRST_FALLS_EVERY)) {
    animal.set_thirst(animal.thirst() - 1);
  }
  const bool tiring = (exertion == Exertion::WORK && falls_now(now, ENERGY_FALLS_EVERY_AT_WORK)) ||
                      (exertion == Exertion::REST && falls_now(now, ENERGY_FALLS_EVERY_AT_REST));
  if (tiring) {
    animal.set_energy(animal.energy() - 1);
  }
}

bool works_in_minute(const Animal& animal, DateTime now) {
  const bool low =
      animal.hunger() < LOW_NEED || animal.thirst() < LOW_NEED || animal.energy() < LOW_NEED;
  return !low || falls_now(now, 2);
}

std::optional<Duty> pressing_need(const Animal& animal) {
  // Asked before energy, so one both starving and worn out eats first.
  if (animal.hunger() == 0 || animal.thirst() == 0) {
    return Duty::EAT;
  }
  if (animal.energy() == 0) {
    return Duty::SLEEP;
  }
  return std::nullopt;
}

void restore(Animal& animal, Duty duty) {
  if (duty == Duty::EAT) {
    animal.set_hunger(animal.max_want_level());
    animal.set_thirst(animal.max_want_level());
  } else if (duty == Duty::SLEEP) {
    animal.set_energy(animal.max_want_level());
  }
}

}  // namespace veskarod
