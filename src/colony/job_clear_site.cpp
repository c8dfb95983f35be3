#include "colony/job_clear_site.h"

#include <algorithm>
#include <utility>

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
  const std::vector<Entity*> here = turn_worker.gamemap->get_entities_at_location(site.x, site.y);
  const bool occupied =
      std::any_of(here.begin(), here.end(), [](const Entity* e) { return e->is_actor(); });
  if (work <= 0 && !occupied) {
    complete();
  }
}

}  // namespace veskarod
