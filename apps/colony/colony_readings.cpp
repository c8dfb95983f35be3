#include "colony_readings.h"

#include "colony/jobs.h"
#include "colony/turn_pace.h"
#include "colony/work_tally.h"
#include "shell/engine.h"

namespace veskarod::colony_program {

PanelReadings read_colony(const Engine& engine, double fps) {
  PanelReadings readings;
  readings.fps = fps;
  if (const TurnPace* pace = engine.pace.get()) {
    readings.paused = pace->paused();
    readings.pace = pace->pace_text();
  }
  // Kept as brothers come and go and take up and drop jobs: nothing here
  // walks the crowd or the queue.
  const WorkTally& tally = *engine.jobs->tally;
  readings.brothers_working = static_cast<int>(tally.working());
  readings.brothers_idle = static_cast<int>(tally.idle());
  readings.jobs_waiting = static_cast<int>(engine.jobs->queue.ordered());
  return readings;
}

}  // namespace veskarod::colony_program
