#include "timing_summary.h"

#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <numeric>
#include <sstream>

namespace veskarod::colony_program {

TimingSummary TimingSummary::of(std::vector<double> milliseconds) {
  if (milliseconds.empty()) {
    return {};
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  const std::size_t count = milliseconds.size();
  // ceil(0.95 n) in whole numbers, where 0.95 n in floating point could land
  // a hair above a whole rank and push the percentile one rank up.
  const std::size_t rank = (count * 95 + 99) / 100;
  TimingSummary summary;
  summary.mean =
      std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) / static_cast<double>(count);
  summary.p95 = milliseconds[rank - 1];
  summary.max = milliseconds.back();
  return summary;
}

std::string timing_line(std::string_view name, const TimingSummary& summary) {
  std::ostringstream line;
  line << std::fixed << std::setprecision(2) << name << " mean=" << summary.mean
       << " p95=" << summary.p95 << " max=" << summary.max << " ms";
  return line.str();
}

}  // namespace veskarod::colony_program
