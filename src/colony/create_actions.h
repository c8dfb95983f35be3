#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "world/action.h"
#include "world/rooms.h"
#include "world/utility.h"

namespace veskarod {

class BaseJob;
class Engine;
class Entity;

// Adds a room of `room_type` over the map cells `room_tiles` through the
// engine's map's room holder, and tells the message log.
Room& create_room(Engine& engine, RoomType room_type, std::vector<Point> room_tiles);

// Puts a copy of `prototype` on the engine's map at `position`, and tells the
// message log. Made by the prop placement menu as the completion action of
// the job it hands on.
class CreatePropAction : public Action {
 public:
  CreatePropAction(Entity* entity, const Entity& prototype, Point position);
  void perform() override;

  const Entity* prototype;
  Point position;
};

// Puts a job at the back of the engine's shared queue, where workers take it.
// A job ordered for a map cell shows the pending-job marker there until it is
// done or cancelled. The job is handed over, so the action can be performed
// once.
class CreateJobAction : public Action {
 public:
  CreateJobAction(Entity* entity, std::unique_ptr<BaseJob> job,
                  std::optional<Point> marked_cell = std::nullopt);
  ~CreateJobAction() override;
  void perform() override;

  std::unique_ptr<BaseJob> job;
  std::optional<Point> marked_cell;
};

// Adds a room of `room_type` over the map cells `room_tiles` through the
// map's room holder, and tells the message log as well.
class CreateRoomAction : public Action {
 public:
  CreateRoomAction(Entity* entity, RoomType room_type, std::vector<Point> room_tiles);
  void perform() override;

  RoomType room_type;
  std::vector<Point> room_tiles;
};

}  // namespace veskarod
