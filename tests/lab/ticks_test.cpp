#include "lab/ticks.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace rlc {
namespace {

struct TicksCase {
  double Low;
  double High;
  int Count;
  std::vector<double> Expected;  // literals: each the double nearest its decimal
};

class TickValuesOf : public testing::TestWithParam<TicksCase> {};

TEST_P(TickValuesOf, AreTheRoundMultiplesInTheInterval) {
  const TicksCase& c = GetParam();
  EXPECT_EQ(TickValues(c.Low, c.High, c.Count), c.Expected);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Intervals, TickValuesOf,
    testing::Values(
        // 0.006 is the double nearest 0.006, not three times that of 0.002.
        TicksCase{0, 0.01, 5, {0, 0.002, 0.004, 0.006, 0.008, 0.01}},
        TicksCase{-1.3e-3, 2.1e-3, 8, {-1e-3, -0.5e-3, 0, 0.5e-3, 1e-3, 1.5e-3, 2e-3}},
        // Ends on a tick are kept; a step of exactly range/count is 1-2-5 already.
        TicksCase{0, 1, 10, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        TicksCase{0, 1.01, 10, {0, 0.2, 0.4, 0.6, 0.8, 1}}, TicksCase{40, 160, 3, {50, 100, 150}},
        TicksCase{-7, -3, 2, {-6, -4}}, TicksCase{1, 1, 5, {}},
        TicksCase{1e300, 2e300, 0, {1e300, 2e300}}, TicksCase{1e17, 1e17 + 64, 4, {}},
        TicksCase{2, 1, 5, {}}, TicksCase{kNaN, 1, 5, {}}));

TEST(TickStep, IsTheStepOfTheTicks) {
  EXPECT_EQ(TickStep(-1.3e-3, 2.1e-3, 8), 0.5e-3);
  EXPECT_EQ(TickStep(0, 0.01, 5), 0.002);
  EXPECT_EQ(TickStep(1, 1, 5), 0);
}

}  // namespace
}  // namespace rlc
