#pragma once

#include <memory>

namespace veskarod {

class Engine;
class EventHandler;
class Scenario;

// The engine's input modes: the current one and the one handed in to take
// over from it. The successor takes over at the next look-up, so the mode
// handling the current batch of events stays alive until the frame loop's
// next step. A fresh play mode comes from the scenario. Every mode lives and
// dies in here, so the engine needs no mode's header.
class ModeSwitch {
 public:
  ModeSwitch(const Scenario& scenario, Engine& engine);
  ~ModeSwitch();
  ModeSwitch(const ModeSwitch&) = delete;
  ModeSwitch& operator=(const ModeSwitch&) = delete;

  // The current mode, once the last one handed in has taken over. Throws
  // std::logic_error before any mode was handed in.
  EventHandler& current();
  // `next` takes over at the next look-up; one handed in before it that has
  // not taken over yet never does.
  void hand_over(std::unique_ptr<EventHandler>&& next);
  // Hands in a fresh play mode.
  void back_to_play();

 private:
  const Scenario& scenario_;
  Engine& engine_;
  std::unique_ptr<EventHandler> current_;
  std::unique_ptr<EventHandler> next_;
};

}  // namespace veskarod
