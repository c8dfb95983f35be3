#pragma once

#include "world/action.h"
#include "world/utility.h"

namespace veskarod {

class BaseJob;
class Entity;
class GameMap;

// Shows the catalogue's pending-job marker on `cell` until `job` is done or
// cancelled: puts the marker on the map of `acting` now, and adds to the
// job's completion and cancel hooks the action that takes it off again,
// after what the hooks already do. A cancel is also told in the message log.
void mark_pending(BaseJob& job, Entity& acting, Point cell);

// Gives `job` the hooks that take the marker already standing on `cell` off
// again, as mark_pending does, for a job made anew for a marker the map
// still shows (a job taken back from a save).
void attach_pending_marker(BaseJob& job, Entity& acting, Point cell);

// Whether a pending-job marker stands on `cell`: ordered work waits there.
bool has_pending_marker(const GameMap& map, Point cell);

// Takes one pending-job marker off `cell` the first time it is performed and
// does nothing after, so a job that completes again, or runs both hooks,
// never takes another job's marker on the same cell.
class ClearPendingMarkerAction : public Action {
 public:
  ClearPendingMarkerAction(Entity* entity, Point cell);
  void perform() override;

  Point cell;

 private:
  bool cleared_ = false;
};

}  // namespace veskarod
