#include "colony_run.h"

#include <stdexcept>
#include <utility>

#include "colony_readings.h"
#include "interface/colony_panel.h"
#include "shell/colony_scenario.h"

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
  panel_->render(root, read_colony(engine, fps));
}

void ColonyRun::after_render(Engine& engine, TCOD_Console& root) {
  meter_.frame_shown(now_());
  draw(engine, root, meter_.fps());
}

Program colony_program(const Options& options, ColonyRun& run) {
  return {
      .name = "veskarod-colony",
      .scenario = [brothers = options.brothers,
                   pace =
                       options.pace] { return std::make_unique<ColonyScenario>(brothers, pace); },
      .window = COLONY_WINDOW,
      .after_render = [&run](Engine& engine,
                             TCOD_Console& root) { run.after_render(engine, root); },
      .now = run.clock(),
  };
}

}  // namespace veskarod::colony_program
