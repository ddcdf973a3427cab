/*
 * Runs RunSimulation on a 600 by 500 canvas and checks what comes out of it: the returned peak,
 * the pixels, the reports to an observer, and the fault of a run that cannot finish. The runs
 * derive from kStart, with a few inputs changed for each test. The peak counts only states after
 * four periods, so the time span and the period decide together whether it is zero. The fault
 * tests tell a run that stops before drawing from one that stops midway.
 */
#include "run/simulation_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/errors.h"
#include "support/canvas_picture.h"
#include "support/recording_observer.h"

namespace rlc {
namespace {

using rlc::testing::RecordingObserver;

constexpr CircuitParams kStart{
    .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 10, .Imax = 10};
// Differs from the white a run clears the plot to, so a test can tell a cleared canvas from an
// untouched one.
constexpr Color kPanelFace = MakeColor(240, 240, 240);

struct PeakCase {
  std::string name;
  CircuitParams params;
  double shown;      // the peak as the digits show it
  double lastDigit;  // the unit of its last digit
};

// Half a unit of the last digit is the tolerance: 1.81639 with 1e-5 accepts 1.816385 to 1.816395.
// The unit 1e-300 leaves a shown 0 no practical room.
class PeakCurrent : public ::testing::TestWithParam<PeakCase> {};

TEST_P(PeakCurrent, MatchesTheShownDigits) {
  Canvas pb(600, 500, kPanelFace);
  const double peak = RunSimulation(pb, GetParam().params);
  EXPECT_NEAR(peak, GetParam().shown, GetParam().lastDigit / 2);
}

// Takes its parameters by value, so kStart stays as it is; R, L, C and Imax are kept.
CircuitParams With(CircuitParams p, double u0, double period, int timeSpan) {
  p.U0 = u0;
  p.Period = period;
  p.TimeSpan = timeSpan;
  return p;
}

// With a period of 5 s the peak starts to count at 20 s, so a span of 10 gives 0 and a span of 21
// sees just its last second. A step of a 10 s run is 10 / 12000 = 0.00083 s, longer than the
// period 0.0005. The cases with U0 0 still have a current, which has nearly died away by 20 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeakCurrent,
    ::testing::Values(PeakCase{"start_values", kStart, 0, 1e-300},
                      PeakCase{"span30", With(kStart, 2, 5, 30), 1.81639, 1e-5},
                      // the running time after the last step is 19.999999999998, below 20
                      PeakCase{"span20", With(kStart, 2, 5, 20), 0, 1e-300},
                      PeakCase{"span21", With(kStart, 2, 5, 21), 1.33397, 1e-5},
                      PeakCase{"span201", With(kStart, 2, 5, 201), 1.81610, 1e-5},
                      PeakCase{"period_0_0005", With(kStart, 2, 0.0005, 10), 1.09259, 1e-5},
                      PeakCase{"period_0_001", With(kStart, 2, 0.001, 10), 1.09794, 1e-5},
                      PeakCase{"u0_0_period_0_5", With(kStart, 0, 0.5, 10), 0.83811, 1e-5},
                      PeakCase{"u0_0_span30", With(kStart, 0, 5, 30), 0.000105, 1e-6},
                      PeakCase{"period_minus5_span30", With(kStart, 2, -5, 30), 1.92987, 1e-5},
                      PeakCase{"resonance_span201", With(kStart, 2, 6.283185307179586, 201),
                               1.99981, 1e-5}),
    [](const auto& info) { return info.param.name; });

TEST(RunSimulation, DrawsTheFirstPointsWhereTheStartStateLies) {
  Canvas pb(600, 500, kPanelFace);
  RecordingObserver observer;
  RunSimulation(pb, With(kStart, 2, 5, 10), {.Observer = &observer});
  // Uc starts at U0 = 2: row 250 - 250 * 2 / 10. I and U start at 0 on row 250, where later red
  // points of column 0 cover the first blue one.
  EXPECT_EQ(pb.Pixel(0, 200), MakeColor(0, 255, 0));
  EXPECT_EQ(pb.Pixel(0, 250), MakeColor(255, 0, 0));
  EXPECT_EQ(observer.starts, 1);
}

TEST(RunSimulation, PlotsTwelveThousandStatesFromTimeZero) {
  Canvas pb(600, 500, kPanelFace);
  RecordingObserver counter;
  RunSimulation(pb, With(kStart, 2, 5, 20), {.Observer = &counter});
  EXPECT_EQ(counter.states, kStepCount);
  // A state is reported before the step that leaves it, so the last one lies a step short of the
  // span: 20 - 20 / 12000 = 19.99833.
  EXPECT_NEAR(counter.lastT, 20 - 20.0 / kStepCount, 1e-9);
}

TEST(RunSimulation, TinyInductanceOverflowsBeforeAnythingIsDrawn) {
  Canvas pb(600, 500, kPanelFace);
  const testing::CanvasPicture before = testing::PictureOf(pb);
  RecordingObserver observer;
  CircuitParams p = kStart;
  // The initial slope has the size U0 / L = 2 / 1e-310 = 2e310, beyond the largest double of about
  // 1.8e308.
  p.L = 1e-310;
  EXPECT_THROW(RunSimulation(pb, p, {.Observer = &observer}), EOverflow);
  EXPECT_EQ(testing::PictureOf(pb), before);
  EXPECT_EQ(observer.starts, 0);
}

TEST(RunSimulation, DivergenceEndsInTheRedPointOfTheSeventhStep) {
  Canvas pb(600, 500, kPanelFace);
  RecordingObserver counter;
  CircuitParams p = kStart;
  p.L = 0.0001;
  p.C = 0.0001;
  EXPECT_THROW(RunSimulation(pb, p, {.Observer = &counter}), EInvalidOp);
  // The seventh current faults while its pixel is worked out, before its whole state is reported,
  // so six are counted.
  EXPECT_EQ(counter.states, 6);
  EXPECT_EQ(counter.starts, 1);
  EXPECT_EQ(pb.Pixel(300, 100), kWhite);  // the plot was cleared and stays
}

}  // namespace
}  // namespace rlc
