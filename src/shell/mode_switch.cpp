/*
 * Both ways of changing mode only fill next_; current() does the swap, and there the outgoing mode
 * is either destroyed or moved to waiting_play_.
 */
#include "shell/mode_switch.h"

#include <stdexcept>
#include <utility>

#include "interface/input_handlers.h"
#include "shell/scenario.h"

namespace veskarod {

ModeSwitch::ModeSwitch(const Scenario& scenario, Engine& engine)
    : scenario_(scenario), engine_(engine) {}

ModeSwitch::~ModeSwitch() = default;

EventHandler& ModeSwitch::current() {
  if (next_) {
    // After back_to_play(), play_ already names the successor, so a play mode replaced by a fresh
    // one fails this test and is destroyed.
    if (current_ && current_.get() == play_ && next_.get() != play_ &&
        scenario_.keeps_play_mode()) {
      waiting_play_ = std::move(current_);
    }
    current_ = std::move(next_);
  }
  if (!current_) {
    throw std::logic_error("no input mode was handed in");
  }
  return *current_;
}

void ModeSwitch::hand_over(std::unique_ptr<EventHandler>&& next) { next_ = std::move(next); }

void ModeSwitch::back_to_play() {
  if (waiting_play_) {
    next_ = std::move(waiting_play_);
    next_->resume();
  } else {
    next_ = scenario_.make_play_mode(engine_);
  }
  play_ = next_.get();
}

}  // namespace veskarod
