/*
 * Actions that add something to the game when performed: a prop on the map, a job in the shared
 * queue or a room. Each carries what it needs from its construction until then.
 */
#include "colony/create_actions.h"

#include <stdexcept>
#include <utility>

#include "colony/colony_log.h"
#include "colony/jobs.h"
#include "colony/pending_marker.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/game_map.h"

namespace veskarod {

// Only the prototype's address is kept, so the prototype has to outlive the action, which may wait
// a long time as a job's completion.
CreatePropAction::CreatePropAction(Entity* acting, const Entity& prop_prototype, Point at)
    : Action(acting), prototype(&prop_prototype), position(at) {}

void CreatePropAction::perform() {
  prototype->spawn(*engine().game_map, position.x, position.y);
  engine().log_message(prototype->name + " built at " + cell_name(position));
}

CreateJobAction::CreateJobAction(Entity* acting, std::unique_ptr<BaseJob> new_job,
                                 std::optional<Point> cell)
    : Action(acting), job(std::move(new_job)), marked_cell(cell) {}

CreateJobAction::~CreateJobAction() = default;

void CreateJobAction::perform() {
  // The push below leaves the pointer null, which is how a second perform is recognised.
  if (!job) {
    throw std::logic_error("this job has already been handed on");
  }
  if (marked_cell) {
    // Marking has to come before the push, after which the action no longer holds the job.
    mark_pending(*job, *entity, *marked_cell);
  }
  engine().jobs->queue.push(std::move(job));
}

CreateRoomAction::CreateRoomAction(Entity* acting, RoomType type, std::vector<Point> tiles)
    : Action(acting), room_type(type), room_tiles(std::move(tiles)) {}

void CreateRoomAction::perform() { create_room(engine(), room_type, room_tiles); }

Room& create_room(Engine& engine, RoomType room_type, std::vector<Point> room_tiles) {
  GameMap& map = *engine.game_map;
  Room& room = map.room_holder.add_room(room_type, map, std::move(room_tiles));
  engine.log_message("Created a new " + room.name());
  return room;
}

}  // namespace veskarod
