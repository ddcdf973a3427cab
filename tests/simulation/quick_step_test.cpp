#include "simulation/quick_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "common/bit_cast.h"
#include "common/errors.h"
#include "simulation/constants.h"
#include "simulation/integration.h"
#include "simulation/quick_lines.h"

namespace rlc {
namespace {

using X = Extended;

// What a run needs besides the state, formed as the run forms it.
struct RunSetup {
  CircuitParams params;
  double omega = 0;
  double h = 0;
  double initialSlope = 0;
  QuotientsOfRun quotients;
  explicit RunSetup(CircuitParams p)
      : params(p),
        omega(std::fabs(p.Period) >= 0.001 ? StoreDouble(Divide(2.0 * kPi, X{p.Period})) : 0),
        h(StoreDouble(X{p.TimeSpan} / X{kStepCount})),
        initialSlope(StoreDouble(Divide(p.U0 == 0 ? X{-2} : -X{p.U0}, X{p.L}))),
        quotients(QuotientsByLine{p.U0, p.R, p.L, p.C, omega}) {}
};

// The extended lines of one step: what every settled quick step must equal, bit for bit.
StepLines ExtendedStep(const RunSetup& run, double i, double didt, GeneratorSineCosine atStart,
                       GeneratorSineCosine atEnd) {
  const CircuitParams& p = run.params;
  const PlottedVoltages voltages = VoltagesAt(p.U0, p.R, p.L, i, didt, atStart);
  const HeunResult next = HeunStep(run.quotients, i, didt, run.h, atStart, atEnd);
  return {voltages.U, voltages.Uc, next.I, next.DIDt};
}

std::uint64_t Bits(double value) {
  return BitCast<std::uint64_t>(value);
}

::testing::AssertionResult SameBits(const StepLines& quick, const StepLines& extended) {
  if (Bits(quick.U) == Bits(extended.U) && Bits(quick.Uc) == Bits(extended.Uc) &&
      Bits(quick.I) == Bits(extended.I) && Bits(quick.DIDt) == Bits(extended.DIDt))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::hexfloat << "quick U " << quick.U << " Uc " << quick.Uc << " I " << quick.I
         << " di/dt " << quick.DIDt << "; extended U " << extended.U << " Uc " << extended.Uc
         << " I " << extended.I << " di/dt " << extended.DIDt;
}

struct Outcome {
  int settled = 0;
  int declined = 0;
};

// Tries the quick step from (i, didt) with the generator's given sine and cosine, and checks it
// against the extended lines where it settles.
bool StepSettles(const RunSetup& run, const QuickStepSetup& setup, double i, double didt,
                 GeneratorSineCosine atStart, GeneratorSineCosine atEnd, StepLines& extended) {
  extended = ExtendedStep(run, i, didt, atStart, atEnd);
  StepLines quick;
  if (!QuickStep(setup, i, didt, atStart, atEnd, quick)) return false;
  EXPECT_TRUE(SameBits(quick, extended))
      << "from i " << std::hexfloat << i << " di/dt " << didt << " sine " << atStart.Sine
      << " cosine " << atStart.Cosine << " at the end " << atEnd.Sine << ", " << atEnd.Cosine;
  return true;
}

// Tries the quick time and the quick step from (i, didt, t), checks each against the extended
// lines where it settles, and counts the step settled where both do.
Outcome TryStep(const RunSetup& run, const QuickStepSetup& setup, double i, double didt, double t,
                StepLines& extended) {
  const double tn = NextTime(t, run.h);
  const GeneratorSineCosine atStart = SineCosineAt(run.omega, t);
  const GeneratorSineCosine atEnd = SineCosineAt(run.omega, tn);
  double quickTn = 0;
  GeneratorSineCosine quickPhase;
  const bool timeSettled = QuickTime(setup, t, quickTn, quickPhase);
  if (timeSettled) {
    EXPECT_EQ(Bits(quickTn), Bits(tn)) << "after t " << std::hexfloat << t;
    EXPECT_EQ(Bits(quickPhase.Sine), Bits(atEnd.Sine)) << "after t " << std::hexfloat << t;
    EXPECT_EQ(Bits(quickPhase.Cosine), Bits(atEnd.Cosine)) << "after t " << std::hexfloat << t;
  }
  if (!StepSettles(run, setup, i, didt, atStart, atEnd, extended)) return {0, 1};
  return timeSettled ? Outcome{1, 0} : Outcome{0, 1};
}

struct RunCase {
  const char* name;
  CircuitParams params;
  int minimumSettledPercent;
};

class QuickStepAlongARun : public ::testing::TestWithParam<RunCase> {};

TEST_P(QuickStepAlongARun, EqualsTheExtendedLinesWhereverItSettles) {
  const RunSetup run(GetParam().params);
  QuickStepSetup setup;
  ASSERT_TRUE(PrepareQuickSteps(run.quotients, run.params, run.omega, run.h, setup));
  double i = 0;
  double didt = run.initialSlope;
  double t = 0;
  int settled = 0;
  for (int step = 0; step < kStepCount && !HasFailure(); ++step) {
    StepLines extended;
    settled += TryStep(run, setup, i, didt, t, extended).settled;
    i = extended.I;
    didt = extended.DIDt;
    t = NextTime(t, run.h);
  }
  EXPECT_GE(settled * 100, GetParam().minimumSettledPercent * kStepCount) << settled;
}

constexpr CircuitParams kStart{
    .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 30, .Imax = 10};

CircuitParams Circuit(double u0, double r, double l, double c, double period, int span) {
  return {.U0 = u0, .R = r, .L = l, .C = c, .Period = period, .TimeSpan = span, .Imax = 10};
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QuickStepAlongARun,
    ::testing::Values(
        RunCase{"start_values_span30", kStart, 95},
        RunCase{"start_values_span201", Circuit(2, 1, 1, 1, 5, 201), 95},
        // short binary fractions: many lines end exactly on a tie between two doubles
        RunCase{"binary_fractions", Circuit(4, 0.5, 0.25, 2, 0.75, 20), 90},
        RunCase{"decimal_values", Circuit(230, 3.3, 0.047, 2.2e-3, 0.02, 5), 90},
        RunCase{"no_generator_u0_0", Circuit(0, 1, 1, 1, 5, 30), 90},
        RunCase{"generator_stands_still", Circuit(2, 1, 1, 1, 0, 30), 90},
        RunCase{"negative_period", Circuit(2, 1, 1, 1, -5, 30), 90},
        // Uc = U - R*i - L*di/dt cancels to a few bits: most steps go to the extended lines
        RunCase{"growing_to_1e260", Circuit(2, -20, 1, 1, 5, 30), 5},
        // below 2^-900 every step is left to the extended lines
        RunCase{"currents_near_underflow", Circuit(1e-300, 1, 1, 1, 5, 10), 0}),
    [](const auto& info) { return info.param.name; });

// Random circuits and states, with values of few significant bits as well as full ones: short
// values make exact ties and near ties frequent, where a careless proof would go wrong.
TEST(QuickSteps, EqualTheExtendedLinesForRandomStates) {
  std::mt19937_64 random(20261215);
  const auto value = [&random](int lowExponent, int highExponent) {
    std::uniform_int_distribution<int> exponent(lowExponent, highExponent);
    const bool shortValue = random() % 2 == 0;
    const double mantissa = shortValue ? static_cast<double>(1 + random() % 255) / 128
                                       : std::uniform_real_distribution<double>(1, 2)(random);
    return std::ldexp(random() % 2 == 0 ? mantissa : -mantissa, exponent(random));
  };
  Outcome total;
  for (int n = 0; n < 200'000 && !HasFailure(); ++n) {
    const CircuitParams p{.U0 = value(-3, 8),
                          .R = value(-6, 6),
                          .L = value(-10, 4),
                          .C = value(-10, 4),
                          .Period = std::fabs(value(-9, 6)),
                          .TimeSpan = 1 + static_cast<int>(random() % 201),
                          .Imax = 10};
    const RunSetup run(p);
    QuickStepSetup setup;
    if (!PrepareQuickSteps(run.quotients, p, run.omega, run.h, setup)) continue;
    StepLines extended;
    const double t = std::fabs(value(-8, 7));
    const Outcome one = TryStep(run, setup, value(-20, 10), value(-20, 10), t, extended);
    total.settled += one.settled;
    total.declined += one.declined;
  }
  EXPECT_GT(total.settled, 150'000);
  EXPECT_GT(total.declined, 0);
}

// The state where Uc = (U - R*i) - L*di/dt ends on a tie that only the double arithmetic sees:
// u - R*i = 2 + 2^-53 + 2^-70 + 2^-105 is rounded to 64 bits first, to 2 + 2^-53, so the extended
// Uc is exactly 2^-52 + 2^-53, while the exact 2^-52 + 2^-53 + 2^-70 + 2^-105 has its residual on
// the half gap. That tie is no tie of the extended line, which rounded u - R*i.
TEST(QuickSteps, DeclineATieOfAValueThatSixtyFourBitsDoNotHold) {
  const RunSetup run(Circuit(2, 1, 1, 1, 5, 30));
  QuickStepSetup setup;
  ASSERT_TRUE(PrepareQuickSteps(run.quotients, run.params, run.omega, run.h, setup));
  const double i = -(0x1p-53 + 0x1p-70 + 0x1p-105);
  const double didt = 2 - 0x1p-52;
  const GeneratorSineCosine phase{1, 0.5};
  const StepLines extended = ExtendedStep(run, i, didt, phase, phase);
  ASSERT_EQ(extended.Uc, 0x1.8p-52);
  StepLines quick;
  if (QuickStep(setup, i, didt, phase, phase, quick)) {
    EXPECT_TRUE(SameBits(quick, extended));
  }
}

// States made to sit on the edges of the difference Uc = (U - R*i) - L*di/dt: U - R*i carries bits
// around 2^-54, 2^-71 and 2^-106 of U, so the extended line rounds it to 64 bits first, and the
// result lands on, or just beside, a tie or a power of two. Every state the quick step settles
// must be the extended lines' result.
TEST(QuickSteps, EqualTheExtendedLinesOnStatesMadeAtTheEdges) {
  std::mt19937_64 random(1234);
  const auto pick = [&random](int count) { return static_cast<int>(random() % count); };
  const double sines[] = {1, 0.5, -0.75, 0x1.fffffffffffffp-1};
  Outcome total;
  for (int n = 0; n < 100'000 && !HasFailure(); ++n) {
    const double u0 = std::ldexp(pick(2) == 0 ? 1 : 1.5, pick(9) - 4);
    const RunSetup run(Circuit(u0, 1, 1, 1, 5, 30));
    QuickStepSetup setup;
    ASSERT_TRUE(PrepareQuickSteps(run.quotients, run.params, run.omega, run.h, setup));
    const GeneratorSineCosine phase{sines[pick(4)], 0.5};
    const double u = u0 * phase.Sine;
    const auto tail = [&](int exponent) { return std::ldexp(pick(3) - 1, exponent); };
    const double i = -std::fabs(u) * (std::ldexp(pick(4) - 1, -54) + tail(-71) + tail(-106));
    // Uc cancels to a few bits of 2^-52 U, where only the ties decide, or to a few of U, where
    // most states settle.
    const int cancelled = pick(2) == 0 ? 52 + pick(2) : pick(8);
    const double didt = u - std::ldexp(u, -cancelled) * (1 + pick(3));
    StepLines extended;
    if (StepSettles(run, setup, i, didt, phase, phase, extended))
      ++total.settled;
    else
      ++total.declined;
  }
  EXPECT_GT(total.settled, 10'000);
  EXPECT_GT(total.declined, 1'000);
}

// A constant that is a double makes its products' residuals exact, so an overflowing product must
// not pass as an infinite tie: the extended line faults there.
TEST(QuickSteps, DeclineWhereALineOverflows) {
  const RunSetup run(Circuit(2, 1, 0x1p-1000, 1, 5, 30));
  QuickStepSetup setup;
  ASSERT_TRUE(PrepareQuickSteps(run.quotients, run.params, run.omega, run.h, setup));
  ASSERT_EQ(setup.Stiffness.High, 0x1p1000);
  ASSERT_EQ(setup.Stiffness.Low, 0);
  const GeneratorSineCosine phase = SineCosineAt(run.omega, 1);
  StepLines quick;
  EXPECT_FALSE(QuickStep(setup, 0x1p30, 0.5, phase, phase, quick));
  EXPECT_THROW(ExtendedStep(run, 0x1p30, 0.5, phase, phase), EOverflow);
}

// t + h = 1 + 2^-53 + 2^-70: rounded to 64 bits it is the tie 1 + 2^-53, which goes to even, 1;
// rounded once it is 1 + 2^-52.
TEST(QuickSteps, NeverTakeTheOnceRoundedTimeWhereTheExtendedLineRoundsTwice) {
  const RunSetup run(kStart);
  QuickStepSetup setup;
  ASSERT_TRUE(PrepareQuickSteps(run.quotients, run.params, run.omega, run.h, setup));
  setup.H = 0x1p-53 + 0x1p-70;
  ASSERT_EQ(NextTime(1, setup.H), 1);
  double next = 0;
  GeneratorSineCosine phase;
  if (QuickTime(setup, 1, next, phase)) {
    EXPECT_EQ(next, 1);
  }
}

// U = U0 * sin: where rounding to 64 bits and then to 53 differs from rounding once, a step in
// plain double arithmetic would be wrong, so the quick step must decline or agree.
TEST(QuickSteps, NeverTakeTheOnceRoundedProductWhereTheExtendedLineRoundsTwice) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> amplitude(1, 1000);
  std::uniform_real_distribution<double> sine(-1, 1);
  const RunSetup run(kStart);
  int hazards = 0;
  for (int n = 0; n < 10'000'000 && hazards < 25; ++n) {
    RunSetup varied = run;
    varied.params.U0 = amplitude(random);
    QuickStepSetup setup;
    ASSERT_TRUE(PrepareQuickSteps(varied.quotients, varied.params, varied.omega, varied.h, setup));
    const GeneratorSineCosine phase{sine(random), 0.5};
    const double extendedU = VoltagesAt(varied.params.U0, 1, 1, 0.5, 0.5, phase).U;
    if (varied.params.U0 * phase.Sine == extendedU) continue;
    ++hazards;
    StepLines quick;
    if (QuickStep(setup, 0.5, 0.5, phase, phase, quick)) {
      EXPECT_EQ(quick.U, extendedU);
    }
  }
  EXPECT_EQ(hazards, 25);
}

// The decision of a line on its own, with g + r its exact value within the bound. Next to a power
// of two the gap below is half the gap above, so there only |r| + bound below 2^-53 * g/2 proves g;
// 2 - 2^-53 - tiny is nearer 2 - 2^-52. A tie counts only where it is declared exact, and then
// rounds to even, which 2 is and 2 - 2^-52 is not.
struct ProofCase {
  const char* name;
  double g, r, bound;
  bool tieExact;
  bool proven;
};

class QuickLineProof : public ::testing::TestWithParam<ProofCase> {};

TEST_P(QuickLineProof, ProvesOnlyWhatRoundsToTheGuess) {
  const ProofCase& c = GetParam();
  EXPECT_EQ(quick_proof::Proves(c.g, c.r, c.bound, c.tieExact), c.proven);
}

constexpr double kTiny = 0x1p-20;

INSTANTIATE_TEST_SUITE_P(
    Edges, QuickLineProof,
    ::testing::Values(
        // at 2, below: the half gap is 2^-53
        ProofCase{"below_2_inside", 2, -0x1p-53 * (1 - kTiny), 0, false, true},
        ProofCase{"below_2_on_the_half_gap", 2, -0x1p-53, 0, false, false},
        ProofCase{"below_2_on_the_half_gap_tie_exact", 2, -0x1p-53, 0, true, true},
        ProofCase{"below_2_beside_the_half_gap", 2, -0x1p-53 * (1 + kTiny), 0, false, false},
        ProofCase{"below_2_beside_the_half_gap_tie_exact", 2, -0x1p-53 * (1 + kTiny), 0, true,
                  false},
        ProofCase{"below_2_three_quarters_of_the_gap", 2, -0x1.8p-53, 0, false, false},
        ProofCase{"below_2_bound_reaches_the_half_gap", 2, -0x1p-54, 0x1p-54, false, false},
        ProofCase{"below_2_bound_short_of_the_half_gap", 2, -0x1p-54, 0x1p-54 * (1 - kTiny), false,
                  true},
        // at 2, above: the smaller half gap below still decides
        ProofCase{"above_2_inside", 2, 0x1p-53 * (1 - kTiny), 0, false, true},
        ProofCase{"above_2_beyond_the_smaller_half_gap", 2, 0x1p-53 * (1 + kTiny), 0, false, false},
        // at 2^-3, a smaller power of two, below
        ProofCase{"below_eighth_inside", 0x1p-3, -0x1p-57 * (1 - kTiny), 0, false, true},
        ProofCase{"below_eighth_beside", 0x1p-3, -0x1p-57 * (1 + kTiny), 0, false, false},
        ProofCase{"below_minus_eighth_beside", -0x1p-3, 0x1p-57 * (1 + kTiny), 0, false, false},
        // 2 - 2^-52 is no power of two: its half gaps are both 2^-53
        ProofCase{"odd_below_2_up_inside", 2 - 0x1p-52, 0x1p-53 * (1 - kTiny), 0, false, true},
        ProofCase{"odd_below_2_on_the_half_gap", 2 - 0x1p-52, 0x1p-53, 0, false, false},
        ProofCase{"odd_below_2_down_beside", 2 - 0x1p-52, -0x1p-53 * (1 + kTiny), 0, false, false},
        // the range where error terms are exact doubles
        ProofCase{"smallest", 0x1p-900, 0, 0, false, true},
        ProofCase{"below_smallest", 0x1.fffffffffffffp-901, 0, 0, false, false},
        ProofCase{"largest", 0x1p1000, 0, 0, false, true},
        ProofCase{"above_largest", 0x1.0000000000001p1000, 0, 0, false, false},
        ProofCase{"infinite_guess", HUGE_VAL, 0, 0, true, false},
        ProofCase{"nan_residual", 1, NAN, 0, true, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rlc
