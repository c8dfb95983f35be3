/*
 * Joins the colony's own per-frame work to the general game loop. colony_program chooses how the
 * world is made, new or from a save, and binds the loop's hooks to a ColonyRun. After each picture
 * the run counts the frame, saves if that is due, then draws the panel. The clock, the saver and
 * the time of the last save live in the run and are shared by these steps.
 */
#include "colony_run.h"

#include <stdexcept>
#include <utility>

#include "colony_readings.h"
#include "interface/colony_panel.h"
#include "platform/diagnostics.h"
#include "platform/random_source.h"
#include "platform/save_container.h"
#include "shell/colony_scenario.h"
#include "shell/colony_state.h"
#include "shell/engine.h"

namespace veskarod::colony_program {

const WindowSpec COLONY_WINDOW{COLONY_CONSOLE_COLUMNS, COLONY_CONSOLE_ROWS, "Veskarod Colony"};

ColonyRun::ColonyRun(std::function<Clock::time_point()> now) : now_(std::move(now)) {}

// Defined here, where ColonyPanel is a complete type; the header only declares it, and the
// unique_ptr needs the whole type to delete it.
ColonyRun::~ColonyRun() = default;

void ColonyRun::draw(Engine& engine, TCOD_Console& root, double fps) {
  // The panel is made at the first draw and tied to that engine, so a later call with another
  // engine throws instead of showing the wrong colony.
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
  save_when_due(engine);
  draw(engine, root, meter_.fps());
}

void ColonyRun::keep_saves(ColonySaver saver, std::ostream& errors) {
  saver_ = std::move(saver);
  save_errors_ = &errors;
  last_save_.reset();
}

void ColonyRun::save_when_due(Engine& engine) {
  const bool asked = engine.take_save_request();
  if (!saver_) {
    return;
  }
  const Clock::time_point now = now_();
  if (!last_save_) {
    // The interval counts from the run's first frame.
    last_save_ = now;
  }
  const bool autosave = now - *last_save_ >= AUTOSAVE_INTERVAL;
  if (!asked && !autosave) {
    return;
  }
  // Set before the save is tried, so a failed one waits a full interval instead of being tried
  // again on the next frame. A save asked for at minute 3 also moves the next autosave to minute
  // 8.
  last_save_ = now;
  if (saver_->save(engine, *save_errors_)) {
    engine.log_message((asked ? "Saved the colony to " : "Autosaved the colony to ") +
                       saver_->path());
  }
}

void ColonyRun::save_at_quit(Engine& engine) {
  if (saver_ && saver_->save(engine, *save_errors_)) {
    print_diagnostic("Saved the colony to " + saver_->path());
  }
}

Program colony_program(const Options& options, ColonyRun& run, ColonyStart start) {
  std::function<std::unique_ptr<const Scenario>()> scenario;
  std::function<void(Engine&)> after_build;
  if (start.resumed) {
    scenario = [] { return std::make_unique<ResumedColonyScenario>(); };
    // The capture copies the ColonyStart, but its shared_ptr keeps the decoded colony itself from
    // being copied.
    after_build = [start](Engine& engine) {
      try {
        resume_colony(engine, *start.resumed);
      } catch (const SaveRefused& refusal) {
        throw std::runtime_error(start.resumed_from + " " + refusal.what());
      }
    };
  } else {
    scenario = [brothers = options.brothers, pace = options.pace, seed = start.seed] {
      // Seeded just before the world is made from it: one seed, one colony.
      random_source::seed(seed);
      // Folds the upper half into the lower, so seeds that differ only in their upper 32 bits
      // still give different noise: 0x0000000100000002 gives 2 ^ 1 = 3.
      const auto noise_seed = static_cast<std::uint32_t>(seed ^ (seed >> 32));
      return std::make_unique<ColonyScenario>(brothers, pace, noise_seed);
    };
  }
  return {
      .name = "veskarod-colony",
      .scenario = std::move(scenario),
      .window = COLONY_WINDOW,
      .after_render = [&run](Engine& engine,
                             TCOD_Console& root) { run.after_render(engine, root); },
      .now = run.clock(),
      .after_build = std::move(after_build),
      .at_quit = [&run](Engine& engine) { run.save_at_quit(engine); },
  };
}

}  // namespace veskarod::colony_program
