/*
 * Checks how a StateRecord keeps the states of a run and finds one by its time. The lookup tests
 * feed it three states by hand, in the order a run does: RunStarted with the inputs, then OnState
 * for each state. The other tests pass it to RunSimulation as the observer. They show that a start
 * replaces the earlier run, and that a fault before the start leaves that run in place.
 */
#include "run/state_record.h"

#include <gtest/gtest.h>

#include <string>

#include "common/errors.h"

namespace rlc {
namespace {

constexpr CircuitParams kStart{
    .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 10, .Imax = 10};

// A record of three states a step of 0.001 s apart, as a span of 12 s gives.
StateRecord ThreeStates() {
  StateRecord record;
  CircuitParams params = kStart;
  // The lookup's step follows from the span: 12 s / 12000 steps = 0.001 s, which must match the
  // times given below.
  params.TimeSpan = 12;
  record.RunStarted(params);
  for (int k = 0; k < 3; ++k) record.OnState({.T = k * 0.001, .I = static_cast<double>(k)});
  return record;
}

struct NearestCase {
  std::string name;
  double t;
  int state;  // -1: none
};

// Times before zero find nothing, while past the last state half a step is still allowed: with the
// last at 0.002, the time 0.0025 finds it and 0.00251 does not.
class NearestStateTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestStateTest, IsTheStateNearestInTime) {
  const StateRecord record = ThreeStates();
  const PlottedState* state = record.NearestState(GetParam().t);
  if (GetParam().state < 0) {
    EXPECT_EQ(state, nullptr);
  } else {
    // Must be an ASSERT: it leaves the test before the next line would read through a null
    // pointer.
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->I, GetParam().state);
  }
}

// The empty first argument gives the test names no prefix.
INSTANTIATE_TEST_SUITE_P(, NearestStateTest,
                         ::testing::Values(NearestCase{"before_time_zero", -1e-9, -1},
                                           NearestCase{"time_zero", 0, 0},
                                           NearestCase{"below_the_middle", 0.00049, 0},
                                           NearestCase{"above_the_middle", 0.00051, 1},
                                           NearestCase{"on_the_last", 0.002, 2},
                                           NearestCase{"half_a_step_past_the_last", 0.0025, 2},
                                           NearestCase{"beyond_half_a_step", 0.00251, -1}),
                         [](const auto& info) { return info.param.name; });

TEST(StateRecordTest, HoldsNothingBeforeARun) {
  const StateRecord record;
  EXPECT_FALSE(record.HasRun());
  EXPECT_TRUE(record.States().empty());
  EXPECT_EQ(record.NearestState(0), nullptr);
}

TEST(StateRecordTest, HoldsEveryStateOfARunWithItsInputs) {
  Canvas pb(600, 500, kWhite);
  StateRecord record;
  RunSimulation(pb, kStart, {.Observer = &record});
  // The same record observes both runs; without a fresh start it would hold 24000 states.
  RunSimulation(pb, kStart, {.Observer = &record});
  ASSERT_TRUE(record.HasRun());
  EXPECT_EQ(record.Params().TimeSpan, 10);
  ASSERT_EQ(record.States().size(), 12000u) << "a second run replaces the first";
  EXPECT_EQ(record.States().front().T, 0);
  EXPECT_NEAR(record.States().front().Uc, 2, 1e-15);
  EXPECT_NEAR(record.States().back().T, 10 - 10.0 / 12000, 1e-9);
}

TEST(StateRecordTest, KeepsTheStatesBeforeAFault) {
  Canvas pb(600, 500, kWhite);
  StateRecord record;
  CircuitParams faulting = kStart;
  // These values make the current grow from step to step until its pixel no longer fits 64 bits,
  // so the run stops after a few states.
  faulting.L = faulting.C = 1e-4;
  EXPECT_THROW(RunSimulation(pb, faulting, {.Observer = &record}), EMathError);
  ASSERT_TRUE(record.HasRun());
  // The inputs belong to the run that faulted, as its start was already reported.
  EXPECT_EQ(record.Params().L, 1e-4);
  EXPECT_GT(record.States().size(), 0u);
  EXPECT_LT(record.States().size(), 12000u);
}

// The initial slope overflows before anything is drawn: the plot still shows the run before, and
// so does the record.
TEST(StateRecordTest, RunFaultingBeforeItDrawsLeavesTheRecord) {
  Canvas pb(600, 500, kWhite);
  StateRecord record;
  RunSimulation(pb, kStart, {.Observer = &record});
  CircuitParams overflowing = kStart;
  overflowing.U0 = 1e300;
  // The slope would be about 1e300 / 1e-300 = 1e600. It is worked out before RunStarted is called,
  // so the record never hears of this run.
  overflowing.L = 1e-300;
  EXPECT_THROW(RunSimulation(pb, overflowing, {.Observer = &record}), EOverflow);
  EXPECT_EQ(record.Params().U0, 2);
  EXPECT_EQ(record.States().size(), 12000u);
}

}  // namespace
}  // namespace rlc
