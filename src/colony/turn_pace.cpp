#include "colony/turn_pace.h"

#include <algorithm>
#include <cmath>

namespace veskarod {

namespace {
// A carried fraction this close below a whole turn counts as the whole turn:
// a frame of 1/60 s is not exact in binary, and sixty of them must still make
// a second's turns.
constexpr double ROUNDING_SLACK = 1e-6;

// Takes the whole part out of `carried`, leaving the fraction.
double take_whole(double& carried) {
  const double whole = std::floor(carried + ROUNDING_SLACK);
  carried -= whole;
  return whole;
}
}  // namespace

TurnPace::Due TurnPace::advance(std::chrono::duration<double> elapsed, std::size_t takers) {
  if (paused_) {
    return {};
  }
  const double seconds = std::clamp(elapsed.count(), 0.0, LONGEST_FRAME.count());
  const double rounds = seconds * TURNS_PER_SECOND * speed_;
  rounds_carried_ += rounds;
  turns_carried_ += rounds * static_cast<double>(takers);
  Due due;
  due.turns = static_cast<std::size_t>(take_whole(turns_carried_));
  due.rounds = static_cast<int>(take_whole(rounds_carried_));
  return due;
}

void TurnPace::faster() { speed_ = std::min(speed_ * 2, FASTEST); }

void TurnPace::slower() { speed_ = std::max(speed_ / 2, 1); }

std::string TurnPace::label() const { return paused_ ? "Paused" : std::to_string(speed_) + "x"; }

}  // namespace veskarod
