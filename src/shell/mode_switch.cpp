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
    current_ = std::move(next_);
  }
  if (!current_) {
    throw std::logic_error("no input mode was handed in");
  }
  return *current_;
}

void ModeSwitch::hand_over(std::unique_ptr<EventHandler>&& next) { next_ = std::move(next); }

void ModeSwitch::back_to_play() { next_ = scenario_.make_play_mode(engine_); }

}  // namespace veskarod
