/*
 * Takes back orders by running one test over both places a job can be, the shared queue first and
 * then the jobs each brother holds. The total tells the player's command whether to log that
 * nothing was there.
 */
#include "colony/cancel_orders.h"

#include <memory>
#include <set>
#include <utility>

#include "colony/ai.h"
#include "colony/jobs.h"
#include "platform/plan_phase.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/game_map.h"

namespace veskarod {

std::size_t cancel_orders_at(Engine& engine, const std::vector<Point>& cells) {
  plan_phase::check("orders taken back");
  const std::set<Point> chosen(cells.begin(), cells.end());
  const auto doomed = [&chosen](const BaseJob& job) {
    // An order is matched by its first cell alone. The emptiness test has to stand before front().
    return job.order && job.order->kind != OrderKind::ROOM && !job.order->cells.empty() &&
           chosen.contains(job.order->cells.front());
  };
  std::size_t cancelled = 0;
  // The matching jobs have all left the queue before the first cancel, so no hook runs while the
  // queue is being searched.
  for (const std::unique_ptr<BaseJob>& job : engine.jobs->queue.take_all_if(doomed)) {
    job->cancel();
    ++cancelled;
  }
  for (Entity* here : engine.game_map->actors()) {
    auto* brother = dynamic_cast<Brother*>(static_cast<Actor&>(*here).ai.get());
    if (brother != nullptr) {
      cancelled += static_cast<std::size_t>(brother->cancel_held_jobs(doomed));
    }
  }
  return cancelled;
}

CancelOrdersAction::CancelOrdersAction(Entity* acting, std::vector<Point> chosen)
    : Action(acting), cells(std::move(chosen)) {}

void CancelOrdersAction::perform() {
  if (cancel_orders_at(engine(), cells) == 0) {
    engine().log_message("Nothing to cancel there");
  }
}

}  // namespace veskarod
