#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colony/calendar.h"
#include "world/action.h"
#include "world/rooms.h"
#include "world/utility.h"

namespace veskarod {

class BaseJob;
class Engine;
class Entity;
class GameMap;

// What a player can order the colony to do. A removal takes down what the
// colony built on its cell.
enum class OrderKind { WALL, FLOOR, PROP, ROOM, REMOVE };

// An order as the player gave it: plain data, which a job carries while it is
// worked, so what was ordered can be listed, taken back and kept.
struct Order {
  OrderKind kind = OrderKind::WALL;
  // The cells ordered: the one cell of a wall, a floor, a prop or a removal;
  // every cell of a room.
  std::vector<Point> cells;
  // The prop, by its place among the catalogue's placeable props; for PROP.
  std::size_t prop = 0;
  // The room's type; for ROOM.
  RoomType room = RoomType::CLOISTER;
  // When the colony took the order, by its calendar.
  DateTime made{};

  static Order wall(Point cell);
  static Order floor(Point cell);
  static Order prop_at(Point cell, std::size_t prop);
  static Order room_of(RoomType type, std::vector<Point> cells);
  static Order removal(Point cell);

  friend bool operator==(const Order&, const Order&) = default;
};

// The question a tool asks of every cell: whether an order of `kind` can go
// on `cell` as the map stands. A wall needs open ground (walkable, on the
// map, no prop there) with a place beside it to be built from; a floor open
// ground; a prop open ground where nothing at all stands, so its builder can
// stand there; a room walkable ground.
bool can_take(const GameMap& map, OrderKind kind, Point cell);

// The fewest cells a room is made of.
inline constexpr std::size_t MIN_ROOM_CELLS = 4;

// For each of `cells`, whether it can take its part of one order of `kind`
// over all of them: a room of fewer than MIN_ROOM_CELLS cells takes none of
// them; otherwise each cell as can_take answers.
std::vector<bool> cells_taking(const GameMap& map, OrderKind kind, const std::vector<Point>& cells);

// Why the whole of `order` cannot be placed as the map stands, as the message
// log says it; nothing when it can. A room needs at least MIN_ROOM_CELLS
// cells and every one of them to take it; the other kinds their one cell.
std::optional<std::string> refusal(const GameMap& map, const Order& order);

// The second question: places `order` on the colony, stamped with the
// calendar's time. A wall, a floor, a prop or a removal becomes a job at the
// back of the shared queue, its cell marked as waiting until the job is done
// or cancelled; a room is created at once, as placed by the player, and told
// in the message log. Where
// refusal() has a reason, nothing is placed and the reason is returned.
std::optional<std::string> place_order(Engine& engine, Order order);

// The job that works `order` (a wall, a floor, a prop or a removal),
// carrying it: its completion does what the order's kind builds or takes
// down. Not queued and not marked.
std::unique_ptr<BaseJob> make_order_job(Engine& engine, Order order);

// What a finished order's kind builds on its cell: a wall closes the cell and
// stands there; a floor or a prop stands there. The ground as it was before
// is kept on the map's record of original ground. A removal takes what was
// built away and gives the cell back its original ground. Told in the
// message log.
void complete_order(Engine& engine, const Order& order);

// Places an order when performed, as the player's command.
class PlaceOrderAction : public Action {
 public:
  PlaceOrderAction(Entity* entity, Order order);
  void perform() override;

  Order order;
};

}  // namespace veskarod
