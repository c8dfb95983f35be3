// Runs the benchmarks and then prints the ratio of each measured piece of work
// to its yardstick, the figure the goals are stated in.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// (work, yardstick, goal): the work should take at most goal times the yardstick.
struct Pair {
  const char* work;
  const char* yardstick;
  double goal;
};
constexpr Pair PAIRS[] = {
    {"BM_Frame", "BM_FrameFloor", 2.0},
    {"BM_EngineConstruction", "BM_InflateFloor", 2.0},
    {"BM_PathAcrossMap", "BM_PathReference", 1.5},
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        cpu_ns_[run.benchmark_name()] = run.GetAdjustedCPUTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Pair& pair : PAIRS) {
      const auto work = cpu_ns_.find(pair.work);
      const auto yardstick = cpu_ns_.find(pair.yardstick);
      if (work == cpu_ns_.end() || yardstick == cpu_ns_.end() || yardstick->second <= 0) {
        continue;
      }
      const double ratio = work->second / yardstick->second;
      std::printf("ratio %s / %s = %.2f (goal at most %.1f): %s\n", pair.work, pair.yardstick,
                  ratio, pair.goal, ratio <= pair.goal ? "met" : "MISSED");
    }
  }

 private:
  std::map<std::string, double> cpu_ns_;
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
