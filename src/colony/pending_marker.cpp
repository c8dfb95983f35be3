/*
 * Ties a marker on a cell to the life of the job waiting there. mark_pending spawns the marker and
 * attach_pending_marker hangs its clearing on the job's completion and cancel hooks, so a marker
 * already on the map needs only the second.
 */
#include "colony/pending_marker.h"

#include <memory>

#include "colony/colony_log.h"
#include "colony/jobs.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace veskarod {

void mark_pending(BaseJob& job, Entity& acting, Point cell) {
  entity_factories::pending_job.spawn(*acting.gamemap, cell.x, cell.y);
  attach_pending_marker(job, acting, cell);
}

void attach_pending_marker(BaseJob& job, Entity& acting, Point cell) {
  // One clearing action in both hooks: whichever runs first takes the marker.
  const auto clear = std::make_shared<ClearPendingMarkerAction>(&acting, cell);
  job.completionAction.append(clear);
  job.cancelAction.append(clear);
  // The text is put together now, so the job must have its name before it is marked.
  job.cancelAction.append(std::make_shared<LogMessageAction>(
      &acting, "Cancelled " + job.name + " at " + cell_name(cell)));
}

bool has_pending_marker(const GameMap& map, Point cell) {
  bool marked = false;
  map.visit_entities_at(cell.x, cell.y, [&](const Entity& here) {
    marked = marked || here.is_type(EntityID::PENDING_JOB);
  });
  return marked;
}

ClearPendingMarkerAction::ClearPendingMarkerAction(Entity* acting, Point at)
    : Action(acting), cell(at) {}

void ClearPendingMarkerAction::perform() {
  if (cleared_) {
    return;
  }
  // Set even if no marker is found, so a later run cannot take one placed since.
  cleared_ = true;
  GameMap& map = *engine().game_map;
  for (const Entity* here : map.entity_holder.get_entities_at_location(cell.x, cell.y)) {
    if (here->is_type(EntityID::PENDING_JOB)) {
      map.remove_entity(*here);
      // One marker only: of two on the cell, the other stays for its own job.
      return;
    }
  }
}

}  // namespace veskarod
