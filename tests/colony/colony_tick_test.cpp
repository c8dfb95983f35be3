// The engine tick of a working colony: the coming turns' searches made side by
// side in the plan phase, the turns acted one after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "colony/ai.h"
#include "colony/create_actions.h"
#include "colony/jobs.h"
#include "colony/orders.h"
#include "common/cell_scan.h"
#include "common/colony_fixture.h"
#include "images/poster.h"
#include "platform/diagnostics.h"
#include "platform/plan_phase.h"
#include "platform/random_source.h"
#include "world/entity_factories.h"
#include "world/on_touch.h"
#include "world/path_planner.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::add_actor;
using colony_testing::lay_out;
using colony_testing::make_bare_engine;
using colony_testing::Marks;
using colony_testing::stdout_lines;
using Lines = std::vector<std::string>;

// Built by appending: g++ 12 at -O3 takes "(" + std::string for an
// overlapping copy (a false -Wrestrict inside std::string's operator+).
std::string cell(Point p) {
  std::string text = "(";
  text += std::to_string(p.x);
  text += ',';
  text += std::to_string(p.y);
  text += ')';
  return text;
}
Point where(const Entity& e) { return {e.x, e.y}; }

// Lets workers step anywhere: a mover may only step inside the viewport.
void show_whole_map(Engine& engine) {
  engine.map_render_x = 0;
  engine.map_render_y = 0;
  engine.map_render_width = engine.map_width;
  engine.map_render_height = engine.map_height;
}

// Changes a later worker's coming trip in the middle of a tick, as a hook of an
// earlier turn may: puts the worker on another cell, or sends its job to one.
// Counts the changes that made the trip planned for the worker stale.
class ChangeTrip : public Action {
 public:
  enum class Kind { MOVE_WORKER, MOVE_GOAL };
  ChangeTrip(Entity* acting, Kind kind, Actor& worker, Point to, int& stale)
      : Action(acting), kind_(kind), worker_(&worker), to_(to), stale_(&stale) {}

  void perform() override {
    const std::optional<Trip> planned = worker_->ai->coming_search();
    if (kind_ == Kind::MOVE_WORKER) {
      worker_->place(to_.x, to_.y);
    } else if (auto* brother = dynamic_cast<Brother*>(worker_->ai.get());
               brother != nullptr && brother->current_job != nullptr &&
               brother->selected_job_location <
                   static_cast<int>(brother->current_job->locations.size())) {
      brother->current_job->locations[static_cast<std::size_t>(brother->selected_job_location)] =
          to_;
    }
    if (planned && planned != worker_->ai->coming_search()) {
      ++*stale_;
    }
  }

 private:
  Kind kind_;
  Actor* worker_;
  Point to_;
  int* stale_;
};

// How a tick's turns get their paths.
enum class Planning { OFF, ONE_THREAD, ALL_THREADS };

// A seeded colony in a 100 x 60 walled yard: brothers with scheduled jobs,
// with an unreachable nearer location, with jobs that leave a blocking prop
// behind or queue a further job, idle brothers strolling to the cloister, a
// follower of the player and a patroller. Everything random is drawn here or
// in the turns, from the same seed in every run. Now and then a brother's
// turn changes where a later brother is or where it is going, after the plan
// phase has searched that brother's trip.
class Colony {
 public:
  static constexpr Point YARD_FROM{20, 20};
  static constexpr Point YARD_TO{119, 79};

  // Seed 26 lays out a colony in which even the sanitizers' shorter run
  // crosses every kind of turn.
  Colony(int brothers, Planning planning) : engine(make_bare_engine(26)), map(*engine->game_map) {
    if (planning == Planning::OFF) {
      engine->path_planner = nullptr;
    } else {
      engine->path_planner = std::make_unique<PathPlanner>(
          engine->map_width, engine->map_height, planning == Planning::ONE_THREAD ? 1 : 0);
    }
    show_whole_map(*engine);
    for (int i = 0; i < 45; ++i) {
      const Point from = random_open_cell();
      const int length = random_source::uniform_int(3, 12);
      const bool upright = random_source::uniform_int(0, 1) == 1;
      for (int k = 0; k < length; ++k) {
        const Point p = upright ? Point{from.x, from.y + k} : Point{from.x + k, from.y};
        if (in_yard(p)) {
          map.tile(p.x, p.y).walkable = false;
        }
      }
    }
    const Marks pocket = lay_out(map, {60, 50}, {"#####", "#...#", "#.U.#", "#...#", "#####"});
    unreachable = pocket.at('U')[0];
    const std::vector<Point> cloister = box_between({66, 40}, {71, 43});
    for (const Point p : cloister) {
      map.tile(p.x, p.y).walkable = true;
    }
    stdout_lines([&] { map.room_holder.add_room(RoomType::CLOISTER, map, cloister); });
    std::vector<Point> stones;
    for (int i = 0; i < 8; ++i) {
      stones.push_back(random_open_cell());
      entity_factories::clue_giver_1.spawn(map, stones.back().x, stones.back().y);
    }
    for (int i = 0; i < brothers; ++i) {
      add_brother(i);
    }
    for (int i = 0; i < brothers / 4; ++i) {
      engine->jobs->queue.push(queued_job(i));
    }
    // Worked on a blocking stone: whoever takes it is refused the last step.
    engine->jobs->queue.push(std::make_unique<JobEffort>(stones.front(), 1, nullptr, nullptr,
                                                         nullptr, nullptr, "Mend a stone"));
    Actor& follower = add_actor(map, random_open_cell(), "Follower");
    follower.ai = std::make_unique<MoveToPlayer>(&follower);
    Actor& patroller = add_actor(map, random_open_cell(), "Patroller");
    auto patrol = std::make_unique<MoveAlongRoute>(&patroller);
    patrol->set_route({random_open_cell(), random_open_cell(), unreachable, random_open_cell()});
    patroller.ai = std::move(patrol);
    actors.push_back(&follower);
    actors.push_back(&patroller);
  }

  // What happens between ticks, as the frame loop's input would: the player
  // walks now and then, and scheduled jobs arrive for some brothers, some of
  // them jobs whose start moves a later brother or its goal.
  void between_ticks(int tick) {
    if (tick % 3 == 1) {
      const std::size_t brothers = actors.size() - 2;
      const std::size_t sender = static_cast<std::size_t>(tick) * 7 % (brothers - 1);
      Actor& worker = *actors[sender + 1];
      const auto kind =
          tick / 3 % 2 == 0 ? ChangeTrip::Kind::MOVE_WORKER : ChangeTrip::Kind::MOVE_GOAL;
      Actor& by = *actors[sender];
      by.schedule.jobs.push_back(std::make_unique<JobEffort>(
          where(by), 1, nullptr, nullptr,
          std::make_unique<ChangeTrip>(&by, kind, worker, random_open_cell(), stale_trips), nullptr,
          "Send word"));
    }
    if (tick % 15 == 0) {
      engine->player().place(YARD_FROM.x + (tick * 7) % 100, YARD_FROM.y + (tick * 3) % 60);
    }
    if (tick % 5 == 0) {
      Actor& brother = *actors[static_cast<std::size_t>(tick) % (actors.size() - 2)];
      brother.schedule.jobs.push_back(
          std::make_unique<JobEffort>(random_open_cell(), 2, nullptr, nullptr, nullptr, nullptr,
                                      "Errand " + std::to_string(tick)));
    }
  }

  // Everyone's cell, in a fixed order.
  std::string cells() const {
    std::string line;
    for (const Actor* actor : actors) {
      line += cell(where(*actor));
    }
    return line;
  }

  // Every brother's jobs and the shared queue; empties the queue.
  Lines final_state() {
    Lines state;
    for (Actor* actor : actors) {
      if (const auto* brother = dynamic_cast<const Brother*>(actor->ai.get())) {
        std::string line = actor->name + ": " + describe(brother->passive_job.get()) + " / " +
                           describe(brother->active_job.get()) + " current " +
                           (brother->is_assigned_passive_job()  ? "passive"
                            : brother->is_assigned_active_job() ? "active"
                                                                : "none") +
                           " at " + std::to_string(brother->selected_job_location) + " schedule " +
                           std::to_string(actor->schedule.jobs.size());
        state.push_back(line);
      } else if (const auto* patrol = dynamic_cast<const MoveAlongRoute*>(actor->ai.get())) {
        state.push_back("route index " + std::to_string(patrol->route_index));
      }
    }
    while (std::optional<std::unique_ptr<BaseJob>> job = engine->jobs->queue.try_pop()) {
      state.push_back("queued " + describe(job->get()));
    }
    return state;
  }

  std::unique_ptr<Engine> engine;
  GameMap& map;
  // The brothers in the order they were made, then the follower and the patroller.
  std::vector<Actor*> actors;
  Point unreachable;
  // How many trips a turn made stale after they were planned.
  int stale_trips = 0;

 private:
  static bool in_yard(Point p) {
    return YARD_FROM.x <= p.x && p.x <= YARD_TO.x && YARD_FROM.y <= p.y && p.y <= YARD_TO.y;
  }

  Point random_open_cell() const {
    for (;;) {
      const int x = random_source::uniform_int(YARD_FROM.x, YARD_TO.x);
      const int y = random_source::uniform_int(YARD_FROM.y, YARD_TO.y);
      if (map.tile(x, y).walkable) {
        return {x, y};
      }
    }
  }

  // A random open cell within `reach` of `near`.
  Point open_cell_near(Point near, int reach) const {
    for (;;) {
      const int x = near.x + random_source::uniform_int(-reach, reach);
      const int y = near.y + random_source::uniform_int(-reach, reach);
      if (in_yard({x, y}) && map.tile(x, y).walkable) {
        return {x, y};
      }
    }
  }

  void add_brother(int i) {
    const int kind = i % 5;
    const Point start = kind == 1 ? open_cell_near(unreachable, 6) : random_open_cell();
    Actor& brother = add_actor(map, start, "Brother " + std::to_string(i));
    brother.ai = std::make_unique<Brother>(&brother);
    auto& schedule = brother.schedule.jobs;
    const auto work = [] { return random_source::uniform_int(1, 3); };
    if (kind == 0) {
      schedule.push_back(std::make_unique<JobEffort>(open_cell_near(start, 15), work(), nullptr,
                                                     nullptr, nullptr, nullptr, "Dig"));
    } else if (kind == 1) {
      // The walled-in cell is the nearer one: a turn is spent finding no way.
      schedule.push_back(std::make_unique<JobEffort>(
          std::vector<Point>{open_cell_near(unreachable, 25), unreachable}, work(), nullptr,
          nullptr, nullptr, nullptr, "Sweep"));
    } else if (kind == 3) {
      const Point site = open_cell_near(start, 12);
      schedule.push_back(std::make_unique<JobEffort>(
          site, work(),
          std::make_unique<CreatePropAction>(&brother, entity_factories::clue_giver_2,
                                             Point{site.x + 1, site.y}),
          nullptr, nullptr, nullptr, "Raise a stone"));
    }
    actors.push_back(&brother);
  }

  std::unique_ptr<BaseJob> queued_job(int i) const {
    const Point at = random_open_cell();
    if (i % 3 == 0) {
      return std::make_unique<JobEffort>(
          at, 1,
          std::make_unique<CreateJobAction>(
              &engine->player(),
              std::make_unique<JobEffort>(random_open_cell(), 1, nullptr, nullptr, nullptr, nullptr,
                                          "Follow-up")),
          nullptr, nullptr, nullptr, "Fetch");
    }
    return std::make_unique<JobEffort>(at, 2, nullptr, nullptr, nullptr, nullptr, "Carry");
  }

  static std::string describe(const BaseJob* job) {
    if (job == nullptr) {
      return "-";
    }
    std::string text = job->name;
    for (const Point p : job->locations) {
      text += cell(p);
    }
    text += job->in_progress ? " started" : "";
    text += job->completed ? " done" : "";
    if (const auto* effort = dynamic_cast<const JobEffort*>(job)) {
      text += " work " + std::to_string(effort->work);
    }
    return text;
  }
};

// Everything a run shows: each tick's cells and printed lines, then the jobs.
Lines run_colony(int brothers, int ticks, Planning planning) {
  Colony colony(brothers, planning);
  Lines record;
  for (int tick = 0; tick < ticks; ++tick) {
    colony.between_ticks(tick);
    const Lines printed = stdout_lines([&] { colony.engine->update(); });
    record.push_back("tick " + std::to_string(tick) + " " + colony.cells());
    record.insert(record.end(), printed.begin(), printed.end());
  }
  const Lines state = colony.final_state();
  record.insert(record.end(), state.begin(), state.end());
  record.push_back("stale trips " + std::to_string(colony.stale_trips));
  return record;
}

// The sanitizer builds run many times slower; a shorter run there still
// crosses every kind of turn.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int TICKS = 50;
#else
constexpr int TICKS = 200;
#endif

std::size_t count_containing(const Lines& lines, const std::string& part) {
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
    return line.find(part) != std::string::npos;
  }));
}

std::size_t stale_trips(const Lines& record) {
  const std::string& last = record.back();
  return static_cast<std::size_t>(std::stoul(last.substr(last.rfind(' ') + 1)));
}

// Turns that search for themselves are the truth: planning on one thread or on
// all of them must act exactly alike, also where a turn changes a later
// worker's trip after the plan phase searched it.
TEST(ColonyTick, PlanPhaseOnOneOrAllThreadsActsAsTurnsThatSearchForThemselves) {
  constexpr int BROTHERS = 200;
  const Lines unplanned = run_colony(BROTHERS, TICKS, Planning::OFF);

  // The run must exercise what is compared.
  EXPECT_GT(count_containing(unplanned, "Completed job + Dig"), 20U);
  EXPECT_GT(count_containing(unplanned, "Completed job + Sweep"), 20U);
  EXPECT_GT(count_containing(unplanned, "Completed job + Idle"), 20U);
  EXPECT_GT(count_containing(unplanned, "Completed job + Raise a stone"), 10U);
  EXPECT_GT(count_containing(unplanned, "Completed job + Errand"), 0U);
  EXPECT_GT(count_containing(unplanned, "Completed job + Follow-up"), 0U);
  EXPECT_GT(count_containing(unplanned, "Completed job + Send word"), 5U);
  EXPECT_GT(count_containing(unplanned, "destination blocked by an entity!"), 0U);
  EXPECT_GT(stale_trips(unplanned), 5U);

  for (const Planning planning : {Planning::ONE_THREAD, Planning::ALL_THREADS}) {
    SCOPED_TRACE(planning == Planning::ONE_THREAD ? "one thread" : "all threads");
    const Lines planned = run_colony(BROTHERS, TICKS, planning);
    ASSERT_EQ(planned.size(), unplanned.size());
    for (std::size_t i = 0; i < planned.size(); ++i) {
      ASSERT_EQ(planned[i], unplanned[i]) << "first difference at line " << i;
    }
  }
}

// The map's lookups by cell answer after every tick as a plain walk over its
// sets would, with the plan phase on one thread and on all of them: brothers
// walk, stones are raised, the player is put elsewhere, jobs come and go.
TEST(ColonyTick, LookupsByCellAgreeWithAWalkOverTheSetsAfterEveryTick) {
  for (const Planning planning : {Planning::ONE_THREAD, Planning::ALL_THREADS}) {
    SCOPED_TRACE(planning == Planning::ONE_THREAD ? "one thread" : "all threads");
    Colony colony(60, planning);
    for (int tick = 0; tick < TICKS; ++tick) {
      colony.between_ticks(tick);
      stdout_lines([&] { colony.engine->update(); });
      const Lines disagreements = testing::index_disagreements(colony.map);
      ASSERT_EQ(disagreements, Lines{}) << "after tick " << tick;
    }
    EXPECT_GT(colony.map.entities().size(), 70U);
  }
}

TEST(ColonyTick, TickWithoutSearchingBehavioursPlansNothingAndActsAsBefore) {
  const auto engine = make_bare_engine();
  show_whole_map(*engine);
  GameMap& map = *engine->game_map;
  Actor& idle = add_actor(map, {30, 30}, "Brother Idle");
  idle.ai = std::make_unique<Brother>(&idle);
  Actor& worker = add_actor(map, {32, 30}, "Brother Worker");
  auto& working = static_cast<Brother&>(*(worker.ai = std::make_unique<Brother>(&worker)));
  worker.schedule.jobs.push_back(
      std::make_unique<JobEffort>(Point{32, 30}, 2, nullptr, nullptr, nullptr, nullptr, "Pray"));
  // Takes its job in the turn, so only the turn knows where it goes.
  Actor& errand = add_actor(map, {30, 34}, "Brother Errand");
  errand.ai = std::make_unique<Brother>(&errand);
  errand.schedule.jobs.push_back(std::make_unique<JobEffort>(Point{30, 38}, 1));
  Actor& walker = add_actor(map, {34, 30}, "Walker");
  auto& patrol =
      static_cast<MoveAlongRoute&>(*(walker.ai = std::make_unique<MoveAlongRoute>(&walker)));
  patrol.set_route({{34, 30}, {40, 30}});
  Actor& still = add_actor(map, {36, 30}, "Still");
  still.ai = std::make_unique<MoveAlongRoute>(&still);

  for (const Actor* actor : {&idle, &worker, &errand, &walker, &still}) {
    EXPECT_FALSE(actor->ai->coming_search().has_value()) << actor->name;
  }
  EXPECT_EQ(stdout_lines([&] { engine->update(); }), (Lines{"No Cloister!"}));
  EXPECT_EQ(patrol.route_index, 1);
  ASSERT_TRUE(working.is_assigned_passive_job());
  EXPECT_EQ(dynamic_cast<JobEffort&>(*working.current_job).work, 1);
  EXPECT_EQ(where(errand), (Point{30, 35})) << "searched in its turn and stepped";
  for (const Actor* actor : {&idle, &worker, &walker, &still}) {
    EXPECT_EQ(where(*actor).y, 30) << actor->name;
  }
  EXPECT_EQ(where(walker).x, 34);
  EXPECT_EQ(where(still).x, 36);
}

TEST(ColonyTick, PlanForAnUnreachableLocationMovesTheSelectionOn) {
  const auto engine = make_bare_engine();
  GameMap& map = *engine->game_map;
  const Marks marks = lay_out(map, {20, 20},
                              {
                                  "#####.......",
                                  "#.N.#.......",
                                  "#####B.....F",
                              });
  Actor& brother = add_actor(map, marks.at('B')[0]);
  auto& ai = static_cast<Brother&>(*(brother.ai = std::make_unique<Brother>(&brother)));
  const Point near = marks.at('N')[0];
  const Point far = marks.at('F')[0];
  engine->jobs->queue.push(std::make_unique<JobEffort>(std::vector<Point>{far, near}, 1, nullptr,
                                                       nullptr, nullptr, nullptr, "Sweep"));
  engine->update();
  ASSERT_EQ(ai.current_job->locations, (std::vector<Point>{near, far}));

  const std::optional<Trip> trip = ai.coming_search();
  ASSERT_TRUE(trip.has_value());
  EXPECT_EQ(*trip, (Trip{marks.at('B')[0], near}));
  PathPlanner planner(map.width, map.height, 2);
  map.update();
  EXPECT_EQ(planner.find_paths(*map.graph(), {*trip, *trip}),
            (std::vector<std::vector<Point>>{{near}, {near}}))
      << "no way: the destination alone";

  EXPECT_TRUE(stdout_lines([&] { engine->update(); }).empty());
  EXPECT_EQ(ai.selected_job_location, 1);
  EXPECT_EQ(where(brother), marks.at('B')[0]);
  EXPECT_EQ(ai.coming_search(), (Trip{marks.at('B')[0], far}));
  engine->update();
  EXPECT_EQ(chebyshev_distance(where(brother), far), 5);
}

// A turn walks its plan only while the plan's trip and grid still hold;
// otherwise it searches for itself.
TEST(ColonyTick, TurnUsesItsPlanOnlyForTheSameTripOnTheSameGrid) {
  struct Case {
    const char* name;
    Point plan_start;
    Point plan_dest;
    bool same_grid;
    bool planned_step_taken;
  };
  const Case cases[] = {
      {"matching", {30, 30}, {40, 30}, true, true},
      {"older grid", {30, 30}, {40, 30}, false, false},
      {"other start", {29, 30}, {40, 30}, true, false},
      {"other destination", {30, 30}, {41, 30}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto engine = make_bare_engine();
    show_whole_map(*engine);
    GameMap& map = *engine->game_map;
    Actor& walker = add_actor(map, {30, 30}, "Walker");
    auto& patrol =
        static_cast<MoveAlongRoute&>(*(walker.ai = std::make_unique<MoveAlongRoute>(&walker)));
    patrol.set_route({{40, 30}});
    map.update();
    // A step no search over open floor would take toward (40, 30).
    const Point odd_step{30, 31};
    ASSERT_NE(patrol.get_path_to(40, 30).front(), odd_step);
    const std::uint64_t grid = map.graph()->generation() - (c.same_grid ? 0 : 1);
    patrol.give_plan(PlannedPath{{c.plan_start, c.plan_dest}, grid, {odd_step, {31, 31}}});
    patrol.perform();
    EXPECT_EQ(where(walker) == odd_step, c.planned_step_taken);
    EXPECT_EQ(chebyshev_distance(where(walker), {30, 30}), 1);
  }
}

// The plan phase calls coming_search() on a const behaviour. Each write below
// must compile on a behaviour that is not const (so the check can fail) and
// must not compile on a const one: the plan phase cannot write the world.
#define PLAN_PHASE_CANNOT(name, write)                                   \
  template <typename B>                                                  \
  concept name = requires(B & b) {                                       \
    write;                                                               \
  };                                                                     \
  static_assert(name<Brother>, #name ": the write itself must compile"); \
  static_assert(!name<const Brother>, #name ": compiles in the plan phase");

PLAN_PHASE_CANNOT(write_a_tile, b.entity->gamemap->tile(0, 0).walkable = false)
PLAN_PHASE_CANNOT(replace_a_tile, b.entity->gamemap->replace_tile(0, 0, floor))
PLAN_PHASE_CANNOT(dig, b.entity->gamemap->dig_up_tile(0, 0))
PLAN_PHASE_CANNOT(rebuild_the_cost_grid, b.entity->gamemap->update())
PLAN_PHASE_CANNOT(add_an_entity, b.entity->gamemap->add_entity(nullptr))
PLAN_PHASE_CANNOT(remove_an_entity, b.entity->gamemap->remove_entity(*b.entity))
PLAN_PHASE_CANNOT(move_the_actor, b.entity->move(1, 0))
PLAN_PHASE_CANNOT(run_a_component, b.entity->physical_properties.front()->perform())
PLAN_PHASE_CANNOT(touch, b.entity->touch_behaviour()->perform())
PLAN_PHASE_CANNOT(update_the_cage, b.engine().update_movement_cage(1, 0))
PLAN_PHASE_CANNOT(push_to_the_queue, b.engine().jobs->queue.push(nullptr))
PLAN_PHASE_CANNOT(take_from_the_queue, b.engine().jobs->queue.try_pop())
PLAN_PHASE_CANNOT(change_a_job, b.current_job->locations.clear())
PLAN_PHASE_CANNOT(complete_a_job, b.current_job->complete())
PLAN_PHASE_CANNOT(drop_a_job, b.passive_job = nullptr)
PLAN_PHASE_CANNOT(start_the_active_job, b.active_job->start())
PLAN_PHASE_CANNOT(change_the_schedule, b.actor().schedule.jobs.pop_front())
PLAN_PHASE_CANNOT(change_a_scheduled_job, b.actor().schedule.jobs.front()->complete())
PLAN_PHASE_CANNOT(perform_the_behaviour, b.actor().ai->perform())
PLAN_PHASE_CANNOT(show_a_poster, b.engine().posters->find("clue1")->invisible.store(false))
PLAN_PHASE_CANNOT(count_a_find, ++b.engine().artefacts_discovered)
PLAN_PHASE_CANNOT(move_the_player, b.engine().player().move(1, 0))
PLAN_PHASE_CANNOT(change_the_player_s_schedule, b.engine().player().schedule.jobs.clear())
PLAN_PHASE_CANNOT(write_through_the_engine_s_map, b.engine().game_map->dig_up_tile(0, 0))
PLAN_PHASE_CANNOT(write_through_the_queue_s_engine, b.engine().jobs->engine->request_quit())
// Copies made from a read-only world are read-only too: what a copy shares
// with the original (its jobs' hook actions) must not be reached through one.
PLAN_PHASE_CANNOT(perform_a_copied_hook, Hook(b.current_job->completionAction).run())
PLAN_PHASE_CANNOT(perform_a_copied_hook_s_action,
                  Hook(b.current_job->completionAction).actions().front()->perform())
PLAN_PHASE_CANNOT(clone_a_job, b.current_job->clone()->complete())
PLAN_PHASE_CANNOT(copy_a_schedule, Schedule(b.actor().schedule).jobs.front()->complete())
PLAN_PHASE_CANNOT(copy_the_actor, Actor(b.actor()).schedule.jobs.front()->complete())
PLAN_PHASE_CANNOT(clone_the_behaviour, b.clone_for(*static_cast<Actor*>(nullptr))->perform())
PLAN_PHASE_CANNOT(swap_the_planner, b.engine().path_planner = nullptr)
PLAN_PHASE_CANNOT(write_a_blocking_entity,
                  b.entity->gamemap->get_blocking_entity_at_location(0, 0)->blocks_movement = false)
PLAN_PHASE_CANNOT(move_an_entity_of_the_map, b.entity->gamemap->all_entities().front()->move(1, 0))
PLAN_PHASE_CANNOT(move_a_held_entity, b.entity->gamemap->entities().entities().front()->move(1, 0))
PLAN_PHASE_CANNOT(move_an_actor, b.entity->gamemap->get_actor_at_location(0, 0)->move(1, 0))
PLAN_PHASE_CANNOT(move_a_neighbour,
                  b.entity->gamemap->get_surrounding_entities({0, 0}, Neighbourhood::MOORE)
                      .front()
                      .front()
                      ->move(1, 0))
PLAN_PHASE_CANNOT(change_a_room,
                  b.entity->gamemap->get_room(RoomType::CLOISTER)->type = RoomType::FARM)
PLAN_PHASE_CANNOT(write_through_a_room_s_map,
                  b.entity->gamemap->rooms().front()->landscape->dig_up_tile(0, 0))
PLAN_PHASE_CANNOT(move_a_job_s_worker, b.current_job->worker->move(3, 0))
PLAN_PHASE_CANNOT(clear_a_worker_s_schedule, b.current_job->worker->schedule.jobs.clear())
PLAN_PHASE_CANNOT(perform_a_hook_s_action,
                  b.current_job->completionAction.actions().front()->perform())
PLAN_PHASE_CANNOT(perform_the_instant_action, b.current_job->instantAction->perform())
PLAN_PHASE_CANNOT(write_through_a_clone_s_map,
                  b.actor().clone()->gamemap->tile(0, 0).walkable = false)
PLAN_PHASE_CANNOT(quit_through_a_clone_s_map, b.actor().clone()->gamemap->engine->request_quit())
PLAN_PHASE_CANNOT(write_through_the_underlying_map,
                  underlying(b.entity->gamemap)->tile(0, 0).walkable = false)
PLAN_PHASE_CANNOT(take_an_entity_out_of_a_room,
                  b.entity->gamemap->rooms().front()->entity_holder.remove_entity(*b.entity))
PLAN_PHASE_CANNOT(hand_an_entity_over,
                  b.entity->gamemap->entity_holder.hand_over(*b.entity,
                                                             b.engine().game_map->entity_holder))
PLAN_PHASE_CANNOT(write_through_the_widgets_engine, b.engine().ui->engine->request_quit())
PLAN_PHASE_CANNOT(hover_a_widget, b.engine().ui->elements.front()->mouseover = true)
PLAN_PHASE_CANNOT(press_a_button, b.engine().ui->mousedown(0, 0).front()->perform())

#undef PLAN_PHASE_CANNOT

// A follower whose coming search also does `act`, which no plan may do.
class Trespasser : public MoveToPlayer {
 public:
  Trespasser(Actor* owner, std::function<void(const Entity&)> act)
      : MoveToPlayer(owner), act_(std::move(act)) {}
  std::optional<Trip> coming_search() const override {
    act_(*entity);
    return MoveToPlayer::coming_search();
  }

 private:
  std::function<void(const Entity&)> act_;
};

// What types cannot stop fails when tried: a random draw, a printed line, and
// a write that casts the types away.
TEST(ColonyTick, RandomDrawPrintOrWorldWriteInThePlanPhaseFails) {
  struct Case {
    const char* name;
    std::function<void(const Entity&)> act;
  };
  const Case cases[] = {
      {"random draw", [](const Entity&) { random_source::uniform(); }},
      {"diagnostic line", [](const Entity&) { print_diagnostic("Out of turn!"); }},
      {"move cast", [](const Entity& e) { const_cast<Entity&>(e).move(1, 0); }},
      {"cost grid rebuild cast",
       [](const Entity& e) { const_cast<GameMap&>(*e.gamemap).update(); }},
      // The map's graph searches with a finder of its own, which a search changes.
      {"search with the graph's own finder",
       [](const Entity& e) {
         e.gamemap->graph()->find_path({e.x, e.y}, {0, 0});
       }},
      // A copy of a job shares its hooks' actions with the original; only a
      // writable schedule is copied, so this takes a cast.
      {"hook of a copied job cast",
       [](const Entity& e) {
         Schedule copy(const_cast<Schedule&>(static_cast<const Actor&>(e).schedule));
         copy.jobs.front()->complete();
       }},
      {"order's completion cast",
       [](const Entity& e) {
         complete_order(const_cast<Engine&>(*e.gamemap->engine), Order::wall({e.x + 1, e.y}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto engine = make_bare_engine();
    Actor& actor = add_actor(*engine->game_map, {30, 30});
    actor.ai = std::make_unique<Trespasser>(&actor, c.act);
    actor.schedule.jobs.push_back(
        std::make_unique<JobEffort>(Point{1, 1}, 1, std::make_unique<WaitAction>(&actor)));
    bool failed = false;
    const Lines printed = stdout_lines([&] {
      try {
        engine->update();
      } catch (const std::logic_error& error) {
        failed = std::string(error.what()).find("during the plan phase") != std::string::npos;
      }
    });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(where(actor), (Point{30, 30}));
    EXPECT_FALSE(plan_phase::active()) << "a failed plan phase ends all the same";
    // Outside the plan phase the same act is allowed.
    stdout_lines([&] { c.act(actor); });
  }
}

// Takes `target` off the map, as any job hook may: through the map, or
// through the holder of the map's own entities.
class RemoveFromMap : public Action {
 public:
  enum class Way { MAP, MAP_S_HOLDER };
  RemoveFromMap(Entity* acting, const Entity& target, Way way)
      : Action(acting), target_(&target), way_(way) {}
  void perform() override {
    if (way_ == Way::MAP) {
      entity->gamemap->remove_entity(*target_);
    } else {
      entity->gamemap->entities().remove_entity(*target_);
    }
  }

 private:
  const Entity* target_;
  Way way_;
};

// A behaviour that counts its turns and notes when it is destroyed.
class Witness : public BaseAI {
 public:
  Witness(Actor* owner, int& turns, bool& destroyed)
      : BaseAI(owner), turns_(&turns), destroyed_(&destroyed) {}
  ~Witness() override { *destroyed_ = true; }
  void perform() override { ++*turns_; }

 private:
  int* turns_;
  bool* destroyed_;
};

// A hook may take any entity off the map in the middle of a tick, the worker
// running it included: the tick goes on safely, an entity taken off before
// its turn has none, and what was taken off is gone once the tick ends.
TEST(ColonyTick, HookThatRemovesAnEntityMidTick) {
  enum class Victim { LATER, EARLIER, WORKER };
  using Way = RemoveFromMap::Way;
  struct Case {
    const char* name;
    Victim victim;
    Way way;
    int victim_turns;
  };
  const Case cases[] = {
      {"a later entity", Victim::LATER, Way::MAP, 0},
      {"an earlier entity", Victim::EARLIER, Way::MAP, 1},
      {"the worker itself", Victim::WORKER, Way::MAP, 0},
      {"a later entity, through the map's holder", Victim::LATER, Way::MAP_S_HOLDER, 0},
      {"the worker itself, through the map's holder", Victim::WORKER, Way::MAP_S_HOLDER, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto engine = make_bare_engine();
    show_whole_map(*engine);
    GameMap& map = *engine->game_map;
    int earlier_turns = 0;
    bool earlier_destroyed = false;
    Actor& earlier = add_actor(map, {30, 30}, "Earlier");
    earlier.ai = std::make_unique<Witness>(&earlier, earlier_turns, earlier_destroyed);
    Actor& worker = add_actor(map, {32, 30}, "Brother Worker");
    worker.ai = std::make_unique<Brother>(&worker);
    int later_turns = 0;
    bool later_destroyed = false;
    Actor& later = add_actor(map, {34, 30}, "Later");
    later.ai = std::make_unique<Witness>(&later, later_turns, later_destroyed);
    const Entity& victim = c.victim == Victim::LATER     ? later
                           : c.victim == Victim::EARLIER ? earlier
                                                         : worker;
    // Worked where the worker stands, so it completes in the worker's first turn.
    worker.schedule.jobs.push_back(std::make_unique<JobEffort>(
        Point{32, 30}, 1, std::make_unique<RemoveFromMap>(&worker, victim, c.way), nullptr, nullptr,
        nullptr, "Clear away"));
    const std::size_t count_before = map.all_entities().size();

    EXPECT_EQ(stdout_lines([&] { engine->update(); }), (Lines{"Completed job + Clear away"}));
    const std::vector<Entity*> after = map.all_entities();
    EXPECT_EQ(after.size(), count_before - 1);
    EXPECT_EQ(std::find(after.begin(), after.end(), &victim), after.end());
    const bool later_removed = c.victim == Victim::LATER;
    const bool earlier_removed = c.victim == Victim::EARLIER;
    EXPECT_EQ(later_turns, later_removed ? c.victim_turns : 1);
    EXPECT_EQ(earlier_turns, earlier_removed ? c.victim_turns : 1);
    EXPECT_EQ(later_destroyed, later_removed);
    EXPECT_EQ(earlier_destroyed, earlier_removed);
    // The next tick runs over what is left.
    stdout_lines([&] { engine->update(); });
    EXPECT_EQ(later_turns, later_removed ? 0 : 2);
  }
}

// A behaviour whose every turn is `act`.
class Scripted : public BaseAI {
 public:
  Scripted(Actor* owner, std::function<void()> act) : BaseAI(owner), act_(std::move(act)) {}
  void perform() override { act_(); }

 private:
  std::function<void()> act_;
};

// A turn may take an entity out of a room through the room's holder while a
// later turn of the same tick still holds it: the later turn finds it gone
// from the room but still readable, and it is destroyed once the tick ends.
TEST(ColonyTick, TurnThatTakesAnEntityOutOfARoomMidTick) {
  const auto engine = make_bare_engine();
  GameMap& map = *engine->game_map;
  Room* room = nullptr;
  stdout_lines([&] { room = &map.room_holder.add_room(RoomType::QUIRE, map, {{40, 40}}); });
  int victim_turns = 0;
  bool victim_destroyed = false;
  auto held = Actor::copy_of(entity_factories::player);
  held->place(40, 40);
  held->ai = std::make_unique<Witness>(held.get(), victim_turns, victim_destroyed);
  const Entity& victim = room->entity_holder.add(std::move(held));

  Actor& clearer = add_actor(map, {30, 30}, "Clearer");
  clearer.ai =
      std::make_unique<Scripted>(&clearer, [&] { room->entity_holder.remove_entity(victim); });
  Actor& onlooker = add_actor(map, {32, 30}, "Onlooker");
  bool seen_in_room = true;
  bool seen_destroyed = true;
  Point seen_at{};
  onlooker.ai = std::make_unique<Scripted>(&onlooker, [&] {
    seen_in_room = room->entity_holder.contains(victim);
    seen_destroyed = victim_destroyed;
    seen_at = where(victim);
  });

  engine->update();
  EXPECT_FALSE(seen_in_room);
  EXPECT_FALSE(seen_destroyed);
  EXPECT_EQ(seen_at, (Point{40, 40}));
  EXPECT_TRUE(victim_destroyed);
  EXPECT_EQ(victim_turns, 0);
  EXPECT_TRUE(map.get_entities_at_location(40, 40).empty());
}

}  // namespace
}  // namespace veskarod
