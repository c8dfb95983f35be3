// A seeded colony run twice, on one thread and on all, and saved and resumed
// in the middle of a round: the same lines and the same world, compared as
// the bytes of its save.
#include "colony_saves.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colony/orders.h"
#include "colony_run.h"
#include "common/colony_fixture.h"
#include "platform/save_container.h"
#include "shell/colony_save.h"
#include "shell/colony_state.h"
#include "shell/engine.h"
#include "world/game_map.h"
#include "world/path_planner.h"

namespace veskarod::colony_program {
namespace {

using colony_testing::stdout_lines;

constexpr std::uint64_t SEED = 20240531;
constexpr std::size_t BROTHERS = 100;
constexpr std::size_t ROUNDS = 2000;
// A turn for each brother; the player takes none.
constexpr std::size_t TURNS = ROUNDS * BROTHERS;
// Half way, in the middle of a round, so the resumed colony starts there.
constexpr std::size_t STOP = TURNS / 2 + 37;

std::string app_dir() { return VESKAROD_TEST_APP_DIR; }

Options seeded() {
  Options options;
  options.brothers = BROTHERS;
  options.seed = SEED;
  return options;
}

// The orders, each given before the turn it names: a wall line across the
// garth's south side at the start, a floor before the stop and one after.
struct Given {
  std::size_t turn;
  Order order;
};
std::vector<Given> orders() {
  std::vector<Given> given;
  for (int x = 40; x < 48; ++x) {
    given.push_back({0, Order::wall({x, 40})});
  }
  given.push_back({STOP - 5000, Order::floor({44, 31})});
  given.push_back({STOP + 9000, Order::floor({52, 31})});
  return given;
}

// Runs `engine` from turn `from` to turn `to`, in the frame loop's batches,
// giving each order on its turn.
void run(Engine& engine, std::size_t from, std::size_t to) {
  const std::vector<Given> given = orders();
  std::size_t turn = from;
  while (turn < to) {
    for (const Given& g : given) {
      if (g.turn == turn) {
        ASSERT_FALSE(place_order(engine, g.order).has_value());
      }
    }
    std::size_t next = std::min(to, turn + Engine::TURN_BATCH);
    for (const Given& g : given) {
      if (g.turn > turn && g.turn < next) {
        next = g.turn;
      }
    }
    engine.update_turns(next - turn);
    turn = next;
  }
}

struct Built {
  ColonyRun run;
  ProgramStart start;
};

std::unique_ptr<Built> build(const Options& options, ColonyStart start) {
  auto built = std::make_unique<Built>();
  built->start = start_program(colony_program(options, built->run, std::move(start)), app_dir());
  return built;
}

std::string saved(const Engine& engine) {
  return colony_save::encode(capture_colony(engine, SEED), "test");
}

struct Outcome {
  std::vector<std::string> lines;
  std::string world;
};

Outcome whole_run(int threads) {
  Outcome outcome;
  outcome.lines = stdout_lines([&] {
    const std::unique_ptr<Built> built = build(seeded(), colony_start(seeded()));
    Engine& engine = *built->start.engine;
    engine.path_planner =
        std::make_unique<PathPlanner>(engine.map_width, engine.map_height, threads);
    run(engine, 0, TURNS);
    outcome.world = saved(engine);
  });
  return outcome;
}

TEST(SeededColony, RunsTheSameOnOneThreadAndOnAllAndResumesAsIfNeverStopped) {
  const Outcome all = whole_run(0);
  const Outcome again = whole_run(0);
  const Outcome one = whole_run(1);
  EXPECT_EQ(again.lines, all.lines);
  EXPECT_EQ(again.world, all.world);
  EXPECT_EQ(one.lines, all.lines);
  EXPECT_EQ(one.world, all.world);
  // The run did something worth comparing: walls built, jobs finished.
  const colony_save::Colony end = colony_save::decode(all.world);
  EXPECT_GT(end.completed_jobs, BROTHERS);
  EXPECT_FALSE(end.map.tiles[static_cast<std::size_t>(40 * end.map.width + 44)].walkable);

  std::string halfway;
  std::vector<std::string> before = stdout_lines([&] {
    const std::unique_ptr<Built> built = build(seeded(), colony_start(seeded()));
    run(*built->start.engine, 0, STOP);
    halfway = saved(*built->start.engine);
  });
  ColonyStart resumed;
  resumed.seed = SEED;
  resumed.resumed = std::make_shared<colony_save::Colony>(colony_save::decode(halfway));
  ASSERT_NE(resumed.resumed->turns.cursor, 0U) << "the stop falls between rounds";
  Outcome after;
  after.lines = stdout_lines([&] {
    const std::unique_ptr<Built> built = build(Options{}, resumed);
    Engine& engine = *built->start.engine;
    // Taken back whole: saved again at once, the same bytes.
    EXPECT_EQ(saved(engine), halfway);
    run(engine, STOP, TURNS);
    after.world = saved(engine);
  });
  EXPECT_EQ(after.world, all.world);
  before.insert(before.end(), after.lines.begin(), after.lines.end());
  EXPECT_EQ(before, all.lines);
}

TEST(SeededColony, TwoSeedsMakeTwoLandscapes) {
  Options other = seeded();
  other.seed = SEED + 1;
  other.brothers = 0;
  Options first = seeded();
  first.brothers = 0;
  std::unique_ptr<Built> a;
  std::unique_ptr<Built> b;
  std::unique_ptr<Built> a_again;
  stdout_lines([&] {
    a = build(first, colony_start(first));
    b = build(other, colony_start(other));
    a_again = build(first, colony_start(first));
  });
  EXPECT_NE(a->start.engine->game_map->tiles, b->start.engine->game_map->tiles);
  EXPECT_EQ(a->start.engine->game_map->tiles, a_again->start.engine->game_map->tiles);
}

}  // namespace
}  // namespace veskarod::colony_program
