// Building the engine (the whole world, from the shipped images) against the
// least that start-up must do anyway: read and inflate the same fifteen files.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "images/file_io.h"
#include "shell/engine.h"
#include "shell/monastery_scenario.h"
#include "world/entity.h"
#include "world/entity_factories.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::array<std::string_view, 15> start_up_files{
    "/data/gridTL.xp",     "/data/gridTR.xp",    "/data/gridBL.xp",    "/data/gridBR.xp",
    "/data/energy_bar.xp", "/data/clue1.xp",     "/data/clue2.xp",     "/data/clue3.xp",
    "/data/clue4.xp",      "/data/clue5.xp",     "/data/artefact1.xp", "/data/artefact2.xp",
    "/data/artefact3.xp",  "/data/artefact4.xp", "/data/artefact5.xp"};

std::size_t inflate_floor() {
  std::size_t bytes = 0;
  for (std::string_view file : start_up_files) {
    bytes += veskarod::read_gzip_file(VESKAROD_BENCH_APP_DIR + std::string(file)).size();
  }
  return bytes;
}

std::unique_ptr<veskarod::Engine> build_game_engine() {
  return veskarod::build_engine(std::make_unique<veskarod::MonasteryScenario>(),
                                VESKAROD_BENCH_APP_DIR);
}

void BM_InflateFloor(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(inflate_floor());
  }
}
BENCHMARK(BM_InflateFloor)->Unit(benchmark::kMillisecond);

void BM_EngineConstruction(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = build_game_engine();
    benchmark::DoNotOptimize(engine.get());
    state.PauseTiming();  // tearing the world down is not start-up
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EngineConstruction)->Unit(benchmark::kMillisecond);

// The two above, run in turn in each iteration so that both see the same
// machine; reports their ratio (no goal: the goal is the engine's time).
void BM_EngineConstructionOverFloor(benchmark::State& state) {
  Clock::duration engine_time{};
  Clock::duration floor_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(inflate_floor());
    const auto t1 = Clock::now();
    auto engine = build_game_engine();
    benchmark::DoNotOptimize(engine.get());
    const auto t2 = Clock::now();
    floor_time += t1 - t0;
    engine_time += t2 - t1;
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() /
           static_cast<double>(state.iterations());
  };
  state.counters["engine_ms"] = ms(engine_time);
  state.counters["floor_ms"] = ms(floor_time);
  state.counters["ratio"] = ms(engine_time) / ms(floor_time);
}
BENCHMARK(BM_EngineConstructionOverFloor)->Unit(benchmark::kMillisecond);

}  // namespace
