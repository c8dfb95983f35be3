#include "colony/turn_pace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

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

TurnPace::TurnPace(int speed) : speed_(speed) {
  if (speed < 1 || speed > FASTEST || (speed & (speed - 1)) != 0) {
    throw std::invalid_argument("a pace is 1x, 2x, 4x or 8x");
  }
}

void TurnPace::resume(const Kept& kept) {
  // The rounding slack leaves a share a hair below nothing at times.
  const auto share = [](double carried) { return -1.0 < carried && carried < 1.0; };
  if (!share(kept.turns_carried) || !share(kept.rounds_carried)) {
    throw std::invalid_argument("a carried share of a turn lies between -1 and 1");
  }
  const TurnPace checked(kept.speed);
  speed_ = checked.speed_;
  paused_ = kept.paused;
  turns_carried_ = kept.turns_carried;
  rounds_carried_ = kept.rounds_carried;
}

void TurnPace::faster() { speed_ = std::min(speed_ * 2, FASTEST); }

void TurnPace::slower() { speed_ = std::max(speed_ / 2, 1); }

std::string TurnPace::label() const { return paused_ ? "Paused" : std::to_string(speed_) + "x"; }

void TurnPace::record(std::chrono::duration<double> elapsed, std::size_t turns,
                      std::size_t takers) {
  const double seconds = std::clamp(elapsed.count(), 0.0, LONGEST_FRAME.count());
  if (paused_ || takers == 0 || seconds <= 0.0) {
    return;
  }
  const Sample sample{seconds, static_cast<double>(turns) / static_cast<double>(takers)};
  samples_.push_back(sample);
  window_seconds_ += sample.seconds;
  window_rounds_ += sample.rounds;
  while (samples_.size() > 1 && window_seconds_ - samples_.front().seconds >= REACHED_WINDOW) {
    window_seconds_ -= samples_.front().seconds;
    window_rounds_ -= samples_.front().rounds;
    samples_.pop_front();
  }
}

double TurnPace::reached() const {
  if (samples_.empty()) {
    return speed_;
  }
  return window_rounds_ / (window_seconds_ * TURNS_PER_SECOND);
}

bool TurnPace::falls_behind() const { return reached() < speed_ - 0.05; }

std::string TurnPace::pace_text() const {
  std::string text = std::to_string(speed_) + "x";
  if (falls_behind()) {
    char reached_text[16];
    std::snprintf(reached_text, sizeof reached_text, " (%.1fx)", reached());
    text += reached_text;
  }
  return text;
}

}  // namespace veskarod
