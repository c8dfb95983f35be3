/*
 * Spends the workers' effort first, then holds completion back until the site can be closed.
 * Occupancy and enclosure are judged afresh on each turn, since people move while the job waits.
 */
#include "colony/job_clear_site.h"

#include <utility>

#include "colony/ai.h"
#include "colony/enclosure.h"
#include "world/entity.h"
#include "world/game_map.h"

namespace veskarod {

JobClearSite::JobClearSite(std::vector<Point> job_locations, Point job_site, double effort,
                           Hook completion, Hook cancel, std::string job_name)
    : JobEffort(std::move(job_locations), effort, std::move(completion), std::move(cancel), {},
                nullptr, std::move(job_name)),
      site(job_site) {}

std::unique_ptr<BaseJob> JobClearSite::clone() {
  return std::unique_ptr<BaseJob>(new JobClearSite(*this));
}

void JobClearSite::update(Actor& turn_worker) {
  begin_turn(turn_worker);
  if (work > 0) {
    work -= turn_worker.get_effort();
  }
  GameMap& map = *turn_worker.gamemap;
  bool occupied = false;
  for (Entity* here : map.get_entities_at_location(site.x, site.y)) {
    if (!here->is_actor()) {
      continue;
    }
    // Any actor blocks the site, but only one driven by a Brother can be asked to leave.
    occupied = true;
    if (auto* brother = dynamic_cast<Brother*>(static_cast<Actor&>(*here).ai.get())) {
      brother->leave_site(site);
    }
  }
  // The enclosure test comes last because it may flood the map. An actor found above still counts
  // this turn, even if just asked to leave.
  if (work <= 0 && !occupied && !would_shut_in_a_brother(map, site)) {
    complete();
  }
}

}  // namespace veskarod
