#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veskarod::colony_program {

// What a run of timings comes to, in milliseconds: their mean, their 95th
// percentile and the longest.
struct TimingSummary {
  double mean = 0.0;
  double p95 = 0.0;
  double max = 0.0;

  // The summary of `milliseconds`, in any order; all zero for none. The
  // percentile is by nearest rank: the smallest timing that at least 95 in
  // 100 of them do not exceed, ceil(0.95 n) in ascending order, so it is
  // always a timing that was taken, never one made up between two.
  static TimingSummary of(std::vector<double> milliseconds);

  friend bool operator==(const TimingSummary&, const TimingSummary&) = default;
};

// "NAME mean=M p95=P max=X ms", each figure with two decimals.
std::string timing_line(std::string_view name, const TimingSummary& summary);

}  // namespace veskarod::colony_program
