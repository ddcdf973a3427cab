#include <gtest/gtest.h>

#include <vector>

#include "support/counting_new.h"
#include "sweep/sweep_run.h"

namespace rlc {
namespace {

long AllocationsOfASweep(int count) {
  const CircuitParams circuit{
      .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 0, .TimeSpan = 30, .Imax = 10};
  std::vector<SweepPoint> points = SweepPoints(circuit, 0.1, 0.5, count, false);
  const long before = AllocationsSoFar();
  RunSweep(circuit, points, 2);
  return AllocationsSoFar() - before;
}

// The workers and their canvases are set up once a sweep; a point adds nothing.
TEST(RunSweep, AllocatesNothingPerPoint) {
  EXPECT_EQ(AllocationsOfASweep(40), AllocationsOfASweep(4));
}

}  // namespace
}  // namespace rlc
