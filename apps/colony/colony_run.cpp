#include "colony_run.h"

#include <stdexcept>
#include <utility>

#include "colony_readings.h"
#include "colony_scenario.h"
#include "interface/colony_panel.h"

namespace veskarod::colony_program {

const WindowSpec COLONY_WINDOW{COLONY_CONSOLE_COLUMNS, COLONY_CONSOLE_ROWS, "Veskarod Colony"};

ColonyRun::ColonyRun(std::function<Clock::time_point()> now) : now_(std::move(now)) {}

ColonyRun::~ColonyRun() = default;

void ColonyRun::draw(Engine& engine, TCOD_Console& root, double fps) {
  if (panel_ == nullptr) {
    panel_ = std::make_unique<ColonyPanel>(engine);
    panel_engine_ = &engine;
  } else if (panel_engine_ != &engine) {
    throw std::logic_error("a colony run serves one engine");
  }
  panel_->render(root, read_colony(engine, pace_, fps));
}

void ColonyRun::advance(Engine& engine, std::chrono::duration<double> elapsed) {
  run_colony_frame(engine, pace_, elapsed);
}

void ColonyRun::after_render(Engine& engine, TCOD_Console& root) {
  const Clock::time_point at = now_();
  meter_.frame_shown(at);
  if (!last_tick_) {
    // Play time starts with the first picture.
    last_tick_ = at;
  }
  draw(engine, root, meter_.fps());
}

void ColonyRun::tick(Engine& engine) {
  const Clock::time_point at = now_();
  const Clock::time_point since = last_tick_.value_or(at);
  last_tick_ = at;
  advance(engine, at - since);
}

Program colony_program(const Options& options, ColonyRun& run) {
  return {
      .name = "veskarod-colony",
      .scenario = [brothers = options.brothers,
                   &run] { return std::make_unique<ColonyScenario>(brothers, run.pace()); },
      .window = COLONY_WINDOW,
      .after_render = [&run](Engine& engine,
                             TCOD_Console& root) { run.after_render(engine, root); },
      .tick = [&run](Engine& engine) { run.tick(engine); },
  };
}

}  // namespace veskarod::colony_program
