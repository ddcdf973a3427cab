#include "lab/phasors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "lab/lab.h"
#include "real_world_lab.h"

namespace rlc {
namespace {

// R = 10 Ω, L = 10 mH, C = 1 µF, f = 1.6 kHz, U0 = 2 V, by mpmath at 60 digits from the same
// doubles (omega = 2 pi f as the run forms it, 10053.096491487338): X = omega L - 1/(omega C),
// phi = atan2(X, R), I = U0/|Z|, U_R = I R, U_L = I omega L, U_C = I/(omega C).
constexpr double kPhi = 6.04580303940844010559125;
constexpr double kI = 0.1988876032191250385200514;
constexpr double kUR = 1.988876032191250385200514;
constexpr double kUL = 19.9943626612251184194975;
constexpr double kUC = 19.78371573251456645505964;

const Phasor& PhasorOf(const PhasorDiagram& d, PhasorId id) {
  return d.Phasors[static_cast<std::size_t>(id)];
}

struct PhasorCase {
  std::string_view Name;
  double Amplitude;
  double Degrees;
};

class PhasorOfRealWorldCircuit : public testing::TestWithParam<PhasorCase> {};

// The current lags U by phi; U_L leads it by 90 degrees, U_C follows it by 90.
TEST_P(PhasorOfRealWorldCircuit, HasTheClosedFormsAmplitudeAndAngle) {
  const PhasorCase& c = GetParam();
  const PhasorDiagram& d = RealWorldLab().Phasors();
  ASSERT_EQ(d.State, PhasorState::kDrawn);
  const Phasor& p = PhasorOf(d, *PhasorNamed(c.Name));
  EXPECT_NEAR(p.Amplitude, c.Amplitude, c.Amplitude * 1e-14) << c.Name;
  EXPECT_NEAR(p.Degrees, c.Degrees, 1e-13) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Mpmath, PhasorOfRealWorldCircuit,
                         testing::Values(PhasorCase{"U", 2, 0}, PhasorCase{"UR", kUR, -kPhi},
                                         PhasorCase{"UL", kUL, 90 - kPhi},
                                         PhasorCase{"UC", kUC, -90 - kPhi},
                                         PhasorCase{"I", kI, -kPhi}));

TEST(PhasorArrows, AtRestCloseHeadToTailOnU) {
  const auto arrows = RealWorldLab().PhasorArrowsAt(std::nullopt).Arrows;
  const auto arrow = [&](PhasorId id) { return arrows[static_cast<std::size_t>(id)]; };
  // U_R = U_R (cos phi, -sin phi), then U_L from its tip: + U_L (sin phi, cos phi) (mpmath).
  EXPECT_NEAR(arrow(PhasorId::kUR).HeadX, 1.977813935712405819254357, 1e-14);
  EXPECT_NEAR(arrow(PhasorId::kUR).HeadY, -0.2094753138835578869090876, 1e-14);
  EXPECT_EQ(arrow(PhasorId::kUL).TailX, arrow(PhasorId::kUR).HeadX);
  EXPECT_EQ(arrow(PhasorId::kUL).TailY, arrow(PhasorId::kUR).HeadY);
  EXPECT_NEAR(arrow(PhasorId::kUL).HeadX, 4.083689478768410608314296, 1e-13);
  EXPECT_NEAR(arrow(PhasorId::kUL).HeadY, 19.6736790240415937839401, 1e-13);
  EXPECT_EQ(arrow(PhasorId::kUC).TailX, arrow(PhasorId::kUL).HeadX);
  // The sum U_R + U_L + U_C ends on U = (2 V, 0), within the rounding of 20 V.
  EXPECT_NEAR(arrow(PhasorId::kUC).HeadX, 2, 1e-13);
  EXPECT_NEAR(arrow(PhasorId::kUC).HeadY, 0, 1e-13);
  EXPECT_EQ(arrow(PhasorId::kU).HeadX, 2);
  EXPECT_EQ(arrow(PhasorId::kU).HeadY, 0);
  EXPECT_EQ(arrow(PhasorId::kU).Angle, 0);
  // -phi in radians (mpmath).
  EXPECT_NEAR(arrow(PhasorId::kI).Angle, -0.105519168964757770309088952713, 1e-15);
  EXPECT_EQ(arrow(PhasorId::kI).TailX, 0);
}

// phi's mark halfway between U and I: -phi/2 at rest, and turned with U at a moment: at t = 3/4
// of a period, omega t + pi = 5/2 pi, so U points up.
TEST(PhasorArrows, MarkPhiHalfwayFromUToI) {
  EXPECT_NEAR(RealWorldLab().PhasorArrowsAt(std::nullopt).PhiMiddle,
              -0.105519168964757770309088952713 / 2, 1e-15);
  EXPECT_NEAR(RealWorldLab().PhasorArrowsAt(0.75 / 1600).PhiMiddle,
              1.5707963267948966 - 0.105519168964757770309088952713 / 2, 1e-12);
  EXPECT_NEAR(RealWorldLab().Phasors().PhiRadians, 0.105519168964757770309088952713, 1e-15);
}

struct MomentCase {
  std::string_view Name;
  double Value;
};

class PhasorAtAMoment : public testing::TestWithParam<MomentCase> {};

// At t = 7.3 ms, with the generator's phase g = omega t + pi: U = 2 sin g, U_R = U_R sin(g - phi),
// U_L = U_L sin(g - phi + 90°), U_C = U_C sin(g - phi - 90°), I = I sin(g - phi) (mpmath).
TEST_P(PhasorAtAMoment, ProjectsOnTheSteadyStatesValue) {
  const MomentCase& c = GetParam();
  const auto arrows = RealWorldLab().PhasorArrowsAt(7.3e-3).Arrows;
  EXPECT_NEAR(arrows[static_cast<std::size_t>(*PhasorNamed(c.Name))].Value, c.Value, 1e-13)
      << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Mpmath, PhasorAtAMoment,
                         testing::Values(MomentCase{"U", 1.809654104932040004574549},
                                         MomentCase{"UR", 1.700389303031162239235063},
                                         MomentCase{"UL", 10.37128852856439613596588},
                                         MomentCase{"UC", -10.26202372666351837062637},
                                         MomentCase{"I", 0.1700389303031162239235063}));

TEST(PhasorAtAMoment, ChainEndsOnTheTurnedU) {
  const auto arrows = RealWorldLab().PhasorArrowsAt(7.3e-3).Arrows;
  const PhasorArrow& u = arrows[static_cast<std::size_t>(PhasorId::kU)];
  const PhasorArrow& uc = arrows[static_cast<std::size_t>(PhasorId::kUC)];
  EXPECT_NEAR(uc.HeadX, u.HeadX, 1e-13);
  EXPECT_NEAR(uc.HeadY, u.HeadY, 1e-13);
  EXPECT_EQ(u.HeadY, u.Value);
}

struct LimitCase {
  std::string_view Name;
  std::string_view R, L, C, F, U0;
  PhasorState State;
  PhasorState Triangle;
  double CurrentDegrees;
};

class PhasorInTheLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(PhasorInTheLimit, SaysWhichLimitAndIsNeverNaN) {
  const LimitCase& c = GetParam();
  Lab lab;
  for (auto [key, text] : {std::pair{"R", c.R}, {"L", c.L}, {"C", c.C}, {"f", c.F}, {"U0", c.U0}})
    ASSERT_EQ(lab.SetInput(key, text), 0) << key;
  lab.Update();
  const PhasorDiagram& d = lab.Phasors();
  EXPECT_EQ(d.State, c.State) << c.Name;
  EXPECT_EQ(d.TriangleState, c.Triangle) << c.Name;
  EXPECT_NEAR(PhasorOf(d, PhasorId::kI).Degrees, c.CurrentDegrees, 5e-3) << c.Name;
  for (std::optional<double> moment : {std::optional<double>{}, std::optional<double>{0.3}}) {
    for (const PhasorArrow& a : lab.PhasorArrowsAt(moment).Arrows) {
      for (double v : {a.Value, a.TailX, a.TailY, a.HeadX, a.HeadY, a.Angle})
        EXPECT_TRUE(std::isfinite(v)) << c.Name;
    }
  }
  for (const Phasor& p : d.Phasors) EXPECT_FALSE(std::isnan(p.Degrees)) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PhasorInTheLimit,
    testing::Values(
        // f = 0: no generator, and X_C without bound: the current would lead by 90 degrees.
        LimitCase{"NoFrequency", "1", "1", "1", "0", "2", PhasorState::kNoGenerator,
                  PhasorState::kNoGenerator, 90},
        // Beside it, 1 mHz drives: X = 2 pi 1e-3 - 1/(2 pi 1e-3) is about -159.15 Ω, R = 1 Ω.
        LimitCase{"LowFrequency", "1", "1", "1", "1m", "2", PhasorState::kDrawn,
                  PhasorState::kDrawn, 89.6400},
        // U = 0: the steady state is zero, the impedance is there: X = 0.4 pi - 1/(0.4 pi).
        LimitCase{"NoAmplitude", "1", "1", "1", "0.2", "0", PhasorState::kNoGenerator,
                  PhasorState::kDrawn, -24.7432},
        // R = 0 below resonance (omega = 0.2 pi < 1 = omega0): X < 0, the current leads by 90.
        LimitCase{"NoResistanceBelow", "0", "1", "1", "0.1", "2", PhasorState::kDrawn,
                  PhasorState::kDrawn, 90},
        // U0 = 1e308 at R = 1 mΩ near resonance: I = U0/R overflows the doubles.
        LimitCase{"BeyondRange", "1m", "1", "1", "0.1591549430918953", "1e308",
                  PhasorState::kBeyondRange, PhasorState::kDrawn, 0}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.Name); });

// A lossless resonance made exact: omega = 1 and L = C = 1, so omega^2 L C - 1 is 0.
TEST(PhasorInTheLimit, LosslessResonanceIsUnbounded) {
  LabValues values;
  values.R = 0;
  values.F = 1;
  LabRunResult run;
  run.Omega = 1;
  const PhasorDiagram d = ComputePhasors(values, 1, ComputeReadouts(values, run));
  EXPECT_EQ(d.State, PhasorState::kUnbounded);
  EXPECT_EQ(d.TriangleState, PhasorState::kUnbounded);
  EXPECT_EQ(d.Z, 0);
  EXPECT_EQ(PhasorOf(d, PhasorId::kI).Amplitude, std::numeric_limits<double>::infinity());
  const auto arrows = PhasorArrows(d, 1, 2.5).Arrows;
  for (PhasorId id : {PhasorId::kUR, PhasorId::kUL, PhasorId::kUC, PhasorId::kI}) {
    EXPECT_EQ(arrows[static_cast<std::size_t>(id)].Value, 0);
    EXPECT_EQ(arrows[static_cast<std::size_t>(id)].HeadX, 0);
  }
}

TEST(PhasorScale, IsTheRoundValueAtTheFarthestTip) {
  const PhasorDiagram& d = RealWorldLab().Phasors();
  // |U_R + U_L| = sqrt(1.9889^2 + 19.994^2) = 20.093 V: five ticks of 5 V reach 25 V; I = 198.9
  // mA: four ticks of 50 mA reach 200 mA.
  EXPECT_EQ(d.VoltageScale, 25);
  EXPECT_EQ(d.CurrentScale, 0.2);
  EXPECT_EQ(d.R, 10);
  EXPECT_NEAR(d.Phi, kPhi, 1e-13);
}

struct PlayCase {
  std::string_view Name;
  double Moment, Seconds, Frequency, Span;
  double Expected;
};

class PlayedMomentCase : public testing::TestWithParam<PlayCase> {};

TEST_P(PlayedMomentCase, MovesAPeriodInFourSeconds) {
  const PlayCase& c = GetParam();
  EXPECT_NEAR(PlayedMoment(c.Moment, c.Seconds, c.Frequency, c.Span), c.Expected, 1e-17) << c.Name;
}

// f = 1 kHz: a period of 1 ms in 4 s, so 0.1 s of play is 25 µs.
INSTANTIATE_TEST_SUITE_P(
    ByHand, PlayedMomentCase,
    testing::Values(PlayCase{"OnePlayStep", 0, 0.1, 1000, 0.01, 25e-6},
                    PlayCase{"LongPauseCountsAsQuarterSecond", 1e-3, 3, 1000, 0.01, 1.0625e-3},
                    PlayCase{"BackwardsClockStands", 1e-3, -0.1, 1000, 0.01, 1e-3},
                    PlayCase{"NoGeneratorStands", 2e-3, 0.1, 0, 0.01, 2e-3},
                    // Ten whole periods back from 10.04 ms.
                    PlayCase{"PastTheSpanBackByWholePeriods", 9.99e-3, 0.2, 1000, 0.01, 4e-5},
                    // The span of 2.5 periods takes two back.
                    PlayCase{"BackByTheWholePeriodsInTheSpan", 2.49e-3, 0.2, 1000, 2.5e-3, 0.54e-3},
                    // A span of half a period goes back by the span.
                    PlayCase{"SpanBelowAPeriod", 0.49e-3, 0.25, 1000, 0.5e-3, 0.0525e-3}),
    [](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace rlc
