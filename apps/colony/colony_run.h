#pragma once

#include <functional>
#include <memory>

#include "command_line.h"
#include "interface/frame_rate_meter.h"
#include "shell/run_game.h"

struct TCOD_Console;

namespace veskarod {
class ColonyPanel;
class Engine;
}  // namespace veskarod

namespace veskarod::colony_program {

// The colony's console: the game's, with the panel beside its map view.
extern const WindowSpec COLONY_WINDOW;

// What the colony draws from frame to frame as its program runs it: the
// frame rate as measured and the panel. One run serves one engine.
class ColonyRun {
 public:
  using Clock = FrameRateMeter::Clock;

  // Time as `now` tells it: the real clock unless another is given. The
  // frame loop paces the colony's turns by the same clock.
  explicit ColonyRun(std::function<Clock::time_point()> now = Clock::now);
  ~ColonyRun();
  ColonyRun(const ColonyRun&) = delete;
  ColonyRun& operator=(const ColonyRun&) = delete;

  // Draws over the current mode's picture what the colony adds, the panel
  // and its read-outs, with `fps` as the frame rate shown.
  void draw(Engine& engine, TCOD_Console& root, double fps);

  // The window's hook: each frame drawn is counted for the frame rate and
  // drawn with it.
  void after_render(Engine& engine, TCOD_Console& root);

  const std::function<Clock::time_point()>& clock() const { return now_; }

 private:
  std::function<Clock::time_point()> now_;
  FrameRateMeter meter_;
  std::unique_ptr<ColonyPanel> panel_;
  Engine* panel_engine_ = nullptr;
};

// The colony's program as the options describe it, its hook and clock those
// of `run`, which must outlive it.
Program colony_program(const Options& options, ColonyRun& run);

}  // namespace veskarod::colony_program
