/*
 * Turns orders into rooms or jobs and, once a job is worked, into changes on the map. place_order
 * asks refusal first, then either creates a room at once or has the job from make_order_job
 * created on the order's cell. That job's completion action holds its own copy of the order and
 * hands it to complete_order, which builds or takes down. Building records the ground in the map's
 * original_ground, and a later removal takes it from there, so the two must stay in step.
 */
#include "colony/orders.h"

#include <stdexcept>
#include <utility>

#include "colony/build_orders.h"
#include "colony/colony_log.h"
#include "colony/create_actions.h"
#include "colony/job_clear_site.h"
#include "colony/jobs.h"
#include "colony/pending_marker.h"
#include "platform/plan_phase.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/entity_factories.h"
#include "world/game_map.h"

namespace veskarod {

namespace {

// What a finished order's job does: the order's kind builds on its cell.
class CompleteOrderAction : public Action {
 public:
  CompleteOrderAction(Entity* acting, Order finished)
      : Action(acting), order(std::move(finished)) {}
  void perform() override { complete_order(engine(), order); }

  Order order;
};

const Prop& prop_of(const Order& order) {
  switch (order.kind) {
    case OrderKind::WALL:
      return entity_factories::wall;
    case OrderKind::FLOOR:
      return entity_factories::stone_floor;
    case OrderKind::PROP:
      // at() throws std::out_of_range for an index past the catalogue; refusal turns such an order
      // away before place_order makes a job of it.
      return *entity_factories::placeable_props.at(order.prop);
    case OrderKind::ROOM:
    case OrderKind::REMOVE:
      break;
  }
  throw std::invalid_argument("a room or a removal builds no prop");
}

// Takes what the colony built on `cell` away and gives the cell back the
// ground it had; nothing happens where nothing built stands any more.
void take_down(Engine& engine, Point cell) {
  GameMap& map = *engine.game_map;
  const Entity* built = built_on(map, cell);
  if (built == nullptr) {
    return;
  }
  // Copied, since the message is written only after the entity has left the map.
  const std::string name = built->name;
  map.remove_entity(*built);
  if (std::optional<tile_dt> ground = map.original_ground.take(cell)) {
    // A dig made since is never undone: the cell could be dug, and its find
    // made, again.
    const tile_dt& now = map.tile(cell.x, cell.y);
    if (now.dug) {
      ground->dug = true;
      ground->graphic = now.graphic;
      ground->original_bg = now.original_bg;
    }
    // Apart from the three dig fields above, the kept ground wins, walkable included; that is what
    // undoes the closing of a wall's cell.
    map.replace_tile(cell.x, cell.y, *ground);
  }
  engine.log_message(name + " removed at " + cell_name(cell));
}

std::string what_of(const Order& order) {
  switch (order.kind) {
    case OrderKind::WALL:
      return "a wall";
    case OrderKind::FLOOR:
      return "a floor";
    case OrderKind::PROP:
      return "a " + prop_of(order).name;
    case OrderKind::ROOM:
      return "a " + Room::get_room_name(order.room);
    case OrderKind::REMOVE:
      return "a removal";
  }
  return "it";
}

}  // namespace

Order Order::wall(Point cell) { return {.kind = OrderKind::WALL, .cells = {cell}}; }

Order Order::floor(Point cell) { return {.kind = OrderKind::FLOOR, .cells = {cell}}; }

Order Order::prop_at(Point cell, std::size_t prop) {
  return {.kind = OrderKind::PROP, .cells = {cell}, .prop = prop};
}

Order Order::room_of(RoomType type, std::vector<Point> cells) {
  return {.kind = OrderKind::ROOM, .cells = std::move(cells), .room = type};
}

Order Order::removal(Point cell) { return {.kind = OrderKind::REMOVE, .cells = {cell}}; }

bool can_take(const GameMap& map, OrderKind kind, Point cell) {
  switch (kind) {
    case OrderKind::WALL:
      return can_take_wall(map, cell);
    case OrderKind::FLOOR:
      return can_take_floor(map, cell);
    case OrderKind::PROP:
      return can_take_prop(map, cell);
    case OrderKind::ROOM:
      return can_take_room(map, cell);
    case OrderKind::REMOVE:
      return can_take_removal(map, cell);
  }
  return false;
}

std::vector<bool> cells_taking(const GameMap& map, OrderKind kind,
                               const std::vector<Point>& cells) {
  std::vector<bool> taking;
  taking.reserve(cells.size());
  // Judged over the whole selection, so three open cells chosen for a room give three times false,
  // while the same three for a floor are each judged alone. The answers stand in the order of
  // `cells`.
  const bool too_few = kind == OrderKind::ROOM && cells.size() < MIN_ROOM_CELLS;
  for (const Point cell : cells) {
    taking.push_back(!too_few && can_take(map, kind, cell));
  }
  return taking;
}

std::optional<std::string> refusal(const GameMap& map, const Order& order) {
  // Refused first, so place_order can take the front cell of whatever passes.
  if (order.cells.empty()) {
    return "Nothing to order: no cell was chosen";
  }
  // Must come before the messages below: what_of looks the prop up by this index and would throw
  // instead of giving a reason.
  if (order.kind == OrderKind::PROP && order.prop >= entity_factories::placeable_props.size()) {
    return "No such prop to build";
  }
  if (order.kind == OrderKind::ROOM && order.cells.size() < MIN_ROOM_CELLS) {
    return "Cannot place a room: a room needs at least " + std::to_string(MIN_ROOM_CELLS) +
           " cells";
  }
  if (order.kind != OrderKind::ROOM && order.cells.size() != 1) {
    return "Cannot order " + what_of(order) + " on more than one cell";
  }
  for (const Point cell : order.cells) {
    // The first cell that cannot take the order gives the reason; later ones are not looked at.
    if (!can_take(map, order.kind, cell)) {
      if (order.kind == OrderKind::ROOM) {
        return "Cannot place a room: " + cell_name(cell) + " is not open ground";
      }
      if (order.kind == OrderKind::REMOVE) {
        return "Nothing to remove at " + cell_name(cell);
      }
      return "Cannot build " + what_of(order) + " at " + cell_name(cell);
    }
  }
  return std::nullopt;
}

std::optional<std::string> place_order(Engine& engine, Order order) {
  if (std::optional<std::string> reason = refusal(*engine.game_map, order)) {
    return reason;
  }
  // Stamped before make_order_job copies the order, so the job and its completion action carry the
  // same time.
  order.made = engine.calendar->get_current_date_time();
  if (order.kind == OrderKind::ROOM) {
    // The flag is what room_removal.cpp goes by: without it the room would count as one found at
    // the start and could not be removed.
    create_room(engine, order.room, order.cells).placed_by_player = true;
    return std::nullopt;
  }
  // A copy, not a reference, because the next statement moves the order away and its cells with
  // it.
  const Point cell = order.cells.front();
  CreateJobAction(&engine.player(), make_order_job(engine, std::move(order)), cell).perform();
  return std::nullopt;
}

std::unique_ptr<BaseJob> make_order_job(Engine& engine, Order order) {
  const Point cell = order.cells.at(0);
  Entity* player = &engine.player();
  std::unique_ptr<BaseJob> job;
  // Copies the order, which is moved into the job only at the end; the completion then does not
  // lean on the job's own copy.
  auto done = std::make_unique<CompleteOrderAction>(player, order);
  switch (order.kind) {
    case OrderKind::WALL:
      // A wall is worked from the places wall_work_places gives, as a removal is from its own,
      // while a floor or a prop is worked on the cell itself.
      job = std::make_unique<JobClearSite>(wall_work_places(*engine.game_map, cell), cell,
                                           WALL_WORK, std::move(done), nullptr, "Build Wall");
      break;
    case OrderKind::FLOOR:
      job = std::make_unique<JobEffort>(cell, FLOOR_WORK, std::move(done), nullptr, nullptr,
                                        nullptr, "Build Floor");
      break;
    case OrderKind::PROP:
      job = std::make_unique<JobEffort>(cell, PROP_WORK, std::move(done), nullptr, nullptr, nullptr,
                                        "Create Prop");
      break;
    case OrderKind::REMOVE: {
      // May be null when nothing built stands there; the job is then named "Remove Build". The
      // name also shows in the message of a cancelled job.
      const Entity* built = built_on(*engine.game_map, cell);
      job = std::make_unique<JobEffort>(removal_work_places(*engine.game_map, cell), REMOVE_WORK,
                                        std::move(done), nullptr, nullptr, nullptr,
                                        "Remove " + (built != nullptr ? built->name : "Build"));
      break;
    }
    case OrderKind::ROOM:
      // place_order never comes here with a room, as it returns once the room is created.
      throw std::invalid_argument("a room is created at once, not worked as a job");
  }
  // Last, since the switch and the completion action above still read the order.
  job->order = std::move(order);
  return job;
}

void complete_order(Engine& engine, const Order& order) {
  plan_phase::check("an order's completion");
  const Point cell = order.cells.at(0);
  GameMap& map = *engine.game_map;
  // Returns before the ground is kept: a removal uses up the record that a build makes.
  if (order.kind == OrderKind::REMOVE) {
    take_down(engine, cell);
    return;
  }
  // Kept before the wall closes the cell; the other way round the record would hold unwalkable
  // ground, and taking the wall down would leave the cell shut.
  map.original_ground.keep(cell, map.tile(cell.x, cell.y));
  if (order.kind == OrderKind::WALL) {
    // Unwalkable ground, as the cost grid and the movement checks read it;
    // its look is the wall's, drawn over it.
    map.tile(cell.x, cell.y).walkable = false;
  }
  CreatePropAction(&engine.player(), prop_of(order), cell).perform();
}

PlaceOrderAction::PlaceOrderAction(Entity* acting, Order placed)
    : Action(acting), order(std::move(placed)) {}

void PlaceOrderAction::perform() {
  // place_order gets a copy, so the action still holds its order afterwards. Only a refusal is
  // logged here.
  if (const std::optional<std::string> reason = place_order(engine(), order)) {
    engine().log_message(*reason);
  }
}

}  // namespace veskarod
