/*
 * Decides what an actor does with its turn: walk to the player, follow a route, or carry out jobs.
 * coming_search() names the path search that the next perform() is expected to need; perform()
 * takes the finished plan, and path_for_turn() uses it if it still fits, else searches anew. A
 * Brother holds up to two jobs, a passive one from his schedule and an active one from the shared
 * queue, and current_job points at the one in hand. While he is in play, a change of current_job
 * has to be followed by retally(), or the shared tally goes wrong.
 */
#include "colony/ai.h"

#include <algorithm>
#include <string>

#include "actions/actions.h"
#include "colony/build_orders.h"
#include "colony/day.h"
#include "colony/jobs.h"
#include "colony/needs.h"
#include "colony/pending_marker.h"
#include "colony/work_tally.h"
#include "platform/diagnostics.h"
#include "shell/engine.h"
#include "world/entity.h"
#include "world/game_map.h"
#include "world/reach.h"
#include "world/rooms.h"

namespace veskarod {

namespace {
constexpr double IDLE_WORK = 1.0;
// Draws of a stroll's end a turn makes before giving up on strolling for the
// turn, should each land where ordered work waits.
constexpr int STROLL_DRAWS = 8;

}  // namespace

BaseAI::BaseAI(Actor* owner) : Action(owner), BaseComponent(owner) {}

// Nothing is taken from the source here but its type; derived classes copy their own state.
BaseAI::BaseAI(const BaseAI&, Actor& owner) : Action(&owner), BaseComponent(&owner) {}

std::unique_ptr<BaseAI> BaseAI::clone_for(Actor& owner) {
  return std::unique_ptr<BaseAI>(new BaseAI(*this, owner));
}

// Every constructor takes an Actor, so the entity is one.
Actor& BaseAI::actor() { return static_cast<Actor&>(*entity); }
const Actor& BaseAI::actor() const { return static_cast<const Actor&>(*entity); }

// Gives the steps still to take, without the actor's own cell. An empty list means that no way is
// known or that he is already there, so callers check for arrival first where it matters.
std::vector<Point> BaseAI::get_path_to(int dest_x, int dest_y) const {
  const Entity& self = *entity;
  // Before the map's first tick there is no cost graph yet: no way is known,
  // so the behaviour waits or tries elsewhere, as for an unreachable cell.
  if (self.gamemap == nullptr || self.gamemap->graph() == nullptr) {
    return {};
  }
  std::vector<Point> path = self.gamemap->graph()->find_path({self.x, self.y}, {dest_x, dest_y});
  // The first cell is the start itself; left in, it would make step_along() try a step of (0, 0).
  // The erase needs at least that one cell in the answer.
  path.erase(path.begin());
  return path;
}

std::optional<Trip> BaseAI::coming_search() const { return std::nullopt; }

void BaseAI::on_play(GameMap*) {}

// Uses up the plan if it was made on the present graph for exactly this trip. A plan from (3, 4)
// to (9, 4) is passed over once he stands on (4, 4), or once the graph's generation has changed,
// and the way is searched again.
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

// Needs a path that is not empty, whose first cell is next to the actor: from (5, 5) to (6, 4) the
// step is (1, -1). The cell is removed even if the move is then refused, which does no harm
// because callers get a fresh path every turn.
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

// Has to name the same trip that perform() will ask for. If the player moves in between, the
// destinations differ and the plan goes unused.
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

// The copy goes on towards the same waypoint as the source, rather than starting the route again.
std::unique_ptr<BaseAI> MoveAlongRoute::clone_for(Actor& owner) {
  auto copy = std::make_unique<MoveAlongRoute>(&owner);
  copy->path = path;
  copy->route_index = route_index;
  copy->route_ = route_;
  return copy;
}

// An index outside the route counts as 0: with four waypoints, -1 and 4 give 0, while 3 stays 3.
// An empty route also gives 0, so callers must rule that out before they index.
int MoveAlongRoute::effective_index() const {
  return route_index < 0 || route_index >= static_cast<int>(route_.size()) ? 0 : route_index;
}

// Follows the branches of perform(): no search is due without a route, nor on a waypoint, where
// the turn goes into choosing the next one.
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
  // Arriving takes a turn of its own: the index moves on and the walk resumes at the next call.
  // With three waypoints it runs 0, 1, 2, 0.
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

Brother::Brother(Actor* owner) : BaseAI(owner) {
  // A behaviour given to an actor already in play is in play with it.
  GameMap* map = owner->gamemap.get();
  // A map pointer alone does not put the actor in play; he must be among the map's entities too,
  // or he would be tallied too early.
  if (map != nullptr && map->entities().contains(*owner)) {
    on_play(map);
  }
}

// A copy drives an actor that is not in play yet: it joins a tally once its
// actor joins a map.
Brother::Brother(Brother& other, Actor& owner)
    : BaseAI(other, owner),
      passive_job(other.passive_job ? other.passive_job->clone() : nullptr),
      active_job(other.active_job ? other.active_job->clone() : nullptr),
      selected_job_location(other.selected_job_location),
      unreachable_places(other.unreachable_places),
      site_to_leave_(other.site_to_leave_) {
  // The pointer must lead to this copy's own clone, as the source's job may be gone before the
  // copy is. The serial is not copied: with a shared one, a job given up by either would be
  // withheld from both.
  if (other.is_assigned_passive_job()) {
    current_job = passive_job.get();
  } else if (other.is_assigned_active_job()) {
    current_job = active_job.get();
  }
}

Brother::~Brother() {
  if (tally_) {
    // Leaves under the state last reported, which is the one the tally has counted him in.
    tally_->leave(tallied_working_);
  }
}

std::unique_ptr<BaseAI> Brother::clone_for(Actor& owner) {
  return std::unique_ptr<BaseAI>(new Brother(*this, owner));
}

// Called with the map he joins, or null when he leaves play. The old tally is left first, so that
// a change of map does not count him twice.
void Brother::on_play(GameMap* map) {
  if (tally_) {
    tally_->leave(tallied_working_);
    tally_.reset();
  }
  if (map != nullptr && map->engine != nullptr) {
    tally_ = map->engine->jobs->tally;
    tallied_working_ = works_on_ordered_job();
    tally_->join(tallied_working_);
  }
}

bool Brother::works_on_ordered_job() const {
  return current_job != nullptr && is_ordered_work(*current_job);
}

// Reports a change of state, not each call, so it can be called freely. The state is remembered
// even without a tally.
void Brother::retally() {
  const bool working = works_on_ordered_job();
  if (tally_ && working != tallied_working_) {
    tally_->change(tallied_working_, working);
  }
  tallied_working_ = working;
}

// Puts back saved state. The tally is judged by current_job as it stands now, so a job restored to
// him must be in place before this call.
void Brother::resume(std::uint64_t serial, std::optional<Point> site) {
  serial_ = serial;
  site_to_leave_ = site;
  retally();
}

// 0 stands for no number yet; one is drawn at the first request and kept from then on.
std::uint64_t Brother::serial() {
  if (serial_ == 0) {
    serial_ = engine().jobs->tally->next_serial();
  }
  return serial_;
}

// The null check matters: with no job at all both pointers are null and would compare equal.
bool Brother::is_assigned_passive_job() const {
  return current_job != nullptr && current_job == passive_job.get();
}

bool Brother::is_assigned_active_job() const {
  return current_job != nullptr && current_job == active_job.get();
}

// A scheduled job has to wait while he still holds a passive one, even if more are due.
bool Brother::passive_job_waiting() const { return !actor().schedule.jobs.empty() && !passive_job; }

// Fills whichever slots are empty, then prefers the passive job. If he is busy with active job A
// when passive job P comes up, P becomes current and A stays in its slot, to be taken up again by
// a later call once P is dropped.
void Brother::get_next_job() {
  if (passive_job_waiting()) {
    auto& scheduled = actor().schedule.jobs;
    passive_job = std::move(scheduled.front());
    scheduled.pop_front();
  }
  if (!active_job) {
    // Work he handed back is left for the others.
    std::optional<std::unique_ptr<BaseJob>> taken;
    // Without a serial he cannot be in any job's given_up_by, so no filter is needed.
    if (serial_ == 0) {
      taken = engine().jobs->queue.try_pop();
    } else {
      taken = engine().jobs->queue.try_pop_if([mine = serial_](const BaseJob& job) {
        return std::find(job.given_up_by.begin(), job.given_up_by.end(), mine) ==
               job.given_up_by.end();
      });
    }
    if (taken) {
      active_job = std::move(*taken);
    }
  }
  if (passive_job) {
    current_job = passive_job.get();
  } else if (active_job) {
    current_job = active_job.get();
  }
  if (current_job != nullptr) {
    // Starts with the nearest place from where he stands now. An interrupted job is sorted again
    // too, since he may have walked far from it.
    current_job->sort_locations_for_distance({entity->x, entity->y});
    selected_job_location = 0;
    unreachable_places = 0;
  }
  retally();
}

std::optional<Trip> Brother::coming_search() const {
  // A waiting passive job will replace the current one before he walks, so its target is not known
  // yet. Should the job change later for another reason, path_for_turn() rejects the plan by its
  // destination.
  if (passive_job_waiting() || current_job == nullptr || selected_job_location < 0 ||
      selected_job_location >= static_cast<int>(current_job->locations.size())) {
    return std::nullopt;
  }
  // He will try to step off the site instead of walking to the job.
  if (site_to_leave_ == Point{entity->x, entity->y}) {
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
  // Needs come before work, because they can end the current job or bring a new one. Without a day
  // there are no needs to live through.
  if (engine().day) {
    live_minute();
  }
  if (step_off_site()) {
    return;
  }
  if (passive_job_waiting()) {
    get_next_job();
  }
  if (current_job != nullptr) {
    work_on_current_job(plan);
    return;
  }
  // Taking a job here uses up the turn, and work on it begins at the next call. The idle job goes
  // to the shared queue, so another brother may be the one who takes it.
  get_next_job();
  if (current_job == nullptr) {
    queue_idle_job();
  }
}

bool Brother::step_off_site() {
  // The site is cleared whatever follows, so he tries to leave it once at most. If he stands
  // elsewhere or has no free neighbour, the turn goes on as usual.
  const std::optional<Point> site = std::exchange(site_to_leave_, std::nullopt);
  if (site != Point{entity->x, entity->y}) {
    return false;
  }
  const GameMap& map = *entity->gamemap;
  std::vector<Point> ways;
  for (const Point p : neighbours_of(*site, Neighbourhood::MOORE)) {
    if (can_stand_on(map, p) && !has_pending_marker(map, p)) {
      ways.push_back(p);
    }
  }
  if (ways.empty()) {
    return false;
  }
  // Towards where he is going, if he is going anywhere.
  if (current_job != nullptr &&
      selected_job_location < static_cast<int>(current_job->locations.size())) {
    const Point target = current_job->locations[static_cast<std::size_t>(selected_job_location)];
    // Stable, so equal distances keep the neighbours' own order. Leaving (5, 5) for (9, 5), the
    // cells (6, 4), (6, 5) and (6, 6) are all 3 away, and the first of them listed is taken.
    std::stable_sort(ways.begin(), ways.end(), [target](Point a, Point b) {
      return chebyshev_distance(a, target) < chebyshev_distance(b, target);
    });
  }
  MovementAction(entity, ways.front().x - site->x, ways.front().y - site->y).perform();
  return true;
}

void Brother::live_minute() {
  Engine& colony = engine();
  const DateTime now = colony.calendar->get_current_date_time();
  const Point here{entity->x, entity->y};
  Exertion exertion = works_on_ordered_job() ? Exertion::WORK : Exertion::REST;
  // The way to bed does not count as sleep; he must be on the selected place itself.
  if (current_job != nullptr && current_job->duty == Duty::SLEEP &&
      selected_job_location < static_cast<int>(current_job->locations.size()) &&
      current_job->locations[static_cast<std::size_t>(selected_job_location)] == here) {
    exertion = Exertion::SLEEP;
  }
  pass_minute(actor().animal, now, exertion);
  // Checked after the minute has passed, and dropped without cancel(), so a lapsed job does not
  // count as cancelled.
  if (is_assigned_passive_job() && has_lapsed(*current_job, here, now)) {
    drop_current_job();
  }
  see_to_needs(colony, *this);
}

void Brother::work_on_current_job(std::optional<PlannedPath>& plan) {
  BaseJob& job = *current_job;
  const int count = static_cast<int>(job.locations.size());
  // Also catches a job without places, where index 0 is already out of range.
  if (selected_job_location >= count) {
    print_diagnostic("Error: Trying to go to location " + std::to_string(selected_job_location) +
                     " for job " + job.name + " but it only has " + std::to_string(count) +
                     " locations.");
    return;
  }
  const Point target = job.locations[static_cast<std::size_t>(selected_job_location)];
  if (chebyshev_distance(target, {entity->x, entity->y}) == 0) {
    unreachable_places = 0;
    // Worn, hungry or thirsty, he works only every other minute; the day's
    // own jobs keep their time.
    const Engine& colony = engine();
    if (colony.day && !job.duty &&
        !works_in_minute(actor().animal, colony.calendar->get_current_date_time())) {
      return;
    }
    job.update(actor());
    if (job.completed) {
      // Everything that reads the job comes before drop_current_job(), which destroys it and
      // leaves the reference dangling.
      engine().jobs->count_completion();
      if (job.duty) {
        finish_duty(engine(), actor(), *job.duty);
      }
      print_diagnostic("Completed job + " + job.name);
      drop_current_job();
    }
    return;
  }
  // Nobody can stand where something blocks: no way leads there.
  if (can_stand_on(*entity->gamemap, target) || !entity->gamemap->in_bounds(target.x, target.y)) {
    std::vector<Point> path = path_for_turn(plan, target);
    if (!path.empty()) {
      unreachable_places = 0;
      step_along(path);
      return;
    }
  }
  // One place is tried per turn. With three places, three failures in a row bring the count to 3
  // and he gives up; a step taken or an arrival sets it back to 0. Before there is a graph,
  // failures are not counted, because no way could be known yet.
  if (entity->gamemap->graph() != nullptr && ++unreachable_places >= count) {
    give_up_current_job();
    return;
  }
  ++selected_job_location;
  if (selected_job_location == count) {
    selected_job_location = 0;
  }
}

// Only ordered work from the queue is worth handing to others; passive and idle jobs are simply
// cancelled.
void Brother::give_up_current_job() {
  if (!is_assigned_active_job() || !is_ordered_work(*current_job)) {
    cancel_current_job();
    return;
  }
  switch (who_can_reach_current_job()) {
    case Reach::NOBODY:
      cancel_current_job();
      return;
    case Reach::HIMSELF:
      // The ground changed between his searches: he tries again.
      unreachable_places = 0;
      return;
    case Reach::ONLY_THOSE_WHO_GAVE_UP:
      // The ground changed since they tried: they may take it up again.
      current_job->given_up_by.clear();
      break;
    case Reach::ANOTHER:
      break;
  }
  // Recorded before the job goes back, or he could take the same job from the queue at once. After
  // the push the job belongs to the queue and must not be read through current_job.
  current_job->given_up_by.push_back(serial());
  engine().jobs->queue.push(std::move(underlying(active_job)));
  drop_current_job();
}

// Searches outwards from the job's places instead of once from each brother, so a single search
// answers for all of them.
Brother::Reach Brother::who_can_reach_current_job() const {
  const GameMap& map = *entity->gamemap;
  const std::vector<std::int32_t>& cost = *map.cost();
  const std::vector<std::uint64_t>& gave_up = current_job->given_up_by;
  std::vector<Point> places;
  for (const Point p : current_job->locations) {
    if (can_stand_on(map, p)) {
      places.push_back(p);
    }
  }
  bool himself = false;
  bool one_who_gave_up = false;
  const auto open = [&](Point p) {
    // Cells are stored row by row: on a map 40 wide, (3, 2) is entry 2 * 40 + 3 = 83. A cost of 0
    // closes the cell.
    return cost[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(map.width) +
                static_cast<std::size_t>(p.x)] != 0;
  };
  // Stops at the first brother who may take the job up.
  const auto another_here = [&](Point p) {
    bool found = false;
    map.visit_entities_at(p.x, p.y, [&](const Entity& here) {
      const Brother* brother = brother_of(here);
      if (found || brother == nullptr || !map.entities().contains(here)) {
        return;
      }
      // Meeting himself, or one who gave up, is noted but does not end the search, since another
      // brother further off takes precedence. A brother with serial 0 has given nothing up and
      // counts as another.
      if (brother == this) {
        himself = true;
      } else if (brother->serial_ != 0 &&
                 std::find(gave_up.begin(), gave_up.end(), brother->serial_) != gave_up.end()) {
        one_who_gave_up = true;
      } else {
        found = true;
      }
    });
    return found;
  };
  if (visit_cells_reaching(map.width, map.height, places, open, another_here)) {
    return Reach::ANOTHER;
  }
  if (himself) {
    return Reach::HIMSELF;
  }
  return one_who_gave_up ? Reach::ONLY_THOSE_WHO_GAVE_UP : Reach::NOBODY;
}

// Returns how many jobs were cancelled, from 0 to 2. The current job goes through
// cancel_current_job() so that the pointer and the tally follow; the one merely held affects
// neither.
int Brother::cancel_held_jobs(const std::function<bool(const BaseJob&)>& doomed) {
  int cancelled = 0;
  for (auto* held : {&passive_job, &active_job}) {
    if (!*held || !doomed(**held)) {
      continue;
    }
    ++cancelled;
    if (current_job == held->get()) {
      cancel_current_job();
    } else {
      // The job lives on until its hooks have run.
      (*held)->cancel();
      *held = nullptr;
    }
  }
  return cancelled;
}

void Brother::cancel_current_job() {
  // The job lives on until its hooks have run.
  current_job->cancel();
  drop_current_job();
}

// Lets go of the job without running its cancel hooks. The slot is found by comparing pointers, so
// current_job is cleared last. A job in the other slot stays there until get_next_job() picks it.
void Brother::drop_current_job() {
  if (is_assigned_passive_job()) {
    passive_job = nullptr;
  } else if (is_assigned_active_job()) {
    active_job = nullptr;
  }
  current_job = nullptr;
  unreachable_places = 0;
  retally();
}

// If all eight draws land on waiting work, nothing is queued and he tries again on a later turn.
void Brother::queue_idle_job() {
  GameMap& map = *entity->gamemap;
  const Room* cloister = map.get_room(RoomType::CLOISTER);
  if (cloister == nullptr) {
    print_diagnostic("No Cloister!");
    return;
  }
  // Never to a cell where ordered work waits: a crowd strolling onto the
  // site of a wall keeps it from ever being built.
  for (int draw = 0; draw < STROLL_DRAWS; ++draw) {
    const Point end = cloister->get_random_point_in_room();
    if (!has_pending_marker(map, end)) {
      engine().jobs->queue.push(std::make_unique<JobEffort>(
          end, IDLE_WORK, nullptr, nullptr, nullptr, nullptr, std::string(IDLE_JOB_NAME)));
      return;
    }
  }
}

// Null for an entity that is no actor, an actor without a behaviour, or one with a different
// behaviour. The is_actor() test has to come first, as the static_cast relies on it.
const Brother* brother_of(const Entity& entity) {
  return entity.is_actor()
             ? dynamic_cast<const Brother*>(static_cast<const Actor&>(entity).ai.get())
             : nullptr;
}

}  // namespace veskarod
