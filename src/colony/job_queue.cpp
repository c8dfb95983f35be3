#include "colony/job_queue.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "colony/ai.h"
#include "colony/jobs.h"

namespace veskarod {

bool is_ordered_work(const BaseJob& job) {
  // The field is work; prayer, meals and sleep are not.
  return job.name != IDLE_JOB_NAME && (!job.duty || *job.duty == Duty::FARM);
}

JobQueue::JobQueue() = default;
JobQueue::~JobQueue() = default;

void JobQueue::push(std::unique_ptr<BaseJob> job) {
  if (!job) {
    throw std::invalid_argument("the job queue takes no empty job");
  }
  // Counted before it can be taken, so the count never falls below zero.
  if (is_ordered_work(*job)) {
    ++ordered_;
  }
  items_.push(std::move(job));
}

std::optional<std::unique_ptr<BaseJob>> JobQueue::try_pop() {
  std::optional<std::unique_ptr<BaseJob>> job = items_.try_pop();
  uncount(job);
  return job;
}

void JobQueue::uncount(const std::optional<std::unique_ptr<BaseJob>>& job) {
  if (job) {
    uncount(**job);
  }
}

void JobQueue::uncount(const BaseJob& job) {
  if (is_ordered_work(job)) {
    --ordered_;
  }
}

}  // namespace veskarod
