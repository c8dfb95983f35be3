#pragma once

#include <list>
#include <memory>

#include "platform/propagate_const.h"

namespace veskarod {

class BaseJob;

// An actor's own plan: the jobs it is to do before any job of the shared
// queue, taken from the front. Copying a schedule copies its jobs, whose
// copies share their hooks' actions: only a writable schedule can be copied.
class Schedule {
 public:
  Schedule();
  Schedule(Schedule& other);
  Schedule(const Schedule&) = delete;
  Schedule& operator=(Schedule& other);
  Schedule& operator=(const Schedule&) = delete;
  Schedule(Schedule&&) noexcept;
  Schedule& operator=(Schedule&&) noexcept;
  ~Schedule();

  // Const with the schedule: a const schedule's jobs are const. A list, as
  // it takes no memory while empty, which most schedules of a crowd are.
  std::list<propagate_const<std::unique_ptr<BaseJob>>> jobs;

 private:
  void copy_jobs_from(Schedule& other);
};

}  // namespace veskarod
