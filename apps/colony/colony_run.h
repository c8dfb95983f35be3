#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "colony/turn_pace.h"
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

// The colony from frame to frame as its program runs it: the pace its turns
// keep, the frame rate as measured, and the panel it draws. One run serves
// one engine.
class ColonyRun {
 public:
  using Clock = FrameRateMeter::Clock;

  // Time as `now` tells it: the real clock unless another is given.
  explicit ColonyRun(std::function<Clock::time_point()> now = Clock::now);
  ~ColonyRun();
  ColonyRun(const ColonyRun&) = delete;
  ColonyRun& operator=(const ColonyRun&) = delete;

  TurnPace& pace() { return pace_; }
  const TurnPace& pace() const { return pace_; }

  // A frame of the colony is a draw and an advance, with a window or
  // without one.
  //
  // Draws over the current mode's picture what the colony adds, the panel
  // and its read-outs, with `fps` as the frame rate shown. The first draw
  // puts the panel's buttons among the engine's widgets.
  void draw(Engine& engine, TCOD_Console& root, double fps);
  // The colony's turns for a frame that stands for `elapsed` of play at its
  // pace, spread evenly over the frames, and the calendar moved with them.
  void advance(Engine& engine, std::chrono::duration<double> elapsed);

  // The window's hooks: each frame drawn is counted for the frame rate and
  // drawn with it; each tick advances by the time since the frame before.
  void after_render(Engine& engine, TCOD_Console& root);
  void tick(Engine& engine);

 private:
  std::function<Clock::time_point()> now_;
  TurnPace pace_;
  FrameRateMeter meter_;
  std::unique_ptr<ColonyPanel> panel_;
  Engine* panel_engine_ = nullptr;
  std::optional<Clock::time_point> last_tick_;
};

// The colony's program as the options describe it, its hooks those of `run`,
// which must outlive it.
Program colony_program(const Options& options, ColonyRun& run);

}  // namespace veskarod::colony_program
