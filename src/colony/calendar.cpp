#include "colony/calendar.h"

namespace veskarod {

using namespace std::chrono_literals;

DateTime Calendar::start_date_time() {
  // Dawn on the feast of St Benedict, 1190.
  return std::chrono::sys_days{std::chrono::year{1190} / std::chrono::March / 21} + 6h;
}

Calendar::Calendar() : now_(start_date_time()) {}

}  // namespace veskarod
