#pragma once

#include <deque>
#include <memory>

#include "jobs.h"

namespace veskarod {

// An actor's own plan: the jobs it is to do before any job of the shared
// queue, taken from the front. Copying a schedule copies its jobs.
class Schedule {
 public:
  Schedule() = default;
  Schedule(const Schedule& other) { copy_jobs_from(other); }
  Schedule& operator=(const Schedule& other) {
    if (this != &other) {
      jobs.clear();
      copy_jobs_from(other);
    }
    return *this;
  }
  Schedule(Schedule&&) noexcept = default;
  Schedule& operator=(Schedule&&) noexcept = default;
  ~Schedule() = default;

  std::deque<std::unique_ptr<BaseJob>> jobs;

 private:
  void copy_jobs_from(const Schedule& other) {
    for (const auto& job : other.jobs) {
      jobs.push_back(job->clone());
    }
  }
};

}  // namespace veskarod
