#include "timing_summary.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace veskarod::colony_program {
namespace {

struct Case {
  std::size_t count;
  double p95;
};

class TimingSummaryOf : public ::testing::TestWithParam<Case> {};

// The timings 1, 2, ..., n ms, taken in descending order, so that a summary
// that forgets to sort shows it.
TEST_P(TimingSummaryOf, TakesTheNearestRankAtNinetyFive) {
  const Case& c = GetParam();
  std::vector<double> timings;
  for (std::size_t i = c.count; i > 0; --i) {
    timings.push_back(static_cast<double>(i));
  }
  const TimingSummary summary = TimingSummary::of(timings);
  EXPECT_DOUBLE_EQ(summary.mean, (static_cast<double>(c.count) + 1.0) / 2.0);
  EXPECT_EQ(summary.p95, c.p95);
  EXPECT_EQ(summary.max, static_cast<double>(c.count));
}

// Rank ceil(0.95 n): 20 timings put it on the 19th, not the last; 21 on the
// 20th, where rounding down would take the 19th; 100 exactly on the 95th.
INSTANTIATE_TEST_SUITE_P(Counts, TimingSummaryOf,
                         ::testing::Values(Case{1, 1.0}, Case{10, 10.0}, Case{20, 19.0},
                                           Case{21, 20.0}, Case{100, 95.0}, Case{1000, 950.0}));

TEST(TimingSummary, OfNoTimingsIsZero) { EXPECT_EQ(TimingSummary::of({}), TimingSummary{}); }

TEST(TimingSummary, LineHasTwoDecimalsForEachFigure) {
  EXPECT_EQ(timing_line("turns", {.mean = 1.2349, .p95 = 2.3451, .max = 12.5}),
            "turns mean=1.23 p95=2.35 max=12.50 ms");
  EXPECT_EQ(timing_line("draw", {}), "draw mean=0.00 p95=0.00 max=0.00 ms");
}

}  // namespace
}  // namespace veskarod::colony_program
