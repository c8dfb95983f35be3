#pragma once

#include <memory>
#include <string>
#include <vector>

#include "colony/jobs.h"
#include "world/utility.h"

namespace veskarod {

class Actor;

// Done once the workers' efforts have used up `work`, no actor stands on
// `site`, and closing the site would shut no brother in: with the work spent,
// each further turn waits for both. Work that closes its site (a wall) is
// ordered this way, so nobody is ever shut inside it, nor inside a ring it
// would close. A ring's last wall waits rather than being refused: it goes up
// once nobody is left inside, and the order is never lost. Every turn asks
// the brothers standing on the site to step off it.
class JobClearSite : public JobEffort {
 public:
  JobClearSite(std::vector<Point> locations, Point site, double work, Hook completionAction = {},
               Hook cancelAction = {}, std::string name = "<unnamed>");

  std::unique_ptr<BaseJob> clone() override;
  void update(Actor& worker) override;

  Point site;
};

}  // namespace veskarod
