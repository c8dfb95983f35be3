#pragma once

#include <cstddef>
#include <vector>

#include "world/action.h"
#include "world/utility.h"

namespace veskarod {

class Engine;
class Entity;

// Takes back every order waiting on `cells`: the jobs in the shared queue
// that work an order on one of them, and those the brothers hold, who let go
// of them (one at his work is idle again). Each is cancelled, so its hooks
// run: its marker goes at once and the message log tells what was cancelled
// where. Rooms are never waiting: they are made at once. The number of
// orders taken back.
std::size_t cancel_orders_at(Engine& engine, const std::vector<Point>& cells);

// Takes back the orders waiting on its cells when performed, as the player's
// command; the message log says so when there were none.
class CancelOrdersAction : public Action {
 public:
  CancelOrdersAction(Entity* entity, std::vector<Point> cells);
  void perform() override;

  std::vector<Point> cells;
};

}  // namespace veskarod
