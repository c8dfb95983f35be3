#include "colony_readings.h"

#include "colony/ai.h"
#include "colony/jobs.h"
#include "colony/turn_pace.h"
#include "shell/engine.h"
#include "world/entity.h"

namespace veskarod::colony_program {

namespace {
bool is_ordered_work(const BaseJob& job) { return job.name != IDLE_JOB_NAME; }
}  // namespace

PanelReadings read_colony(const Engine& engine, double fps) {
  PanelReadings readings;
  readings.fps = fps;
  if (const TurnPace* pace = engine.pace.get()) {
    readings.paused = pace->paused();
    readings.pace = pace->pace_text();
  }
  for (const auto& entity : engine.game_map->entities().entities()) {
    if (!entity->is_actor()) {
      continue;
    }
    const auto* brother = dynamic_cast<const Brother*>(static_cast<const Actor&>(*entity).ai.get());
    if (brother == nullptr) {
      continue;
    }
    const BaseJob* job = brother->current_job.get();
    if (job != nullptr && is_ordered_work(*job)) {
      ++readings.brothers_working;
    } else {
      ++readings.brothers_idle;
    }
  }
  readings.jobs_waiting = static_cast<int>(engine.jobs->queue.count_if(
      [](const std::unique_ptr<BaseJob>& job) { return is_ordered_work(*job); }));
  return readings;
}

}  // namespace veskarod::colony_program
