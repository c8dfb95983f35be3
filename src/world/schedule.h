#pragma once

#include <deque>
#include <memory>

namespace veskarod {

class BaseJob;

// An actor's own plan: the jobs it is to do before any job of the shared
// queue, taken from the front. Copying a schedule copies its jobs.
class Schedule {
 public:
  Schedule();
  Schedule(const Schedule& other);
  Schedule& operator=(const Schedule& other);
  Schedule(Schedule&&) noexcept;
  Schedule& operator=(Schedule&&) noexcept;
  ~Schedule();

  std::deque<std::unique_ptr<BaseJob>> jobs;

 private:
  void copy_jobs_from(const Schedule& other);
};

}  // namespace veskarod
