#pragma once

#include <memory>
#include <vector>

#include "world/action.h"
#include "world/rooms.h"
#include "world/utility.h"

namespace veskarod {

class BaseJob;
class Entity;

// Puts a copy of `prototype` on the engine's map at `position`. Made by the
// prop placement menu as the completion action of the job it hands on.
class CreatePropAction : public Action {
 public:
  CreatePropAction(Entity* entity, const Entity& prototype, Point position);
  void perform() override;

  const Entity* prototype;
  Point position;
};

// Puts a job at the back of the engine's shared queue, where workers take it.
// The job is handed over, so the action can be performed once.
class CreateJobAction : public Action {
 public:
  CreateJobAction(Entity* entity, std::unique_ptr<BaseJob> job);
  ~CreateJobAction() override;
  void perform() override;

  std::unique_ptr<BaseJob> job;
};

// Adds a room of `room_type` over the map cells `room_tiles` through the
// map's room holder.
class CreateRoomAction : public Action {
 public:
  CreateRoomAction(Entity* entity, RoomType room_type, std::vector<Point> room_tiles);
  void perform() override;

  RoomType room_type;
  std::vector<Point> room_tiles;
};

}  // namespace veskarod
