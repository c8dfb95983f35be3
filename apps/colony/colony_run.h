#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "colony_saves.h"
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

  // How often the colony saves itself, in the time of the run's clock.
  static constexpr std::chrono::minutes AUTOSAVE_INTERVAL{5};

  // From now on the run saves through `saver`: at the end of a frame where
  // the player asked (Ctrl+S), every AUTOSAVE_INTERVAL, and at the quit,
  // each told in the message log (the quit's on standard output), a failure
  // also on `errors`, which must outlive the run.
  void keep_saves(ColonySaver saver, std::ostream& errors);
  // The save at the quit, if the run keeps saves.
  void save_at_quit(Engine& engine);

 private:
  // The saves of the frame, if any is due.
  void save_when_due(Engine& engine);

  std::function<Clock::time_point()> now_;
  std::optional<ColonySaver> saver_;
  std::ostream* save_errors_ = nullptr;
  std::optional<Clock::time_point> last_save_;
  FrameRateMeter meter_;
  std::unique_ptr<ColonyPanel> panel_;
  Engine* panel_engine_ = nullptr;
};

// The colony's program as the options describe it, begun as `start` says:
// a new colony of its seed (the random source and the landscape's noise
// seeded from it), or the one saved. Its hooks and clock are those of `run`,
// which must outlive it.
Program colony_program(const Options& options, ColonyRun& run, ColonyStart start = {});

}  // namespace veskarod::colony_program
