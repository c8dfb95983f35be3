/*
 * Drives actor behaviours turn by turn on a bare map and checks where the actors walk, which jobs
 * they hold and what they print. A typical test marks out cells, adds an actor, gives it a
 * behaviour and calls turn(), which ticks the engine once and returns the printed lines. Work
 * reaches a brother through the shared queue in engine->jobs or through his own schedule. Turn
 * counts matter throughout: taking a job from the shared queue uses up a turn of its own, before
 * the first step. The last test instead compares path costs with a reference A* search.
 */
#include "colony/ai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "colony/jobs.h"
#include "common/colony_fixture.h"
#include "common/reference_astar.h"
#include "platform/random_source.h"
#include "world/entity_factories.h"
#include "world/room_holder.h"

namespace veskarod {
namespace {

using colony_testing::add_actor;
using colony_testing::lay_out;
using colony_testing::make_bare_engine;
using colony_testing::Marks;
using colony_testing::stdout_lines;
using Lines = std::vector<std::string>;

// A new fixture is built for each test, so actors, rooms and queued jobs from one test do not
// reach the next.
class AiTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = make_bare_engine();
  // Members are initialised in declaration order, so engine has to stay above map: the reference
  // is bound by going through the engine pointer, which must already be set.
  GameMap& map = *engine->game_map;

  // The actor owns the new behaviour, and the returned reference stays good until actor.ai is
  // replaced or the actor goes. Tests keep it to read job and route state between turns.
  template <typename Behaviour>
  Behaviour& give(Actor& actor) {
    actor.ai = std::make_unique<Behaviour>(&actor);
    return static_cast<Behaviour&>(*actor.ai);
  }

  // One engine tick, in which the actor takes its turn; what the tick printed.
  Lines turn(const Actor& actor) {
    // The actor is used for this check alone; update() ticks the whole engine, so with two
    // brothers on the map one call gives both a turn and returns the lines of both. EXPECT rather
    // than ASSERT, because a fatal assertion cannot be used in a function that returns a value.
    EXPECT_NE(actor.ai, nullptr);
    return stdout_lines([&] { engine->update(); });
  }

  static Point where(const Entity& e) { return {e.x, e.y}; }

  void add_cloister(std::vector<Point> tiles) {
    // Captured and dropped, so that whatever add_room prints stays out of the test output.
    stdout_lines([&] { map.room_holder.add_room(RoomType::CLOISTER, map, std::move(tiles)); });
  }
};

// Checks the shape of a path: empty when there is no way or no distance to go, otherwise single
// steps over walkable cells, without the start and with the destination last.
TEST_F(AiTest, PathsLeaveOutTheStartAndEndOnTheDestination) {
  const Marks marks = lay_out(map, {20, 10},
                              {
                                  "A.........",
                                  "..#####...",
                                  "..#.D.#...",
                                  "..#...#...",
                                  "..#####..E",
                              });
  Actor& actor = add_actor(map, marks.at('A')[0]);
  const BaseAI& ai = give<MoveToPlayer>(actor);
  EXPECT_TRUE(ai.get_path_to(25, 10).empty()) << "no cost graph before the first tick";
  // Builds the cost graph by hand, since no engine tick runs in this test. The same kind of query
  // that came back empty above can find a path from here on.
  map.update();

  EXPECT_TRUE(ai.get_path_to(actor.x, actor.y).empty());
  // D lies at (24, 12) inside a closed ring of walls: walkable itself, but with no way in.
  const Point walled = marks.at('D')[0];
  EXPECT_TRUE(ai.get_path_to(walled.x, walled.y).empty());

  const Point dest = marks.at('E')[0];
  const std::vector<Point> path = ai.get_path_to(dest.x, dest.y);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), dest);
  Point from = where(actor);
  for (const Point step : path) {
    EXPECT_EQ(chebyshev_distance(from, step), 1);
    EXPECT_TRUE(map.tile(step.x, step.y).walkable);
    from = step;
  }
  // A (20, 10) and E (29, 14) are 9 apart, so open ground would take 9 steps. The wall fills
  // columns 22 to 26 from row 11 down, which keeps the path at row 10 or above until x = 26; the 3
  // columns left cannot cover 4 rows, hence a tenth step.
  EXPECT_EQ(path.size(), 10U) << "the wall under row 0 costs one step more than open ground";
}

TEST_F(AiTest, BaseBehaviourHasNoTurn) {
  Actor& actor = add_actor(map, {20, 20});
  BaseAI base(&actor);
  EXPECT_THROW(base.perform(), NotImplementedError);
}

// From (20, 20) to (25, 22) the distance is 5, and a diagonal step counts as one, so five turns
// bring it down through 4, 3, 2, 1 to 0. The follower ends on the player's own cell, not beside
// it, and further turns leave it there.
TEST_F(AiTest, FollowerWalksToThePlayerThenWaits) {
  Actor& follower = add_actor(map, {20, 20});
  give<MoveToPlayer>(follower);
  engine->player().place(25, 22);
  for (int expected = 4; expected >= 0; --expected) {
    EXPECT_TRUE(turn(follower).empty());
    EXPECT_EQ(chebyshev_distance(where(follower), where(engine->player())), expected);
  }
  for (int i = 0; i < 2; ++i) {
    turn(follower);
    EXPECT_EQ(where(follower), where(engine->player()));
  }
}

// Arriving and advancing are separate turns. The walker reaches a waypoint with route_index still
// pointing at it, and the next turn moves the index on without a step. After the last of the three
// waypoints the index wraps from 2 to 0.
TEST_F(AiTest, RoutePatrolsItsWaypointsInACycle) {
  Actor& walker = add_actor(map, {20, 20});
  auto& patrol = give<MoveAlongRoute>(walker);
  patrol.set_route({{20, 20}, {40, 40}, {20, 40}});
  EXPECT_EQ(patrol.route_index, 0);

  turn(walker);
  EXPECT_EQ(patrol.route_index, 1);
  EXPECT_EQ(where(walker), (Point{20, 20})) << "the turn that reaches a waypoint only advances";

  int turns = 0;
  // The cap of 100 ends the loop if the walker gets stuck, so the test fails on the count below
  // instead of hanging.
  while (where(walker) != Point{40, 40} && turns < 100) {
    turn(walker);
    ++turns;
  }
  // From (20, 20) to (40, 40) is 20 diagonal steps, one a turn. The next leg, to (20, 40), is 20
  // straight ones.
  EXPECT_EQ(turns, 20);
  EXPECT_EQ(patrol.route_index, 1);
  turn(walker);
  EXPECT_EQ(patrol.route_index, 2);

  turns = 0;
  while (where(walker) != Point{20, 40} && turns < 100) {
    turn(walker);
    ++turns;
  }
  EXPECT_EQ(turns, 20);
  turn(walker);
  EXPECT_EQ(patrol.route_index, 0);
  turn(walker);
  EXPECT_EQ(chebyshev_distance(where(walker), {20, 20}), 19) << "back toward the first waypoint";
}

// With one waypoint, advancing from index 0 wraps straight back to 0, so each turn is spent on
// arriving again and no step is taken.
TEST_F(AiTest, SinglePointRouteUnderfootNeverMoves) {
  Actor& walker = add_actor(map, {30, 30});
  auto& patrol = give<MoveAlongRoute>(walker);
  patrol.set_route({{30, 30}});
  for (int i = 0; i < 3; ++i) {
    turn(walker);
    EXPECT_EQ(patrol.route_index, 0);
    EXPECT_EQ(where(walker), (Point{30, 30}));
  }
}

// Two edges of route handling: a turn with no route must not read a waypoint, and an index left
// over from a longer route must not be used on a shorter one.
TEST_F(AiTest, EmptyRouteDoesNothingAndAShortenedRouteStartsOver) {
  Actor& walker = add_actor(map, {20, 20});
  auto& patrol = give<MoveAlongRoute>(walker);
  turn(walker);
  EXPECT_EQ(where(walker), (Point{20, 20}));

  patrol.set_route({{20, 20}, {21, 20}, {22, 20}});
  // The three turns are: advance to index 1 on the spot, step to (21, 20), advance to index 2 on
  // the spot.
  turn(walker);
  turn(walker);
  turn(walker);
  ASSERT_EQ(patrol.route_index, 2);
  ASSERT_EQ(where(walker), (Point{21, 20}));

  patrol.set_route({{26, 20}});
  EXPECT_EQ(patrol.route_index, 2) << "writing a route leaves the index alone";
  // Index 2 lies past the end of a route with one point. The turn sets it back to 0 and still
  // walks, from (21, 20) to (22, 20), so starting over costs no turn.
  EXPECT_TRUE(turn(walker).empty());
  EXPECT_EQ(patrol.route_index, 0);
  EXPECT_EQ(where(walker), (Point{22, 20})) << "the turn walks toward the route's first point";
}

// An idle brother needs a cloister cell to stroll to. Without one no idle job is queued, and the
// complaint comes again on each turn because nothing about his state has changed.
TEST_F(AiTest, BrotherWithoutACloisterComplainsEveryTurnAndStays) {
  Actor& brother = add_actor(map, {25, 25});
  give<Brother>(brother);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(turn(brother), (Lines{"No Cloister!"}));
    EXPECT_EQ(where(brother), (Point{25, 25}));
  }
  EXPECT_TRUE(engine->jobs->queue.empty());
}

// Follows one idle job through its whole life: a turn to queue it, a turn to take it, five to
// walk, one to do the work, and then the next is queued.
TEST_F(AiTest, BrotherWithACloisterQueuesWalksToAndWorksAnIdleJob) {
  add_cloister({{30, 27}});
  Actor& brother = add_actor(map, {25, 25});
  auto& ai = give<Brother>(brother);

  // Queuing and taking are two turns: after this one the job waits in the shared queue and the
  // brother still holds nothing.
  EXPECT_TRUE(turn(brother).empty());
  EXPECT_EQ(ai.current_job, nullptr);
  ASSERT_EQ(engine->jobs->queue.size(), 1U);

  EXPECT_TRUE(turn(brother).empty());
  ASSERT_NE(ai.current_job, nullptr);
  EXPECT_TRUE(ai.is_assigned_active_job());
  EXPECT_EQ(ai.current_job->name, "Idle");
  EXPECT_EQ(ai.current_job->locations, (std::vector<Point>{{30, 27}}));
  EXPECT_EQ(dynamic_cast<JobEffort&>(*ai.current_job).work, 1);
  EXPECT_TRUE(engine->jobs->queue.empty());
  EXPECT_EQ(where(brother), (Point{25, 25}));

  // (25, 25) to (30, 27) is a distance of 5, so the five walking turns leave 4, 3, 2, 1 and 0.
  for (int expected = 4; expected >= 0; --expected) {
    EXPECT_TRUE(turn(brother).empty());
    EXPECT_EQ(chebyshev_distance(where(brother), {30, 27}), expected);
  }
  // The turn that arrives does no work yet; the job's single unit of work is done on the following
  // turn, which also completes it.
  EXPECT_FALSE(ai.current_job->in_progress);

  EXPECT_EQ(turn(brother), (Lines{"Completed job + Idle"}));
  EXPECT_EQ(ai.current_job, nullptr);
  EXPECT_EQ(ai.active_job, nullptr);

  EXPECT_TRUE(turn(brother).empty());
  EXPECT_EQ(engine->jobs->queue.size(), 1U) << "idle again: a new idle job is queued";
}

// A job from the brother's own schedule goes before the one he took from the shared queue. The
// interrupted job is kept in active_job, and when it is resumed its locations are sorted again by
// distance from where he now stands.
TEST_F(AiTest, ScheduledJobTakesOverAndTheActiveJobResumesResorted) {
  Actor& brother = add_actor(map, {20, 20});
  auto& ai = give<Brother>(brother);
  engine->jobs->queue.push(std::make_unique<JobEffort>(std::vector<Point>{{30, 20}, {20, 34}}, 1,
                                                       nullptr, nullptr, nullptr, nullptr,
                                                       "Fetch water"));
  // From (20, 20) the places are 10 and 14 away, so the order given is already nearest first.
  turn(brother);
  ASSERT_TRUE(ai.is_assigned_active_job());
  EXPECT_EQ(ai.current_job->locations, (std::vector<Point>{{30, 20}, {20, 34}}));
  turn(brother);
  turn(brother);
  EXPECT_EQ(where(brother), (Point{22, 20}));

  brother.schedule.jobs.push_back(
      std::make_unique<JobEffort>(Point{20, 26}, 1, nullptr, nullptr, nullptr, nullptr, "Pray"));
  EXPECT_TRUE(ai.passive_job_waiting());
  turn(brother);
  EXPECT_TRUE(ai.is_assigned_passive_job());
  EXPECT_NE(ai.active_job, nullptr) << "the active job is kept";
  EXPECT_TRUE(brother.schedule.jobs.empty());
  // From (22, 20) the scheduled place is 6 away; 5 after this turn shows that a scheduled job,
  // unlike a queued one, is taken and walked to in the same turn.
  EXPECT_EQ(chebyshev_distance(where(brother), {20, 26}), 5) << "the same turn walks to it";

  Lines printed;
  // Each pass overwrites printed, so after the loop it holds the lines of the turn that finished
  // the scheduled job. The bound of 20 stops the loop if he never gets there.
  for (int i = 0; i < 20 && ai.current_job != nullptr && ai.is_assigned_passive_job(); ++i) {
    printed = turn(brother);
  }
  EXPECT_EQ(printed, (Lines{"Completed job + Pray"}));
  EXPECT_EQ(where(brother), (Point{20, 26}));
  EXPECT_EQ(ai.passive_job, nullptr);

  turn(brother);
  ASSERT_TRUE(ai.is_assigned_active_job());
  EXPECT_EQ(ai.current_job->name, "Fetch water");
  // From (20, 26) the place at (20, 34) is 8 away and (30, 20) is 10, so the order is the reverse
  // of the first one.
  EXPECT_EQ(ai.current_job->locations, (std::vector<Point>{{20, 34}, {30, 20}}))
      << "re-sorted from the worker's new cell";
  EXPECT_EQ(ai.selected_job_location, 0);
}

// Distance for sorting ignores walls: N is 3 cells from B and F is 6, so the walled-in N is tried
// first although it cannot be reached.
TEST_F(AiTest, UnreachableNearerLocationCostsOneTurnThenTheFartherIsWalkedTo) {
  const Marks marks = lay_out(map, {20, 20},
                              {
                                  "#####.......",
                                  "#.N.#.......",
                                  "#####B.....F",
                              });
  Actor& brother = add_actor(map, marks.at('B')[0]);
  auto& ai = give<Brother>(brother);
  const Point near = marks.at('N')[0];
  const Point far = marks.at('F')[0];
  engine->jobs->queue.push(std::make_unique<JobEffort>(std::vector<Point>{far, near}, 1, nullptr,
                                                       nullptr, nullptr, nullptr, "Sweep"));
  turn(brother);
  ASSERT_EQ(ai.current_job->locations, (std::vector<Point>{near, far}));
  EXPECT_EQ(ai.selected_job_location, 0);

  // The failed search uses up the turn. It moves the selection on to the next location but takes
  // no step towards it.
  EXPECT_TRUE(turn(brother).empty());
  EXPECT_EQ(ai.selected_job_location, 1);
  EXPECT_EQ(where(brother), marks.at('B')[0]);

  // Six steps along the bottom row, from x = 25 to x = 31; the work follows on a turn of its own.
  for (int i = 0; i < 6; ++i) {
    turn(brother);
  }
  EXPECT_EQ(where(brother), far);
  EXPECT_EQ(turn(brother), (Lines{"Completed job + Sweep"}));
}

// An action that counts its performances.
class Counter : public Action {
 public:
  // Keeps a pointer to the caller's counter, which has to outlive the job that holds this action.
  // The tests below pass it as the job's cancel action, the second of the four actions in the
  // constructor.
  explicit Counter(int& count) : Action(nullptr), count_(&count) {}
  void perform() override { ++*count_; }

 private:
  int* count_;
};

// A job is given up once a search has failed for each of its locations in a row. Here there are
// two, N and M, each in a closed cell: one turn to take the job, one to fail on the first place,
// one to fail on the second and cancel.
TEST_F(AiTest, JobWhosePlacesAllProveUnreachableIsCancelledAndTheBrotherIdles) {
  const Marks marks = lay_out(map, {20, 20},
                              {
                                  "#####...#####",
                                  "#.N.#.B.#.M.#",
                                  "#####...#####",
                              });
  // The cloister gives the brother somewhere to stroll to, so that the turn after the cancel
  // queues an idle job instead of printing a complaint.
  add_cloister({{26, 20}});
  Actor& brother = add_actor(map, marks.at('B')[0]);
  auto& ai = give<Brother>(brother);
  int cancels = 0;
  engine->jobs->queue.push(std::make_unique<JobEffort>(
      std::vector<Point>{marks.at('N')[0], marks.at('M')[0]}, 1, nullptr,
      std::make_unique<Counter>(cancels), nullptr, nullptr, "Sweep"));

  EXPECT_TRUE(turn(brother).empty());
  ASSERT_TRUE(ai.is_assigned_active_job());
  EXPECT_TRUE(turn(brother).empty());
  EXPECT_EQ(ai.selected_job_location, 1) << "one place found unreachable: the next is tried";
  EXPECT_EQ(cancels, 0);
  EXPECT_TRUE(turn(brother).empty());
  EXPECT_EQ(cancels, 1) << "every place found unreachable in a row";
  EXPECT_EQ(ai.current_job, nullptr);
  EXPECT_EQ(ai.active_job, nullptr);
  EXPECT_EQ(where(brother), marks.at('B')[0]);

  EXPECT_TRUE(turn(brother).empty());
  EXPECT_EQ(engine->jobs->queue.size(), 1U) << "idle again: an idle job is queued";
  // The cancel action ran once and is not run again on later turns.
  EXPECT_EQ(cancels, 1);
}

// A cloister cell that is not walkable: each idle job there is given up at
// the first turn that looks for a way, and the brother never moves.
TEST_F(AiTest, IdleJobOnAnUnwalkableCloisterCellEndsAtItsFirstSearch) {
  // Closed before the room is added, and the room is still given the cell as its one tile, so an
  // idle job can have no other place to go.
  map.tile(30, 27).walkable = false;
  add_cloister({{30, 27}});
  Actor& brother = add_actor(map, {25, 25});
  auto& ai = give<Brother>(brother);
  // Each round is three turns: queue, take, give up. Repeating it shows that a failed idle job
  // leaves nothing behind that would stop or change the next.
  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(turn(brother).empty());
    EXPECT_EQ(engine->jobs->queue.size(), 1U) << "the idle job is queued";
    EXPECT_TRUE(turn(brother).empty());
    ASSERT_NE(ai.current_job, nullptr) << "and taken";
    EXPECT_TRUE(turn(brother).empty());
    EXPECT_EQ(ai.current_job, nullptr) << "and given up";
  }
  EXPECT_EQ(where(brother), (Point{25, 25}));
}

// The index is pushed past the end by hand, since a job with one location has 0 as its valid
// index. The turn must report this and stay put, not read beyond the locations.
TEST_F(AiTest, SelectionPastTheLocationsIsReported) {
  Actor& brother = add_actor(map, {20, 20});
  auto& ai = give<Brother>(brother);
  engine->jobs->queue.push(
      std::make_unique<JobEffort>(Point{25, 20}, 1, nullptr, nullptr, nullptr, nullptr, "Mend"));
  turn(brother);
  ai.selected_job_location = 1;
  EXPECT_EQ(turn(brother),
            (Lines{"Error: Trying to go to location 1 for job Mend but it only has 1 locations."}));
  EXPECT_EQ(where(brother), (Point{20, 20}));
}

// A blocking entity on the way raises the cost of its cell but does not close it for the search,
// so a path is still found and the step itself is what gets refused.
TEST_F(AiTest, RefusedStepsAreReportedAndTriedAgain) {
  // The only way runs through a clue giver's cell: costly but open.
  const Marks marks = lay_out(map, {20, 20},
                              {
                                  "#######",
                                  "#B.G.J#",
                                  "#######",
                              });
  entity_factories::clue_giver_1.spawn(map, marks.at('G')[0].x, marks.at('G')[0].y);
  Actor& brother = add_actor(map, marks.at('B')[0], "Brother Odo");
  give<Brother>(brother);
  engine->jobs->queue.push(std::make_unique<JobEffort>(marks.at('J')[0], 1));
  // One turn takes the job and the next steps from x = 21 to 22, right beside the clue giver at
  // 23. From there on each step is refused, and the job is neither dropped nor cancelled.
  turn(brother);
  turn(brother);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(turn(brother), (Lines{"Brother Odo destination blocked by an entity!"}));
    EXPECT_EQ(where(brother), (Point{22, 21}));
  }
}

// The copy has to be deep. Its behaviour must point at the copied actor, and its jobs must be
// objects of its own, or two actors would work on and own the same job.
TEST_F(AiTest, CopyingAnActorCopiesItsBehaviourAndSchedule) {
  Actor& brother = add_actor(map, {20, 20});
  auto& ai = give<Brother>(brother);
  engine->jobs->queue.push(std::make_unique<JobEffort>(Point{30, 20}, 2));
  turn(brother);
  brother.schedule.jobs.push_back(std::make_unique<JobEffort>(Point{1, 1}, 1));
  ASSERT_TRUE(ai.is_assigned_active_job());

  const Actor copy(brother);
  const auto& copied = dynamic_cast<const Brother&>(*copy.ai);
  EXPECT_EQ(copied.entity, &copy);
  ASSERT_NE(copied.active_job, nullptr);
  EXPECT_NE(copied.active_job.get(), ai.active_job.get());
  // current_job refers to one of the behaviour's own jobs, so copying it as it stands would leave
  // it pointing into the original. It has to be set anew to the copy's active job.
  EXPECT_EQ(copied.current_job, copied.active_job.get());
  ASSERT_EQ(copy.schedule.jobs.size(), 1U);
  EXPECT_NE(copy.schedule.jobs.front().get(), brother.schedule.jobs.front().get());
  EXPECT_EQ(copy.schedule.jobs.front()->locations, (std::vector<Point>{{1, 1}}));
}

// On the shipped grounds, with the clue givers' dear cells, the game's search
// finds paths exactly as cheap as a plain A* of our own.
// A stroll never ends where ordered work waits; with every cloister cell
// waiting for work, the brother does not stroll at all.
TEST_F(AiTest, AStrollNeverEndsWhereOrderedWorkWaits) {
  // Six cells, 3 by 2. Five get a marker of waiting work below, which leaves (32, 31) as the one
  // place an idle job may use.
  const std::vector<Point> cloister = box_between({30, 30}, {32, 31});
  const Point free{32, 31};
  add_cloister(cloister);
  for (const Point p : cloister) {
    if (p != free) {
      entity_factories::pending_job.spawn(map, p.x, p.y);
    }
  }
  Actor& brother = add_actor(map, {25, 25});
  auto& ai = give<Brother>(brother);
  std::size_t strolls = 0;
  for (int i = 0; i < 60; ++i) {
    const Lines printed = turn(brother);
    strolls += static_cast<std::size_t>(
        std::count(printed.begin(), printed.end(), "Completed job + Idle"));
    if (ai.current_job != nullptr) {
      ASSERT_EQ(ai.current_job->locations, std::vector<Point>{free});
    }
  }
  EXPECT_GT(strolls, 5U);

  entity_factories::pending_job.spawn(map, free.x, free.y);
  // A stroll begun before the last cell was taken may still finish. The loop lets it end, so that
  // the ten turns after it show a brother with nothing to do.
  for (int i = 0; i < 5 && ai.current_job != nullptr; ++i) {
    turn(brother);
  }
  const Point stays = where(brother);
  for (int i = 0; i < 10; ++i) {
    // Silent as well as still: a cloister whose cells are all waiting for work is not reported as
    // a missing one.
    EXPECT_TRUE(turn(brother).empty());
    EXPECT_TRUE(engine->jobs->queue.empty());
    EXPECT_EQ(where(brother), stays);
  }
}

// A brother shut in a pocket takes ordered work from the shared queue that
// only the others can reach: he hands each job back and never takes it up
// again, while the others do it all, also the work that he alone can reach
// and that they handed to him. Work nobody can reach is cancelled, once.
TEST_F(AiTest, WorkOneBrotherCannotReachGoesBackToTheOthersAndNobodysIsCancelled) {
  const Marks marks = lay_out(map, {20, 20},
                              {
                                  "#####......",
                                  "#S.I#..O...",
                                  "#####......",
                                  "...........",
                                  "...#####...",
                                  "...#.U.#...",
                                  "...#####...",
                              });
  add_cloister({marks.at('O')[0]});
  Actor& shut_in = add_actor(map, marks.at('S')[0], "Brother Shut-in");
  const auto& shut_in_ai = give<Brother>(shut_in);
  give<Brother>(add_actor(map, marks.at('O')[0], "Brother Odo"));
  int cancels = 0;
  const auto order = [&](Point at) {
    engine->jobs->queue.push(std::make_unique<JobEffort>(
        at, 2, nullptr, std::make_unique<Counter>(cancels), nullptr, nullptr, "Build Floor"));
  };
  for (int x = 26; x <= 30; ++x) {
    order({x, 23});
  }
  order(marks.at('U')[0]);
  order(marks.at('I')[0]);

  // Addresses serve as identities here and are not followed later, since a job may be finished and
  // gone by then. A set counts a job held over several turns once.
  std::set<const BaseJob*> taken_by_shut_in;
  Lines printed;
  for (int i = 0; i < 120; ++i) {
    const Lines lines = turn(shut_in);
    printed.insert(printed.end(), lines.begin(), lines.end());
    const BaseJob* job = shut_in_ai.current_job.get();
    // Leaves out his idle jobs and the floor at I, which he can reach, so the set holds only work
    // that he must hand back.
    if (job != nullptr && job->name == "Build Floor" &&
        job->locations.front() != marks.at('I')[0]) {
      taken_by_shut_in.insert(job);
    }
  }
  // Five floors by Odo and one by the shut-in. The seventh order, at U, accounts for the single
  // cancel.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Completed job + Build Floor"), 6);
  EXPECT_EQ(cancels, 1) << "only the work nobody can reach";
  EXPECT_EQ(engine->jobs->queue.ordered(), 0U);
  EXPECT_GT(taken_by_shut_in.size(), 0U) << "the shut-in brother tried some";
  EXPECT_EQ(where(shut_in).x, marks.at('S')[0].x + 2) << "he built his own floor";
}

// A job whose place something blocking stands on, from the start or from
// some turn on, has no way to it: the brother cancels it at once, without a
// step refused.
TEST_F(AiTest, WorkWhereSomethingBlockingStandsIsCancelledWithoutARefusedStep) {
  // The blocker stands on the destination itself. That counts as having no way at all, unlike a
  // blocker on the route, whose cell is merely costly.
  Actor& brother = add_actor(map, {20, 20}, "Brother Odo");
  auto& ai = give<Brother>(brother);
  int cancels = 0;
  const auto order = [&](Point at) {
    engine->jobs->queue.push(std::make_unique<JobEffort>(
        at, 1, nullptr, std::make_unique<Counter>(cancels), nullptr, nullptr, "Create Prop"));
  };
  entity_factories::clue_giver_1.spawn(map, 30, 20);
  order({30, 20});
  EXPECT_TRUE(turn(brother).empty());
  ASSERT_NE(ai.current_job, nullptr);
  EXPECT_TRUE(turn(brother).empty());
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(where(brother), (Point{20, 20}));

  order({20, 30});
  EXPECT_TRUE(turn(brother).empty());
  EXPECT_TRUE(turn(brother).empty());
  EXPECT_EQ(where(brother), (Point{20, 21})) << "on his way";
  // The way is searched again on each turn, so a blocker that appears while he walks is noticed on
  // the very next one, nine cells before he would have bumped into it.
  entity_factories::clue_giver_2.spawn(map, 20, 30);
  EXPECT_TRUE(turn(brother).empty());
  EXPECT_EQ(cancels, 2);
  EXPECT_EQ(ai.current_job, nullptr);
  EXPECT_EQ(where(brother), (Point{20, 21}));
}

// Costs are compared, not the cells themselves, because two searches may pick different paths of
// equal cost.
TEST(PathCostTest, GameSearchMatchesTheReferenceOnTheGrounds) {
  auto engine = testing::make_engine(5);
  GameMap& map = *engine->game_map;
  Actor& walker = add_actor(map, {0, 0});
  walker.ai = std::make_unique<BaseAI>(&walker);
  // The cost grid exists only after an update, and the reference search below is built on it. No
  // tick runs during the trips, so both searches see the same costs.
  map.update();
  reference::AStar search(map.width, map.height, *map.cost());

  std::vector<Point> open_cells;
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      if (map.tile(x, y).walkable) {
        open_cells.push_back({x, y});
      }
    }
  }
  // Also guards front() and back() below, which need at least one cell.
  ASSERT_GT(open_cells.size(), 1000U);
  // The first and last open cells in row order, there and back, give two long trips; the random
  // pairs bring the total to 62.
  std::vector<std::pair<Point, Point>> trips{{open_cells.front(), open_cells.back()},
                                             {open_cells.back(), open_cells.front()}};
  const auto last = static_cast<int>(open_cells.size()) - 1;
  for (int i = 0; i < 60; ++i) {
    trips.emplace_back(open_cells[static_cast<std::size_t>(random_source::uniform_int(0, last))],
                       open_cells[static_cast<std::size_t>(random_source::uniform_int(0, last))]);
  }
  int reachable = 0;
  for (const auto& [from, to] : trips) {
    walker.place(from.x, from.y);
    std::vector<Point> path = walker.ai->get_path_to(to.x, to.y);
    const reference::AStar::Result best = search.find_path(from, to);
    // No cost means no way, or a trip that starts and ends on the same cell; the game's search
    // answers both with an empty path.
    if (best.cost <= 0) {
      EXPECT_TRUE(path.empty());
      continue;
    }
    ++reachable;
    // The game's path leaves out the start, which path_cost needs in order to price the first
    // step.
    path.insert(path.begin(), from);
    EXPECT_EQ(reference::path_cost(*map.cost(), map.width, path), best.cost)
        << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
    // Checks the yardstick too: pricing the reference's own path must give the cost that its
    // search reported.
    EXPECT_EQ(reference::path_cost(*map.cost(), map.width, best.path), best.cost);
  }
  EXPECT_GT(reachable, 40);
}

}  // namespace
}  // namespace veskarod
