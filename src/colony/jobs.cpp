/*
 * Carries jobs from their first turn to their end and performs the hooks attached along the way. A
 * worker's turn enters through update, which calls begin_turn to record the worker and start the
 * job if needed, then tests the kind's own finishing rule and calls complete when it holds. Clones
 * take over a job's progress and share its hooks' actions, so performing a hook of either reaches
 * the same action objects.
 */
#include "colony/jobs.h"

#include <algorithm>
#include <stdexcept>

#include "colony/calendar.h"
#include "platform/plan_phase.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/game_map.h"

namespace veskarod {

// An empty vector still makes a list hook, one that performs nothing but is not absent.
Hook::Hook(std::vector<std::unique_ptr<Action>> actions) : kind_(Kind::LIST) {
  for (auto& action : actions) {
    if (!action) {
      throw std::invalid_argument("a hook's list holds an empty action");
    }
    actions_.emplace_back(std::shared_ptr<Action>(std::move(action)));
  }
}

// Unwrapping each slot copies the shared pointer, so both hooks own the action and it lives until
// the last of them is gone.
Hook::Hook(Hook& other) : kind_(other.kind_) {
  for (Slot& action : other.actions_) {
    actions_.emplace_back(std::experimental::get_underlying(action));
  }
}

Hook::~Hook() = default;

void Hook::run() {
  plan_phase::check("a job's hook");
  for (auto& action : actions_) {
    action->perform();
  }
}

void Hook::append(std::shared_ptr<Action> action) {
  if (!action) {
    throw std::invalid_argument("a hook cannot hold an empty action");
  }
  // The kind follows the number of appends, ABSENT to ONE to LIST; a hook that is already a list
  // stays one, even if it was empty.
  kind_ = kind_ == Kind::ABSENT ? Kind::ONE : Kind::LIST;
  actions_.push_back(std::move(action));
}

BaseJob::BaseJob(std::vector<Point> job_locations, Hook completion, Hook cancel, Hook start_hook,
                 std::unique_ptr<Action> instant, std::string job_name)
    : locations(std::move(job_locations)),
      name(std::move(job_name)),
      instantAction(std::move(instant)),
      completionAction(std::move(completion)),
      cancelAction(std::move(cancel)),
      startAction(std::move(start_hook)) {
  // Tested before the instant action, so a refused job has performed nothing. The member is read
  // because the parameter has been moved from.
  if (locations.empty()) {
    throw std::invalid_argument("a job needs at least one location");
  }
  if (instantAction) {
    // Runs while the base is being built: a derived job's own fields, such as `work`, are not set
    // yet.
    instantAction->perform();
  }
}

BaseJob::BaseJob(Point location, Hook completion, Hook cancel, Hook start_hook,
                 std::unique_ptr<Action> instant, std::string job_name)
    : BaseJob(std::vector<Point>{location}, std::move(completion), std::move(cancel),
              std::move(start_hook), std::move(instant), std::move(job_name)) {}

// `worker` and `instantAction` are left out on purpose and stay null. `in_progress` is carried
// over, so the copy of a started job does not perform the start hook again. A field added to the
// class must be added here too, or clones lose it.
BaseJob::BaseJob(BaseJob& other)
    : locations(other.locations),
      completed(other.completed),
      name(other.name),
      in_progress(other.in_progress),
      completionAction(other.completionAction),
      cancelAction(other.cancelAction),
      startAction(other.startAction),
      order(other.order),
      duty(other.duty),
      given_up_by(other.given_up_by) {}

BaseJob::~BaseJob() = default;

// Each derived kind overrides this, as the base version would copy only the base part. Plain `new`
// is used because the copy constructor is protected, out of reach of std::make_unique.
std::unique_ptr<BaseJob> BaseJob::clone() { return std::unique_ptr<BaseJob>(new BaseJob(*this)); }

void BaseJob::update(Actor&) {}

void BaseJob::start() {
  startAction.run();
  // Set only after the hook returns: if an action throws, the next turn starts the job again.
  in_progress = true;
}

void BaseJob::complete() {
  // Set before the hook runs, so its actions already find the job completed. Nothing guards
  // against a second call, which would perform the hook again.
  completed = true;
  completionAction.run();
}

void BaseJob::cancel() { cancelAction.run(); }

void BaseJob::sort_locations_for_distance(Point point) {
  std::stable_sort(locations.begin(), locations.end(), [point](Point a, Point b) {
    return chebyshev_distance(a, point) < chebyshev_distance(b, point);
  });
}

void BaseJob::begin_turn(Actor& turn_worker) {
  // Renewed every turn, so a job passed to another worker names the latest one, while the start
  // hook is not repeated.
  worker = &turn_worker;
  if (!in_progress) {
    start();
  }
}

JobEffort::JobEffort(std::vector<Point> job_locations, double effort, Hook completion, Hook cancel,
                     Hook start_hook, std::unique_ptr<Action> instant, std::string job_name)
    : BaseJob(std::move(job_locations), std::move(completion), std::move(cancel),
              std::move(start_hook), std::move(instant), std::move(job_name)),
      work(effort) {}

JobEffort::JobEffort(Point location, double effort, Hook completion, Hook cancel, Hook start_hook,
                     std::unique_ptr<Action> instant, std::string job_name)
    : JobEffort(std::vector<Point>{location}, effort, std::move(completion), std::move(cancel),
                std::move(start_hook), std::move(instant), std::move(job_name)) {}

std::unique_ptr<BaseJob> JobEffort::clone() {
  return std::unique_ptr<BaseJob>(new JobEffort(*this));
}

void JobEffort::update(Actor& turn_worker) {
  begin_turn(turn_worker);
  // Effort beyond what is left is not carried anywhere: 7 of work at 3 a turn goes 4, 1, -2 and
  // completes on the third turn.
  work -= turn_worker.get_effort();
  if (work <= 0) {
    complete();
  }
}

JobUntil::JobUntil(std::vector<Point> job_locations, DateTime finish, Hook completion, Hook cancel,
                   Hook start_hook, std::unique_ptr<Action> instant, std::string job_name)
    : BaseJob(std::move(job_locations), std::move(completion), std::move(cancel),
              std::move(start_hook), std::move(instant), std::move(job_name)),
      finish_time(finish) {}

std::unique_ptr<BaseJob> JobUntil::clone() { return std::unique_ptr<BaseJob>(new JobUntil(*this)); }

void JobUntil::update(Actor& turn_worker) {
  begin_turn(turn_worker);
  // Strictly later: with a finish time of 06:00, a turn at exactly 06:00 leaves the job open, and
  // the first turn after it completes it.
  if (engine_of(turn_worker).calendar->get_current_date_time() > finish_time) {
    complete();
  }
}

JobActorCondition::JobActorCondition(std::vector<Point> job_locations, Condition finish_condition,
                                     Hook completion, Hook cancel, Hook start_hook,
                                     std::string job_name)
    : BaseJob(std::move(job_locations), std::move(completion), std::move(cancel),
              std::move(start_hook), nullptr, std::move(job_name)),
      condition(std::move(finish_condition)) {}

std::unique_ptr<BaseJob> JobActorCondition::clone() {
  return std::unique_ptr<BaseJob>(new JobActorCondition(*this));
}

void JobActorCondition::update(Actor& turn_worker) {
  begin_turn(turn_worker);
  // Asked after begin_turn, so the start hook has run even when the condition holds on the first
  // turn. An empty condition would throw here.
  if (condition(turn_worker)) {
    complete();
  }
}

}  // namespace veskarod
