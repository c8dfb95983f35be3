#pragma once

#include <chrono>

namespace veskarod {

// A date and time of the game world, to the second.
using DateTime = std::chrono::sys_seconds;

// The game's clock. It starts at a fixed date and moves on only when the
// engine ticks, so game time follows the simulation rather than the wall
// clock: a paused or slow game does not lose time.
class Calendar {
 public:
  // How much game time one engine tick stands for.
  static constexpr std::chrono::seconds TICK_LENGTH{60};

  Calendar();

  DateTime get_current_date_time() const { return now_; }
  // Moves the clock on by one engine tick.
  void tick() { now_ += TICK_LENGTH; }
  void advance(std::chrono::seconds duration) { now_ += duration; }

  // The date and time every game starts at.
  static DateTime start_date_time();

 private:
  DateTime now_;
};

}  // namespace veskarod
