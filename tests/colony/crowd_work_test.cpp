// Work ordered in the garth while the colony's whole crowd strolls there: a
// wall line goes up within a bound of play time, counted in rounds of turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colony/orders.h"
#include "colony/turn_pace.h"
#include "common/colony_fixture.h"
#include "common/world_fixture.h"
#include "shell/colony_scenario.h"
#include "shell/engine.h"
#include "world/game_map.h"

namespace veskarod {
namespace {

using colony_testing::stdout_lines;

// Rounds of turns (a turn for every brother) a second of play at 1x.
constexpr int ROUNDS_A_SECOND = static_cast<int>(TurnPace::TURNS_PER_SECOND);

// The rounds the colony with `brothers` brothers takes to build a line of
// fifteen walls across the garth, ordered at once, or -1 when it has not
// after `most` rounds.
int rounds_to_build_a_wall_line(std::size_t brothers, int most) {
  std::unique_ptr<Engine> engine;
  stdout_lines(
      [&] { engine = testing::make_engine(5, std::make_unique<ColonyScenario>(brothers)); });
  GameMap& map = *engine->game_map;
  std::vector<Point> line;
  for (int x = 36; x <= 50; ++x) {
    line.push_back({x, 30});
  }
  for (const Point cell : line) {
    EXPECT_EQ(place_order(*engine, Order::wall(cell)), std::nullopt) << cell.x << "," << cell.y;
  }
  const auto built = [&] {
    return std::none_of(line.begin(), line.end(),
                        [&](Point p) { return map.tile(p.x, p.y).walkable; });
  };
  for (int round = 1; round <= most; ++round) {
    stdout_lines([&] { engine->update(); });
    if (built()) {
      return round;
    }
  }
  return -1;
}

TEST(CrowdWork, AThousandBrothersLetAFifteenWallLineGoUpWithinTwentySecondsOfPlay) {
  const int rounds = rounds_to_build_a_wall_line(1000, 20 * ROUNDS_A_SECOND);
  RecordProperty("rounds", rounds);
  EXPECT_NE(rounds, -1) << "not built in twenty seconds of play";
}

// Seconds of machine time in the plain build, many times that under the
// sanitizers, which leave it out.
TEST(CrowdWork, TenThousandBrothersLetAFifteenWallLineGoUpWithinAMinuteOfPlay) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "too slow under the sanitizers";
#endif
  const int rounds = rounds_to_build_a_wall_line(10000, 60 * ROUNDS_A_SECOND);
  RecordProperty("rounds", rounds);
  EXPECT_NE(rounds, -1) << "not built in a minute of play";
}

}  // namespace
}  // namespace veskarod
