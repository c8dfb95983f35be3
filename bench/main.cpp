// Runs the benchmarks and then prints the ratio of each measured piece of work
// to its yardstick, and each time limit, the figures the goals are stated in.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Which of a run's times a goal is stated in: processor time of the running
// thread, or wall-clock time for work shared among threads.
enum class Clock { CPU, REAL };

// (work, yardstick, goal, clock): the work should take at most goal times the
// yardstick.
struct Pair {
  const char* work;
  const char* yardstick;
  double goal;
  Clock clock;
};
constexpr Pair PAIRS[] = {
    {"BM_Frame", "BM_FrameFloor", 2.0, Clock::CPU},
    {"BM_EngineConstruction", "BM_InflateFloor", 2.0, Clock::CPU},
    {"BM_PathAcrossMap", "BM_PathReference", 1.5, Clock::CPU},
    {"BM_ColonyTick/10/process_time/real_time", "BM_ColonyTickSerial/10/process_time/real_time",
     1.0, Clock::REAL},
    {"BM_DrawEntities/3000", "BM_DrawEntities/300", 12.0, Clock::CPU},
    {"BM_DrawOutOfView/100000", "BM_DrawOutOfView/0", 1.5, Clock::CPU},
};

// (fast, slow, goal): the slow run should take at least goal times the fast.
struct Speedup {
  const char* fast;
  const char* slow;
  double goal;
};
constexpr Speedup SPEEDUPS[] = {
    {"BM_ColonyTick/1000/process_time/real_time", "BM_ColonyTickSerial/1000/process_time/real_time",
     1.6},
};

// (work, seconds): the work should take at most this long, by the wall clock.
struct Limit {
  const char* work;
  double seconds;
};
constexpr Limit LIMITS[] = {
    {"BM_ColonyTick/100/process_time/real_time", 0.008},
    {"BM_SelectionColouring/1000", 0.001},
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        const double per_second = benchmark::GetTimeUnitMultiplier(run.time_unit);
        cpu_seconds_[run.benchmark_name()] = run.GetAdjustedCPUTime() / per_second;
        real_seconds_[run.benchmark_name()] = run.GetAdjustedRealTime() / per_second;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Pair& pair : PAIRS) {
      const auto& times = pair.clock == Clock::CPU ? cpu_seconds_ : real_seconds_;
      const auto work = times.find(pair.work);
      const auto yardstick = times.find(pair.yardstick);
      if (work == times.end() || yardstick == times.end() || yardstick->second <= 0) {
        continue;
      }
      const double ratio = work->second / yardstick->second;
      std::printf("ratio %s / %s = %.2f (goal at most %.1f): %s\n", pair.work, pair.yardstick,
                  ratio, pair.goal, ratio <= pair.goal ? "met" : "MISSED");
    }
    for (const Speedup& speedup : SPEEDUPS) {
      const auto fast = real_seconds_.find(speedup.fast);
      const auto slow = real_seconds_.find(speedup.slow);
      if (fast == real_seconds_.end() || slow == real_seconds_.end() || fast->second <= 0) {
        continue;
      }
      const double ratio = slow->second / fast->second;
      std::printf("ratio %s / %s = %.2f (goal at least %.1f): %s\n", speedup.slow, speedup.fast,
                  ratio, speedup.goal, ratio >= speedup.goal ? "met" : "MISSED");
    }
    for (const Limit& limit : LIMITS) {
      const auto work = real_seconds_.find(limit.work);
      if (work == real_seconds_.end()) {
        continue;
      }
      std::printf("time %s = %.2f ms (goal at most %.1f ms): %s\n", limit.work, work->second * 1e3,
                  limit.seconds * 1e3, work->second <= limit.seconds ? "met" : "MISSED");
    }
  }

 private:
  std::map<std::string, double> cpu_seconds_;
  std::map<std::string, double> real_seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
