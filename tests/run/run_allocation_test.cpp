#include <gtest/gtest.h>

#include "run/simulation_run.h"
#include "run/state_record.h"
#include "support/counting_new.h"

namespace rlc {
namespace {

TEST(RunSimulation, AllocatesNothing) {
  Canvas pb(600, 500, kWhite);
  const CircuitParams p{.U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 30, .Imax = 10};
  // The glyphs are carried as data, so not even the first run's text allocates.
  const long before = AllocationsSoFar();
  RunSimulation(pb, p);
  RunSimulation(pb, p);
  EXPECT_EQ(AllocationsSoFar() - before, 0);
}

// The window records every run's states for the plot's tip and its CSV.
TEST(RunSimulation, RecordingTheStatesAllocatesNothing) {
  Canvas pb(600, 500, kWhite);
  StateRecord record;
  const CircuitParams p{.U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 30, .Imax = 10};
  const long before = AllocationsSoFar();
  RunSimulation(pb, p, {.Observer = &record});
  RunSimulation(pb, p, {.Observer = &record});
  EXPECT_EQ(AllocationsSoFar() - before, 0);
  EXPECT_EQ(record.States().size(), 12000u);
}

}  // namespace
}  // namespace rlc
