#include "world/schedule.h"

// The world's one reach into the colony: jobs are the colony's, and a copied
// schedule clones each of them.
#include "colony/jobs.h"

namespace veskarod {

Schedule::Schedule() = default;
Schedule::Schedule(const Schedule& other) { copy_jobs_from(other); }
Schedule::Schedule(Schedule&&) noexcept = default;
Schedule& Schedule::operator=(Schedule&&) noexcept = default;
Schedule::~Schedule() = default;

Schedule& Schedule::operator=(const Schedule& other) {
  if (this != &other) {
    jobs.clear();
    copy_jobs_from(other);
  }
  return *this;
}

void Schedule::copy_jobs_from(const Schedule& other) {
  for (const auto& job : other.jobs) {
    jobs.push_back(job->clone());
  }
}

}  // namespace veskarod
