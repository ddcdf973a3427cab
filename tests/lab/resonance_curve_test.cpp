#include "lab/resonance_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>

#include "lab/lab.h"

namespace rlc {
namespace {

LabValues ValuesOf(std::initializer_list<std::pair<LabKey, std::string_view>> texts) {
  LabValues values;
  for (auto [key, text] : texts) EXPECT_EQ(ReadLabInput(key, text, '.', values), InputError::kNone);
  return values;
}

// The real-world circuit: R = 10 Ω, L = 10 mH, C = 1 µF, U = 2 V. ω0 = 1e4/s, α = R/(2L) = 500/s,
// so f0 = ω0/2π, f1,2 = (sqrt(ω0² + α²) ∓ α)/2π (worked out in double here, not by the core).
LabValues Real() {
  return ValuesOf({{LabKey::kR, "10"}, {LabKey::kL, "10m"}, {LabKey::kC, "1u"}});
}
constexpr double kTwoPi = 2 * std::numbers::pi;
const double kF0 = 1e4 / kTwoPi;
const double kF1 = (std::sqrt(1e8 + 500.0 * 500.0) - 500) / kTwoPi;
const double kF2 = (std::sqrt(1e8 + 500.0 * 500.0) + 500) / kTwoPi;

struct ResponseCase {
  std::string_view Name;
  double F;
  double Amplitude;
  double Phase;
};

class SteadyResponseOf : public testing::TestWithParam<ResponseCase> {};

// At f0 the impedance is R alone, at the half-power frequencies R·√2 at ∓45°. A frequency's double
// errs by 1e-16 of itself, which moves the amplitude by at most Q times as much.
TEST_P(SteadyResponseOf, RealCircuit) {
  const SteadyResponse r = SteadyResponseAt(Real(), GetParam().F);
  EXPECT_NEAR(r.Amplitude, GetParam().Amplitude, 1e-14);
  EXPECT_NEAR(r.Phase, GetParam().Phase, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, SteadyResponseOf,
    testing::Values(ResponseCase{"Resonance", kF0, 2.0 / 10, 0},
                    ResponseCase{"LowerHalfPower", kF1, 2.0 / 10 / std::sqrt(2.0), -45},
                    ResponseCase{"UpperHalfPower", kF2, 2.0 / 10 / std::sqrt(2.0), 45}),
    [](const testing::TestParamInfo<ResponseCase>& info) { return std::string(info.param.Name); });

// The curve at the lab's f is the lab's readouts there, bit for bit.
TEST(SteadyResponse, IsTheReadoutsAtTheSameFrequency) {
  Lab lab;
  for (auto [key, text] : {std::pair{"R", "10"}, {"L", "10m"}, {"C", "1u"}, {"f", "1.6k"}})
    ASSERT_EQ(lab.SetInput(key, text), 0);
  lab.Update();
  const SteadyResponse r = SteadyResponseAt(Real(), 1600);
  EXPECT_EQ(r.Amplitude, lab.ReadoutValue("I"));
  EXPECT_EQ(r.Phase, lab.ReadoutValue("phi"));
}

struct RangeCase {
  std::string_view Name;
  LabValues Values;
  double From;
  double To;
};

class AutoCurveRangeOf : public testing::TestWithParam<RangeCase> {};

TEST_P(AutoCurveRangeOf, FramesTheResonance) {
  const CurveRange range = AutoCurveRange(GetParam().Values);
  EXPECT_NEAR(range.From, GetParam().From, 1e-14 * GetParam().From);
  EXPECT_NEAR(range.To, GetParam().To, 1e-14 * GetParam().To);
}

// Expected ends from mpmath at 40 digits: with r = ln(f2/f0), the half-width on the log axis is
// min(10 r, r + ln 10), ln 10 for R = 0, about f0 = 1/(2π sqrt(LC)). The branches meet where
// 9 r = ln 10, f2/f0 = 10^(1/9): with L = C = 1 at R = 0.5172859823337568.
INSTANTIATE_TEST_SUITE_P(
    Circuits, AutoCurveRangeOf,
    testing::Values(
        // No bandwidth: a decade on each side of f0 = 1/2π.
        RangeCase{"NoResistance", ValuesOf({{LabKey::kR, "0"}}), 0.015915494309189533577,
                  1.5915494309189533577},
        // Q = 1: f1/10 to 10 f2, f1,2 = (√5 ∓ 1)/4π.
        RangeCase{"Broad", ValuesOf({}), 0.0098363164308346596735, 2.575181074002419325},
        RangeCase{"BroadBesideTheEdge", ValuesOf({{LabKey::kR, "0.6"}}), 0.011841615590119170708,
                  2.1390912175632890854},
        RangeCase{"OnTheEdge", ValuesOf({{LabKey::kR, "0.5172859823337568"}}),
                  0.012322789235523610823, 2.0555651343580028948},
        RangeCase{"SharpBesideTheEdge", ValuesOf({{LabKey::kR, "0.45"}}), 0.017089131889410789745,
                  1.4822459136312393078},
        // Q = 10: the bandwidth a tenth of the axis.
        RangeCase{"Sharp", Real(), 965.5244303601959642, 2623.4753999062240557},
        // ζ = 5: f1 = 15.76 Hz and f2 = 1607 Hz lie two decades apart.
        RangeCase{"Overdamped",
                  ValuesOf({{LabKey::kR, "100"}, {LabKey::kL, "10m"}, {LabKey::kC, "100u"}}),
                  1.5759445050846826284, 16073.08875969800184}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.Name); });

TEST(CurveRange, UnusableBeyondTheDoubles) {
  // f0 = 1/(2π · 5e-324) lies beyond the largest double.
  EXPECT_FALSE(
      IsUsable(AutoCurveRange(ValuesOf({{LabKey::kL, "5e-324"}, {LabKey::kC, "5e-324"}}))));
  EXPECT_TRUE(IsUsable({1, 2}));
  EXPECT_FALSE(IsUsable({2, 2}));
  EXPECT_FALSE(IsUsable({0, 2}));
}

TEST(CurveFrequency, LogSpacedWithExactEnds) {
  const CurveRange range{0.1, 1000};
  EXPECT_EQ(CurveFrequency(range, 5, 0), 0.1);
  EXPECT_EQ(CurveFrequency(range, 5, 4), 1000);
  EXPECT_NEAR(CurveFrequency(range, 5, 2), 10, 1e-14);
  EXPECT_NEAR(CurveFrequency(range, 5, 1), 1, 1e-15);
  double last = 0;
  for (int k = 0; k < kCurvePoints; ++k) {
    const double f = CurveFrequency(range, kCurvePoints, k);
    EXPECT_GT(f, last) << k;
    last = f;
  }
}

TEST(CurvePosition, MapsTheLogAxisBothWays) {
  const CurveRange range{10, 1000};
  EXPECT_EQ(CurvePosition(range, 10), 0);
  EXPECT_EQ(CurvePosition(range, 1000), 1);
  EXPECT_NEAR(CurvePosition(range, 100), 0.5, 1e-16);
  EXPECT_NEAR(CurvePosition(range, 1), -0.5, 1e-16);
  EXPECT_NEAR(CurveFrequencyAt(range, 0.5), 100, 1e-13);
  EXPECT_NEAR(CurveFrequencyAt(range, 1.5), 10000, 1e-11);
}

struct TickCase {
  std::string_view Name;
  CurveRange Range;
  int Count;
  std::vector<double> Ticks;
  double Step;
};

class FrequencyTicksOf : public testing::TestWithParam<TickCase> {};

TEST_P(FrequencyTicksOf, AreRoundValues) {
  EXPECT_EQ(FrequencyTicks(GetParam().Range, GetParam().Count), GetParam().Ticks);
  EXPECT_EQ(FrequencyTickStep(GetParam().Range, GetParam().Count), GetParam().Step);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FrequencyTicksOf,
    testing::Values(
        TickCase{"OneTwoFive", {0.0159, 1.59}, 8, {0.02, 0.05, 0.1, 0.2, 0.5, 1}, 0},
        // 28 ticks of 1, 2 and 5 are too many, and so are the ten decades: every third decade.
        TickCase{"EveryFewDecades", {1e-3, 1e6}, 4, {1e-3, 1, 1e3, 1e6}, 0},
        TickCase{"Decades", {1e-3, 1e3}, 8, {1e-3, 1e-2, 1e-1, 1, 1e1, 1e2, 1e3}, 0},
        // Only 1 kHz and 2 kHz of the decades' ticks: even ticks of (2624 - 965)/6 rounded up to
        // 500 Hz instead.
        TickCase{"Narrow", {965, 2624}, 6, {1000, 1500, 2000, 2500}, 500}),
    [](const testing::TestParamInfo<TickCase>& info) { return std::string(info.param.Name); });

struct FieldCase {
  std::string_view Name;
  double Position;
  double Resolution;
  char Decimal;
  std::string_view Text;
};

class FrequencyFieldTextOf : public testing::TestWithParam<FieldCase> {};

// Over 1 kHz to 10 kHz the middle is 10^3.5 = 3162.2776601683793 Hz. A pixel of 600 allows
// f·10^(±1/1200), ±6.1 Hz: "3.16k" (2.3 Hz off). A millionth allows ±0.0036 Hz: 3162.28 is 0.0023
// off, 3162.3 0.022.
TEST_P(FrequencyFieldTextOf, TakesTheDigitsThePositionNeeds) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(FrequencyFieldText({1000, 10000}, c.Position, c.Resolution, c.Decimal), c.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, FrequencyFieldTextOf,
    testing::Values(FieldCase{"Pixel", 0.5, 1.0 / 600, '.', "3.16k"},
                    FieldCase{"Comma", 0.5, 1.0 / 600, ',', "3,16k"},
                    FieldCase{"Fine", 0.5, 1e-6, '.', "3.16228k"},
                    // "1,00 kHz" loses its zeros.
                    FieldCase{"RoundEnd", 0, 1.0 / 600, '.', "1k"},
                    FieldCase{"BelowAKilohertz", -0.25, 1.0 / 600, '.', "562"}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace rlc
