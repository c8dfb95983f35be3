#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/safe_queue.h"

namespace veskarod {

class BaseJob;

// Whether a job is work, a player's order or the field's, rather than a
// brother's idle stroll, prayer, meal or sleep.
bool is_ordered_work(const BaseJob& job);

// The shared queue that workers take jobs from, first in first out, safe to
// use from several threads at once. It keeps count of the ordered work it
// holds as jobs come and go, so that nobody walks it to tell.
class JobQueue {
 public:
  JobQueue();
  ~JobQueue();
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  // Puts `job`, which must not be empty, at the back.
  void push(std::unique_ptr<BaseJob> job);
  // The job at the front, removed; nothing when the queue is empty.
  std::optional<std::unique_ptr<BaseJob>> try_pop();
  // The first job from the front that `wanted` holds for, removed; the
  // others keep their places. Nothing when it holds for none.
  template <typename Predicate>
  std::optional<std::unique_ptr<BaseJob>> try_pop_if(Predicate wanted) {
    std::optional<std::unique_ptr<BaseJob>> job =
        items_.try_pop_if([&](const std::unique_ptr<BaseJob>& queued) { return wanted(*queued); });
    uncount(job);
    return job;
  }

  // Every job that `wanted` holds for, front first, removed; the others keep
  // their places.
  template <typename Predicate>
  std::vector<std::unique_ptr<BaseJob>> take_all_if(Predicate wanted) {
    std::vector<std::unique_ptr<BaseJob>> taken =
        items_.take_all_if([&](const std::unique_ptr<BaseJob>& queued) { return wanted(*queued); });
    for (const std::unique_ptr<BaseJob>& job : taken) {
      uncount(*job);
    }
    return taken;
  }

  // Hands each queued job to `visit`, front first, as the queue stands;
  // `visit` must not use the queue.
  template <typename Visit>
  void for_each(Visit visit) const {
    items_.for_each(visit);
  }

  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  // How many queued jobs `predicate` holds for, as the queue stands.
  template <typename Predicate>
  std::size_t count_if(Predicate predicate) const {
    return items_.count_if(predicate);
  }
  // How many of the queued jobs are ordered work: always what count_if with
  // is_ordered_work would find.
  std::size_t ordered() const { return ordered_.load(); }

 private:
  // Takes a job leaving the queue off the count.
  void uncount(const std::optional<std::unique_ptr<BaseJob>>& job);
  void uncount(const BaseJob& job);

  SafeQueue<std::unique_ptr<BaseJob>> items_;
  std::atomic<std::size_t> ordered_{0};
};

}  // namespace veskarod
