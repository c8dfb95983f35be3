#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "colony/calendar.h"
#include "colony/duty.h"
#include "colony/job_queue.h"
#include "colony/orders.h"
#include "colony/work_tally.h"
#include "platform/propagate_const.h"
#include "world/action.h"
#include "world/utility.h"

namespace veskarod {

class Actor;
class Engine;

// What a job does when it is started, completed or cancelled: nothing, one
// action, or a list of actions performed in order. Actions are commands
// without state of their own, so copies of a hook share them. A const hook
// hands out only const actions: performing one needs a writable job.
class Hook {
 public:
  using Slot = propagate_const<std::shared_ptr<Action>>;

  Hook() = default;
  Hook(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): an absent hook
  template <std::derived_from<Action> A>
  Hook(std::unique_ptr<A> action)  // NOLINT(google-explicit-constructor)
      : kind_(action ? Kind::ONE : Kind::ABSENT) {
    if (action) {
      actions_.emplace_back(std::shared_ptr<Action>(std::move(action)));
    }
  }
  Hook(std::vector<std::unique_ptr<Action>> actions);  // NOLINT(google-explicit-constructor)
  // A copy shares the actions, so only a writable hook can be copied: a copy
  // of a read-only one would hand out writable actions.
  Hook(Hook& other);
  Hook(const Hook&) = delete;
  Hook(Hook&&) noexcept = default;
  Hook& operator=(const Hook&) = delete;
  Hook& operator=(Hook&&) noexcept = default;
  ~Hook();

  // A list hook from the given actions, in order.
  template <std::derived_from<Action>... A>
  static Hook list(std::unique_ptr<A>... actions) {
    std::vector<std::unique_ptr<Action>> all;
    (all.push_back(std::move(actions)), ...);
    return Hook(std::move(all));
  }

  // Performs the hook's actions in order; an absent hook does nothing. Fails
  // during the plan phase: a copy of a job shares its hooks' actions with the
  // original, so a copy made from a read-only job must not perform them.
  void run();
  // Adds an action after those the hook holds: an absent hook becomes that
  // one action, a hook of one action a list. One action may sit in several
  // hooks.
  void append(std::shared_ptr<Action> action);

  bool is_absent() const { return kind_ == Kind::ABSENT; }
  bool is_list() const { return kind_ == Kind::LIST; }
  // The actions in order. A writable hook gives a list of its own, so that
  // what is done to the list leaves the hook alone.
  std::vector<propagate_const<Action*>> actions() { return pointers_to(actions_); }
  std::span<const Slot> actions() const { return actions_; }

 private:
  enum class Kind { ABSENT, ONE, LIST };
  Kind kind_ = Kind::ABSENT;
  std::vector<Slot> actions_;
};

// A piece of work at one or more map places, worked turn by turn until its
// kind's finishing rule holds. The base never finishes.
class BaseJob {
 public:
  // `locations` must hold at least one point. The instant action, if any, is
  // performed here, before the job exists anywhere else.
  BaseJob(std::vector<Point> locations, Hook completionAction = {}, Hook cancelAction = {},
          Hook startAction = {}, std::unique_ptr<Action> instantAction = nullptr,
          std::string name = "<unnamed>");
  BaseJob(Point location, Hook completionAction = {}, Hook cancelAction = {}, Hook startAction = {},
          std::unique_ptr<Action> instantAction = nullptr, std::string name = "<unnamed>");
  virtual ~BaseJob();
  BaseJob& operator=(const BaseJob&) = delete;

  // An independent copy with the same state; its hooks share their actions.
  // Nobody has worked the copy yet, and it has no instant action: that was
  // performed once, for the original. Only a writable job can be cloned, as
  // the copy's shared actions are writable.
  virtual std::unique_ptr<BaseJob> clone();

  // One turn of work by `worker`.
  virtual void update(Actor& worker);

  void start();
  void complete();
  void cancel();

  // Nearest first by Chebyshev distance; equally near locations keep their order.
  void sort_locations_for_distance(Point point);

  std::vector<Point> locations;
  bool completed = false;
  std::string name;
  bool in_progress = false;
  // Const with the job, as its actions: a const job reaches a const worker.
  propagate_const<Actor*> worker = nullptr;
  propagate_const<std::unique_ptr<Action>> instantAction;
  Hook completionAction;
  Hook cancelAction;
  Hook startAction;
  // The player's order the job works, if it works one: what its completion
  // builds, and what a cancel takes back.
  std::optional<Order> order;
  // The duty of the monastery's day the job serves, if it serves one: what
  // its completion does (finish_duty).
  std::optional<Duty> duty;
  // The serial numbers of the workers who found no way to the job and handed
  // it back to the queue for others; they do not take it up again.
  std::vector<std::uint64_t> given_up_by;

 protected:
  BaseJob(BaseJob& other);
  // The steps every kind takes before its finishing rule: remember the
  // worker and start the job on its first turn.
  void begin_turn(Actor& turn_worker);
};

// Done once the workers' efforts have used up `work`.
class JobEffort : public BaseJob {
 public:
  JobEffort(std::vector<Point> locations, double work, Hook completionAction = {},
            Hook cancelAction = {}, Hook startAction = {},
            std::unique_ptr<Action> instantAction = nullptr, std::string name = "<unnamed>");
  JobEffort(Point location, double work, Hook completionAction = {}, Hook cancelAction = {},
            Hook startAction = {}, std::unique_ptr<Action> instantAction = nullptr,
            std::string name = "<unnamed>");

  std::unique_ptr<BaseJob> clone() override;
  void update(Actor& worker) override;

  double work;
};

// Done once the calendar of the worker's engine has passed `finish_time`.
class JobUntil : public BaseJob {
 public:
  JobUntil(std::vector<Point> locations, DateTime finish_time, Hook completionAction = {},
           Hook cancelAction = {}, Hook startAction = {},
           std::unique_ptr<Action> instantAction = nullptr, std::string name = "<unnamed>");

  std::unique_ptr<BaseJob> clone() override;
  void update(Actor& worker) override;

  DateTime finish_time;
};

// Done once `condition` holds for the worker.
class JobActorCondition : public BaseJob {
 public:
  using Condition = std::function<bool(const Actor&)>;

  JobActorCondition(std::vector<Point> locations, Condition finish_condition,
                    Hook completionAction = {}, Hook cancelAction = {}, Hook startAction = {},
                    std::string name = "<unnamed>");

  std::unique_ptr<BaseJob> clone() override;
  void update(Actor& worker) override;

  Condition condition;
};

// The engine's jobs: the shared queue that workers take active jobs from,
// and the tally of the workers at them.
class Jobs {
 public:
  explicit Jobs(Engine& owner) : engine(&owner) {}

  // Counts a job a worker has finished.
  void count_completion() { ++completed_; }
  // The jobs workers have finished so far.
  std::size_t completed() const { return completed_; }
  // The count a resumed colony goes on from.
  void resume_completed(std::size_t completed) { completed_ = completed; }

  // Const with the container: const jobs reach a const engine.
  propagate_const<Engine*> engine;
  JobQueue queue;
  // Shared with the brothers it counts, which may outlive the jobs as the
  // engine is taken down.
  std::shared_ptr<WorkTally> tally = std::make_shared<WorkTally>();

 private:
  std::size_t completed_ = 0;
};

}  // namespace veskarod
