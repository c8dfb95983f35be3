#pragma once

#include <memory>

namespace veskarod {

class Engine;
class EventHandler;
class Scenario;

// The engine's input modes: the current one and the one handed in to take
// over from it. The successor takes over at the next look-up, so the mode
// handling the current batch of events stays alive until the frame loop's
// next step. A fresh play mode comes from the scenario, unless the scenario
// keeps its play mode: then the play mode that another mode took over from
// waits here and comes back, resumed, in its place. Every mode lives and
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
  // Hands in the play mode: the one waiting, or a fresh one.
  void back_to_play();

 private:
  const Scenario& scenario_;
  Engine& engine_;
  std::unique_ptr<EventHandler> current_;
  std::unique_ptr<EventHandler> next_;
  // The play mode last handed in, while it is current or waits.
  const EventHandler* play_ = nullptr;
  // The play mode another mode took over from, when the scenario keeps it.
  std::unique_ptr<EventHandler> waiting_play_;
};

}  // namespace veskarod
