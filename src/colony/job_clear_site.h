#pragma once

#include <memory>
#include <string>
#include <vector>

#include "colony/jobs.h"
#include "world/utility.h"

namespace veskarod {

class Actor;

// Done once the workers' efforts have used up `work` and no actor stands on
// `site`: with the work spent and someone on the site, each further turn
// waits for it to clear. Work that closes its site (a wall) is ordered this
// way, so nobody is ever shut inside it.
class JobClearSite : public JobEffort {
 public:
  JobClearSite(std::vector<Point> locations, Point site, double work, Hook completionAction = {},
               Hook cancelAction = {}, std::string name = "<unnamed>");

  std::unique_ptr<BaseJob> clone() override;
  void update(Actor& worker) override;

  Point site;
};

}  // namespace veskarod
