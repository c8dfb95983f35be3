#pragma once

#include <array>
#include <chrono>
#include <string_view>
#include <vector>

#include "colony/calendar.h"

namespace veskarod {

// What the community does once an hour's office is over, before the next
// hour calls it back to the quire.
enum class AfterOffice { NOTHING, MEAL, SLEEP, FIELD_OPENS, FIELD_CLOSES };

// One hour of prayer: when its bell rings, how long the office in the quire
// lasts, and what follows it.
struct HourOfPrayer {
  std::string_view name;
  // Since midnight.
  std::chrono::minutes rings;
  std::chrono::minutes office;
  AfterOffice then;
};

// The monastery's day, as a house keeping the Rule through the year would
// keep it: the night office well before dawn and a second sleep after it,
// Lauds at first light, the little hours every three hours through the
// working day, dinner after Sext, supper after Vespers, and Compline
// before the great silence. The field is worked between Terce and None.
inline constexpr std::array<HourOfPrayer, 8> HORARIUM{{
    {"Matins", std::chrono::hours{2}, std::chrono::minutes{60}, AfterOffice::SLEEP},
    {"Lauds", std::chrono::hours{5}, std::chrono::minutes{40}, AfterOffice::NOTHING},
    {"Prime", std::chrono::hours{6}, std::chrono::minutes{30}, AfterOffice::NOTHING},
    {"Terce", std::chrono::hours{9}, std::chrono::minutes{30}, AfterOffice::FIELD_OPENS},
    {"Sext", std::chrono::hours{12}, std::chrono::minutes{30}, AfterOffice::MEAL},
    {"None", std::chrono::hours{15}, std::chrono::minutes{30}, AfterOffice::FIELD_CLOSES},
    {"Vespers", std::chrono::hours{17}, std::chrono::minutes{40}, AfterOffice::MEAL},
    {"Compline", std::chrono::minutes{19 * 60 + 30}, std::chrono::minutes{30}, AfterOffice::SLEEP},
}};

// When `hour` rings on the day of `day`.
DateTime rings_on(const HourOfPrayer& hour, std::chrono::sys_days day);
// When the hour after `hour` rings, the first time after `hour` rang at `rang`.
DateTime next_bell_after(const HourOfPrayer& hour, DateTime rang);
// The hours whose bell rings after `after` and no later than `upto`, in the
// order they ring, with the time each rings; of a longer span only the last
// day's.
struct Bell {
  const HourOfPrayer* hour;
  DateTime at;
};
std::vector<Bell> bells_between(DateTime after, DateTime upto);
// The hour rung last at `now`: Compline of the day before, before Matins.
const HourOfPrayer& hour_at(DateTime now);

}  // namespace veskarod
