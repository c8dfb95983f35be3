#include "colony/ai.h"

#include <string>

#include "actions/actions.h"
#include "colony/jobs.h"
#include "platform/diagnostics.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/game_map.h"
#include "world/rooms.h"

namespace veskarod {

namespace {
constexpr double IDLE_WORK = 1.0;
}  // namespace

BaseAI::BaseAI(Actor* owner) : Action(owner), BaseComponent(owner) {}

BaseAI::BaseAI(const BaseAI&, Actor& owner) : Action(&owner), BaseComponent(&owner) {}

std::unique_ptr<BaseAI> BaseAI::clone_for(Actor& owner) {
  return std::unique_ptr<BaseAI>(new BaseAI(*this, owner));
}

// Every constructor takes an Actor, so the entity is one.
Actor& BaseAI::actor() { return static_cast<Actor&>(*entity); }
const Actor& BaseAI::actor() const { return static_cast<const Actor&>(*entity); }

std::vector<Point> BaseAI::get_path_to(int dest_x, int dest_y) const {
  const Entity& self = *entity;
  // Before the map's first tick there is no cost graph yet: no way is known,
  // so the behaviour waits or tries elsewhere, as for an unreachable cell.
  if (self.gamemap == nullptr || self.gamemap->graph() == nullptr) {
    return {};
  }
  std::vector<Point> path = self.gamemap->graph()->find_path({self.x, self.y}, {dest_x, dest_y});
  path.erase(path.begin());
  return path;
}

std::optional<Trip> BaseAI::coming_search() const { return std::nullopt; }

std::vector<Point> BaseAI::path_for_turn(std::optional<PlannedPath>& plan, Point dest) const {
  const PathGraph* graph = entity->gamemap != nullptr ? entity->gamemap->graph() : nullptr;
  if (plan && graph != nullptr && plan->generation == graph->generation() &&
      plan->trip == Trip{{entity->x, entity->y}, dest}) {
    std::vector<Point> steps = std::move(plan->steps);
    plan.reset();
    return steps;
  }
  return get_path_to(dest.x, dest.y);
}

void BaseAI::step_along(std::vector<Point>& path) {
  const Point next = path.front();
  path.erase(path.begin());
  MovementAction(entity, next.x - entity->x, next.y - entity->y).perform();
}

MoveToPlayer::MoveToPlayer(Actor* owner) : BaseAI(owner) {}

std::unique_ptr<BaseAI> MoveToPlayer::clone_for(Actor& owner) {
  auto copy = std::make_unique<MoveToPlayer>(&owner);
  copy->path = path;
  return copy;
}

std::optional<Trip> MoveToPlayer::coming_search() const {
  const Actor& player = engine().player();
  return Trip{{entity->x, entity->y}, {player.x, player.y}};
}

void MoveToPlayer::perform() {
  std::optional<PlannedPath> plan = take_plan();
  const Actor& player = engine().player();
  path = path_for_turn(plan, {player.x, player.y});
  if (!path.empty()) {
    step_along(path);
  } else {
    WaitAction(entity).perform();
  }
}

MoveAlongRoute::MoveAlongRoute(Actor* owner) : BaseAI(owner) {}

std::unique_ptr<BaseAI> MoveAlongRoute::clone_for(Actor& owner) {
  auto copy = std::make_unique<MoveAlongRoute>(&owner);
  copy->path = path;
  copy->route_index = route_index;
  copy->route_ = route_;
  return copy;
}

int MoveAlongRoute::effective_index() const {
  return route_index < 0 || route_index >= static_cast<int>(route_.size()) ? 0 : route_index;
}

std::optional<Trip> MoveAlongRoute::coming_search() const {
  if (route_.empty()) {
    return std::nullopt;
  }
  const Point waypoint = route_[static_cast<std::size_t>(effective_index())];
  if (chebyshev_distance(waypoint, {entity->x, entity->y}) == 0) {
    return std::nullopt;
  }
  return Trip{{entity->x, entity->y}, waypoint};
}

void MoveAlongRoute::perform() {
  std::optional<PlannedPath> plan = take_plan();
  if (route_.empty()) {
    return;
  }
  const int length = static_cast<int>(route_.size());
  route_index = effective_index();
  const Point waypoint = route_[static_cast<std::size_t>(route_index)];
  if (chebyshev_distance(waypoint, {entity->x, entity->y}) == 0) {
    ++route_index;
    if (route_index == length) {
      route_index = 0;
    }
    return;
  }
  path = path_for_turn(plan, waypoint);
  if (!path.empty()) {
    step_along(path);
  } else {
    WaitAction(entity).perform();
  }
}

Brother::Brother(Actor* owner) : BaseAI(owner) {}

Brother::Brother(Brother& other, Actor& owner)
    : BaseAI(other, owner),
      path(other.path),
      passive_job(other.passive_job ? other.passive_job->clone() : nullptr),
      active_job(other.active_job ? other.active_job->clone() : nullptr),
      selected_job_location(other.selected_job_location),
      unreachable_places(other.unreachable_places) {
  if (other.is_assigned_passive_job()) {
    current_job = passive_job.get();
  } else if (other.is_assigned_active_job()) {
    current_job = active_job.get();
  }
}

std::unique_ptr<BaseAI> Brother::clone_for(Actor& owner) {
  return std::unique_ptr<BaseAI>(new Brother(*this, owner));
}

bool Brother::is_assigned_passive_job() const {
  return current_job != nullptr && current_job == passive_job.get();
}

bool Brother::is_assigned_active_job() const {
  return current_job != nullptr && current_job == active_job.get();
}

bool Brother::passive_job_waiting() const { return !actor().schedule.jobs.empty() && !passive_job; }

void Brother::get_next_job() {
  if (passive_job_waiting()) {
    auto& scheduled = actor().schedule.jobs;
    passive_job = std::move(scheduled.front());
    scheduled.pop_front();
  }
  if (!active_job) {
    if (std::optional<std::unique_ptr<BaseJob>> taken = engine().jobs->queue.try_pop()) {
      active_job = std::move(*taken);
    }
  }
  if (passive_job) {
    current_job = passive_job.get();
  } else if (active_job) {
    current_job = active_job.get();
  }
  if (current_job != nullptr) {
    current_job->sort_locations_for_distance({entity->x, entity->y});
    selected_job_location = 0;
    unreachable_places = 0;
  }
}

std::optional<Trip> Brother::coming_search() const {
  if (passive_job_waiting() || current_job == nullptr || selected_job_location < 0 ||
      selected_job_location >= static_cast<int>(current_job->locations.size())) {
    return std::nullopt;
  }
  const Point target = current_job->locations[static_cast<std::size_t>(selected_job_location)];
  if (chebyshev_distance(target, {entity->x, entity->y}) == 0) {
    return std::nullopt;
  }
  return Trip{{entity->x, entity->y}, target};
}

void Brother::perform() {
  std::optional<PlannedPath> plan = take_plan();
  if (passive_job_waiting()) {
    get_next_job();
  }
  if (current_job != nullptr) {
    work_on_current_job(plan);
    return;
  }
  get_next_job();
  if (current_job == nullptr) {
    queue_idle_job();
  }
}

void Brother::work_on_current_job(std::optional<PlannedPath>& plan) {
  BaseJob& job = *current_job;
  const int count = static_cast<int>(job.locations.size());
  if (selected_job_location >= count) {
    print_diagnostic("Error: Trying to go to location " + std::to_string(selected_job_location) +
                     " for job " + job.name + " but it only has " + std::to_string(count) +
                     " locations.");
    return;
  }
  const Point target = job.locations[static_cast<std::size_t>(selected_job_location)];
  if (chebyshev_distance(target, {entity->x, entity->y}) == 0) {
    unreachable_places = 0;
    job.update(actor());
    if (job.completed) {
      engine().jobs->count_completion();
      print_diagnostic("Completed job + " + job.name);
      drop_current_job();
    }
    return;
  }
  path = path_for_turn(plan, target);
  if (!path.empty()) {
    unreachable_places = 0;
    step_along(path);
    return;
  }
  if (entity->gamemap->graph() != nullptr && ++unreachable_places >= count) {
    cancel_current_job();
    return;
  }
  ++selected_job_location;
  if (selected_job_location == count) {
    selected_job_location = 0;
  }
}

void Brother::cancel_current_job() {
  // The job lives on until its hooks have run.
  current_job->cancel();
  drop_current_job();
}

void Brother::drop_current_job() {
  if (is_assigned_passive_job()) {
    passive_job = nullptr;
  } else if (is_assigned_active_job()) {
    active_job = nullptr;
  }
  current_job = nullptr;
  unreachable_places = 0;
}

void Brother::queue_idle_job() {
  GameMap& map = *entity->gamemap;
  const Room* cloister = map.get_room(RoomType::CLOISTER);
  if (cloister == nullptr) {
    print_diagnostic("No Cloister!");
    return;
  }
  engine().jobs->queue.push(std::make_unique<JobEffort>(cloister->get_random_point_in_room(),
                                                        IDLE_WORK, nullptr, nullptr, nullptr,
                                                        nullptr, std::string(IDLE_JOB_NAME)));
}

}  // namespace veskarod
