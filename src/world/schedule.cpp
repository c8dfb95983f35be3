#include "world/schedule.h"

// The world's one reach into the colony: jobs are the colony's, and a copied
// schedule clones each of them.
#include "colony/jobs.h"

namespace veskarod {

Schedule::Schedule() = default;
Schedule::Schedule(Schedule& other) { copy_jobs_from(other); }
Schedule::Schedule(Schedule&&) noexcept = default;
Schedule& Schedule::operator=(Schedule&&) noexcept = default;
Schedule::~Schedule() = default;

Schedule& Schedule::operator=(Schedule& other) {
  if (this != &other) {
    jobs.clear();
    copy_jobs_from(other);
  }
  return *this;
}

void Schedule::copy_jobs_from(Schedule& other) {
  for (auto& job : other.jobs) {
    jobs.push_back(job->clone());
  }
}

}  // namespace veskarod
