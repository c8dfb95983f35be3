#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "colony/jobs.h"
#include "platform/propagate_const.h"
#include "world/action.h"
#include "world/components/base_component.h"
#include "world/path_planner.h"
#include "world/utility.h"

namespace veskarod {

class Actor;
class Entity;
class GameMap;
class WorkTally;

// The name of the stroll an idle brother queues for himself: no work a
// player ordered.
inline constexpr std::string_view IDLE_JOB_NAME = "Idle";

// A path found for a turn before the turn: the trip it was searched for, the
// generation of the graph it was searched on, and the steps as get_path_to
// gives them.
struct PlannedPath {
  Trip trip;
  std::uint64_t generation = 0;
  std::vector<Point> steps;
};

// A worker behaviour: each perform is one turn of the actor it drives. The
// base has no turn of its own; performing it fails.
class BaseAI : public Action, public BaseComponent {
 public:
  explicit BaseAI(Actor* owner);

  // The same behaviour with its state, driving another actor. Only a
  // writable behaviour can be copied: its jobs' copies share their hooks'
  // actions.
  virtual std::unique_ptr<BaseAI> clone_for(Actor& owner);

  // The cells to step through from the actor's cell to the destination, the
  // actor's own cell left out and the destination included; empty when the
  // destination cannot be reached or is the actor's cell, and also before the
  // map's first tick, when it has no cost graph yet. Searches afresh each call.
  std::vector<Point> get_path_to(int dest_x, int dest_y) const;

  // The actor driven; a const behaviour sees a const actor.
  Actor& actor();
  const Actor& actor() const;

  // The search the coming turn will make, when the behaviour can tell without
  // changing anything; none when the turn will not search or its target is
  // only known once the turn has begun. The plan phase calls it, on a const
  // behaviour that reaches only a const world: whatever it could write there
  // does not compile, and random draws and output fail when tried.
  virtual std::optional<Trip> coming_search() const;
  // Hands the coming turn the path found for coming_search(). Copies of the
  // behaviour do not get it.
  void give_plan(PlannedPath plan) { plan_ = std::move(plan); }
  // Told as the actor comes into play on a map, with the map, and as it
  // leaves play, with none. The base takes no notice.
  virtual void on_play(GameMap* map);

 protected:
  BaseAI(const BaseAI& other, Actor& owner);
  // Takes the plan handed to this turn, if any; a turn takes it first thing,
  // so no plan outlives the turn it was made for.
  std::optional<PlannedPath> take_plan() { return std::exchange(plan_, std::nullopt); }
  // The path this turn walks to `dest`: the plan's steps when the plan was
  // searched from the actor's cell to `dest` on the graph as it is now, and
  // otherwise a search made here, so either way the same path.
  std::vector<Point> path_for_turn(std::optional<PlannedPath>& plan, Point dest) const;
  // Takes the first point off `path` and steps the actor onto it.
  void step_along(std::vector<Point>& path);

 private:
  std::optional<PlannedPath> plan_;
};

// Follows the player.
class MoveToPlayer : public BaseAI {
 public:
  explicit MoveToPlayer(Actor* owner);
  std::unique_ptr<BaseAI> clone_for(Actor& owner) override;
  std::optional<Trip> coming_search() const override;
  void perform() override;

  std::vector<Point> path;
};

// Patrols a route of waypoints in a cycle.
class MoveAlongRoute : public BaseAI {
 public:
  explicit MoveAlongRoute(Actor* owner);
  std::unique_ptr<BaseAI> clone_for(Actor& owner) override;
  // A turn that finds `route_index` past the end of a route written shorter
  // since starts the patrol over from the first waypoint.
  void perform() override;
  std::optional<Trip> coming_search() const override;

  const std::vector<Point>& route() const { return route_; }
  // Stores the route; `route_index` is left as it is.
  void set_route(std::vector<Point> new_route) { route_ = std::move(new_route); }

  std::vector<Point> path;
  int route_index = 0;

 private:
  // The index the coming turn will use: a stale index past the end counts as 0.
  int effective_index() const;

  std::vector<Point> route_;
};

// A monastery worker: takes jobs from its own schedule first and from the
// engine's shared queue next, walks to them and works them; with nothing to
// do it strolls to a random point of the cloister, never one where ordered
// work waits.
//
// A job proves unreachable when the worker's turns, one after another and
// with no step or work in between, find no way to each of its places in
// turn, a full cycle through them since the job was taken up: one such turn
// for a job of one place. A place where something blocking stands has no way
// to it. Before the map's first cost grid no search counts. Ordered work
// from the shared queue then goes back to the queue for the others when one
// of them can reach it, and the worker never takes it up again; any other
// job, and ordered work nobody can reach, the worker cancels (its cancel
// hook runs). Either way he drops it and is idle again at his next turn,
// instead of searching for ever.
//
// Where the engine keeps the monastery's day, his hunger, thirst and energy
// fall minute by minute, a low need slows his work to every other minute,
// and a finished job of the day does what its duty does (finish_duty).
//
// While in play a brother is counted in his engine's tally of brothers at
// work and idle, kept as his turns take up and drop jobs.
class Brother : public BaseAI {
 public:
  explicit Brother(Actor* owner);
  ~Brother() override;
  Brother& operator=(const Brother&) = delete;
  std::unique_ptr<BaseAI> clone_for(Actor& owner) override;
  // A going turn's search; a turn that first takes a waiting scheduled job
  // learns its target only then, and searches in the turn.
  std::optional<Trip> coming_search() const override;
  void perform() override;
  // Joins the tally of the map's engine, and leaves the one he was in.
  void on_play(GameMap* map) override;

  bool is_assigned_passive_job() const;
  bool is_assigned_active_job() const;
  // The schedule holds a job and no scheduled job is held yet.
  bool passive_job_waiting() const;
  void get_next_job();
  // Asks the brother to step off `site`, where work waits for him to leave:
  // his next turn, if he still stands there, is a step to a neighbouring
  // cell where nothing blocks and no work waits.
  void leave_site(Point site) { site_to_leave_ = site; }
  // Cancels each job he holds, scheduled or queued, that `doomed` holds for
  // (its cancel hook runs) and lets go of it: one he is at leaves him idle.
  // How many he cancelled.
  int cancel_held_jobs(const std::function<bool(const BaseJob&)>& doomed);

  // What a save keeps of him beyond his jobs: the number he hands work back
  // under (0 while he has none) and the site he was asked to leave.
  std::uint64_t serial_number() const { return serial_; }
  std::optional<Point> site_to_leave() const { return site_to_leave_; }
  // Takes those back from a save, once his jobs and current job are set,
  // and counts him in the tally as he now works or idles.
  void resume(std::uint64_t serial, std::optional<Point> site);

  // Const with the behaviour: a const behaviour's jobs are const.
  propagate_const<std::unique_ptr<BaseJob>> passive_job;
  propagate_const<std::unique_ptr<BaseJob>> active_job;
  // Always null, `passive_job` or `active_job`.
  propagate_const<BaseJob*> current_job = nullptr;
  int selected_job_location = 0;
  // Places of the current job found unreachable in a row, since it was
  // taken up or last walked or worked.
  int unreachable_places = 0;

 private:
  Brother(Brother& other, Actor& owner);
  // Steps off the site he was asked to leave, if he stands on it; whether he
  // stepped.
  bool step_off_site();
  // A minute of the monastery's day, where the engine keeps one: his needs
  // fall, a scheduled job whose time ran out before he got there is let go,
  // and a need gone to nothing is seen to.
  void live_minute();
  void work_on_current_job(std::optional<PlannedPath>& plan);
  // Who can reach one of the current job's places, as one flood of the cost
  // grid from them finds: another brother who has not given it up, else he
  // himself, else only brothers who have, else nobody.
  enum class Reach { ANOTHER, HIMSELF, ONLY_THOSE_WHO_GAVE_UP, NOBODY };

  // The current job proved unreachable: hands it back or cancels it.
  void give_up_current_job();
  Reach who_can_reach_current_job() const;
  // Cancels the current job and lets go of it.
  void cancel_current_job();
  // Lets go of the current job, scheduled or queued.
  void drop_current_job();
  void queue_idle_job();
  // Brings the tally up to date with the current job.
  void retally();
  bool works_on_ordered_job() const;
  std::uint64_t serial();

  // The tally counting the brother while he is in play, and whether it
  // counts him as working.
  std::shared_ptr<WorkTally> tally_;
  bool tallied_working_ = false;
  // Given when he first hands a job back; 0 until then.
  std::uint64_t serial_ = 0;
  std::optional<Point> site_to_leave_;
};

// The brother driving `entity`, if a brother drives it.
const Brother* brother_of(const Entity& entity);

}  // namespace veskarod
