#include "colony/build_orders.h"

#include <algorithm>
#include <memory>

#include "colony/create_actions.h"
#include "colony/job_clear_site.h"
#include "colony/jobs.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace veskarod {

namespace {
// Makes the cell unwalkable ground, as the cost grid and the movement checks
// read it; its look is the wall's, drawn over it.
class CloseCellAction : public Action {
 public:
  CloseCellAction(Entity* acting, Point at) : Action(acting), cell(at) {}
  void perform() override { engine().game_map->tile(cell.x, cell.y).walkable = false; }

  Point cell;
};

bool holds_prop(const GameMap& map, Point cell) {
  const std::vector<const Entity*> here = map.get_entities_at_location(cell.x, cell.y);
  return std::any_of(here.begin(), here.end(), [](const Entity* e) { return e->is_prop(); });
}

bool open_ground(const GameMap& map, Point cell) {
  return map.in_bounds(cell.x, cell.y) && map.tile(cell.x, cell.y).walkable &&
         !holds_prop(map, cell);
}

bool has_waiting_job(const GameMap& map, Point cell) {
  const std::vector<const Entity*> here = map.get_entities_at_location(cell.x, cell.y);
  return std::any_of(here.begin(), here.end(),
                     [](const Entity* e) { return e->is_type(EntityID::PENDING_JOB); });
}

void hand_on(Engine& engine, std::unique_ptr<BaseJob> job, Point cell) {
  CreateJobAction(&engine.player(), std::move(job), cell).perform();
}
}  // namespace

std::vector<Point> wall_work_places(const GameMap& map, Point cell) {
  std::vector<Point> places;
  for (const Point p : map.get_neighbouring_tiles(cell, Neighbourhood::MOORE)) {
    if (map.in_bounds(p.x, p.y) && map.tile(p.x, p.y).walkable &&
        map.get_blocking_entity_at_location(p.x, p.y) == nullptr && !has_waiting_job(map, p)) {
      places.push_back(p);
    }
  }
  return places;
}

bool can_take_wall(const GameMap& map, Point cell) {
  return open_ground(map, cell) && !wall_work_places(map, cell).empty();
}

bool can_take_floor(const GameMap& map, Point cell) { return open_ground(map, cell); }

bool order_wall(Engine& engine, Point cell) {
  const GameMap& map = *engine.game_map;
  if (!can_take_wall(map, cell)) {
    return false;
  }
  Entity* player = &engine.player();
  hand_on(engine,
          std::make_unique<JobClearSite>(
              wall_work_places(map, cell), cell, WALL_WORK,
              Hook::list(std::make_unique<CloseCellAction>(player, cell),
                         std::make_unique<CreatePropAction>(player, entity_factories::wall, cell)),
              nullptr, "Build Wall"),
          cell);
  return true;
}

bool order_floor(Engine& engine, Point cell) {
  if (!can_take_floor(*engine.game_map, cell)) {
    return false;
  }
  Entity* player = &engine.player();
  hand_on(engine,
          std::make_unique<JobEffort>(
              cell, FLOOR_WORK,
              std::make_unique<CreatePropAction>(player, entity_factories::stone_floor, cell),
              nullptr, nullptr, nullptr, "Build Floor"),
          cell);
  return true;
}

}  // namespace veskarod
