/*
 * Places the daily offices of HORARIUM on the calendar by adding each one's offset to a midnight.
 * The lookups depend on the table standing in order of ringing, and none of them keeps state.
 */
#include "colony/horarium.h"

#include <algorithm>

namespace veskarod {

DateTime rings_on(const HourOfPrayer& hour, std::chrono::sys_days day) {
  return DateTime{day} + hour.rings;
}

DateTime next_bell_after(const HourOfPrayer& hour, DateTime rang) {
  // The index comes from the address, so `hour` must be an element of HORARIUM itself, not a copy.
  const std::size_t place = static_cast<std::size_t>(&hour - HORARIUM.data());
  const auto day = std::chrono::floor<std::chrono::days>(rang);
  if (place + 1 < HORARIUM.size()) {
    return rings_on(HORARIUM[place + 1], day);
  }
  return rings_on(HORARIUM.front(), day + std::chrono::days{1});
}

std::vector<Bell> bells_between(DateTime after, DateTime upto) {
  std::vector<Bell> bells;
  if (upto <= after) {
    return bells;
  }
  after = std::max(after, upto - std::chrono::days{1});
  const auto last_day = std::chrono::floor<std::chrono::days>(upto);
  for (auto day = std::chrono::floor<std::chrono::days>(after); day <= last_day;
       day += std::chrono::days{1}) {
    for (const HourOfPrayer& hour : HORARIUM) {
      const DateTime at = rings_on(hour, day);
      // Leaving out `after` lets back-to-back spans give each bell once: 05:00 to 06:00 yields
      // Prime but not Lauds.
      if (after < at && at <= upto) {
        bells.push_back({&hour, at});
      }
    }
  }
  return bells;
}

const HourOfPrayer& hour_at(DateTime now) {
  const auto since_midnight = now - std::chrono::floor<std::chrono::days>(now);
  // Stands when nothing has rung since midnight, as at 01:00.
  const HourOfPrayer* last = &HORARIUM.back();
  for (const HourOfPrayer& hour : HORARIUM) {
    if (hour.rings <= since_midnight) {
      last = &hour;
    }
  }
  return *last;
}

}  // namespace veskarod
