#include "simulation/heun_kernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "common/bit_cast.h"
#include "common/errors.h"
#include "simulation/circuit_params.h"
#include "simulation/sine_cosine.h"

namespace rlc {
namespace {

constexpr CircuitParams kStart{
    .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 10, .Imax = 10};
const double kOmega = 2 * std::numbers::pi / 5;
constexpr double kH = 10.0 / 12000;

QuotientsByLine ByLine(const CircuitParams& p, double omega) {
  return {p.U0, p.R, p.L, p.C, omega};
}

double Derivative(const CircuitParams& p, double t, double i, double didt, double omega) {
  return SlopeOfSlope(ByLine(p, omega), SineCosineAt(omega, t).Cosine, i, didt);
}

// The step as a run takes it line by line from time t.
HeunResult StepFrom(const CircuitParams& p, double omega, double i, double didt, double t,
                    double h) {
  return HeunStep(QuotientsOfRun(ByLine(p, omega)), i, didt, h, SineCosineAt(omega, t),
                  SineCosineAt(omega, NextTime(t, h)));
}

// Each value must agree with the shown digits: within half a unit of the last one.
void ExpectDigits(double actual, double shown, double lastDigit) {
  EXPECT_NEAR(actual, shown, lastDigit / 2) << "shown as " << shown;
}

TEST(HeunStep, FirstStepFromTheStartValues) {
  const double a1 = Derivative(kStart, 0, 0, -2, kOmega);
  ExpectDigits(a1, -0.5132741229, 1e-10);
  EXPECT_DOUBLE_EQ(a1, -2 * kOmega + 2);
  const double vp = -2 + kH * a1;
  ExpectDigits(vp, -2.000427728, 1e-9);
  const double ip = kH * (-2 + vp) / 2;
  ExpectDigits(ip, -0.001666844887, 1e-12);
  ExpectDigits(Derivative(kStart, kH, ip, vp, kOmega), -0.5111781715, 1e-10);

  const HeunResult next = StepFrom(kStart, kOmega, 0, -2, 0, kH);
  ExpectDigits(next.DIDt, -2.000426855, 1e-9);
  ExpectDigits(next.I, -0.001666844523, 1e-12);
}

TEST(SlopeOfSlope, AtRestIsTheDriveAlone) {
  EXPECT_DOUBLE_EQ(Derivative(kStart, 0, 0, 0, kOmega), -kStart.U0 * kOmega / kStart.L);
}

struct FreeCase {
  const char* name;
  double omega;
  double t;
};

class FreeOscillation : public ::testing::TestWithParam<FreeCase> {};

// Without drive (omega 0, or a cosine argument beyond 2^63) only -i/(LC) - (R/L) di/dt remains.
TEST_P(FreeOscillation, LeavesOnlyTheCircuitTerms) {
  const CircuitParams p{
      .U0 = 3, .R = 0.5, .L = 2, .C = 0.25, .Period = 1, .TimeSpan = 1, .Imax = 1};
  const double i = 0.75;
  const double didt = -1.5;
  EXPECT_DOUBLE_EQ(Derivative(p, GetParam().t, i, didt, GetParam().omega),
                   -i / (p.L * p.C) - (p.R / p.L) * didt);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeOscillation,
                         ::testing::Values(FreeCase{"omega0_t0", 0, 0},
                                           FreeCase{"omega0_t7", 0, 7.25},
                                           FreeCase{"cosine_beyond_2_63", 1, 0x1p63}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PhaseCase {
  const char* name;
  double omega;
  double t;
  double sine;
  double cosine;
};

class PhaseCutOff : public ::testing::TestWithParam<PhaseCase> {};

// The cut-off tests omega*t + pi as the extended value, before it is stored as a double: the
// largest extended phase below 2^63 rounds to the double 2^63 and keeps its sine and cosine.
// Values from MPFR.
TEST_P(PhaseCutOff, IsZeroFromAnExtendedPhaseOf2To63On) {
  const PhaseCase& c = GetParam();
  const GeneratorSineCosine phase = SineCosineAt(c.omega, c.t);
  EXPECT_EQ(BitCast<std::uint64_t>(phase.Sine), BitCast<std::uint64_t>(c.sine))
      << std::hexfloat << phase.Sine;
  EXPECT_EQ(BitCast<std::uint64_t>(phase.Cosine), BitCast<std::uint64_t>(c.cosine))
      << std::hexfloat << phase.Cosine;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PhaseCutOff,
    ::testing::Values(PhaseCase{"start_pi", 2, 0, 0x1.1a62633145c07p-53, -1},
                      PhaseCase{"omega0_pi", 0, 7.25, 0x1.1a62633145c07p-53, -1},
                      PhaseCase{"just_below_2_63", 1, 0x1.fffffffffffffp62, 0x1.fa7299b17573dp-1,
                                -0x1.2ccaf641d4262p-3},
                      // the extended phase 2^63 - 1/2
                      PhaseCase{"largest_extended_below_2_63", 0x1.7106d1768906fp+49,
                                0x1.632edb6db6db7p+13, 0x1.fff6dfd42dc54p-1, 0x1.82aa375b3c33ep-7},
                      PhaseCase{"extended_exactly_2_63", 0x1.3ff4c0653c70ep+49, 0x1.99a8p+13, 0, 0},
                      PhaseCase{"t_2_63", 1, 0x1p63, 0, 0},
                      // -2^63 + pi lies inside and is stored as -2^63
                      PhaseCase{"minus_2_63_plus_pi", -1, 0x1p63, -0x1.fff6dfd42dc54p-1,
                                0x1.82aa375b3c33ep-7},
                      PhaseCase{"beyond_minus_2_63", -1, 0x1.0000000000001p63, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The phase is formed in extended precision and stored as a double; its sine and cosine are the
// correctly rounded ones (checked against MPFR in sine_cosine_test.cpp), which the C library's may
// miss by an ulp.
TEST(GeneratorSineCosine, IsTheCorrectlyRoundedSineAndCosineOfThePhase) {
  for (double t = 0; t < 400; t += 0.37) {
    const double phase = (Extended{kOmega} * t + kPi).ToDouble();
    const SineCosine expected = CorrectlyRoundedSinCos(phase);
    EXPECT_EQ(SineCosineAt(kOmega, t).Sine, expected.Sine) << t;
    EXPECT_EQ(SineCosineAt(kOmega, t).Cosine, expected.Cosine) << t;
    EXPECT_LE(std::fabs(expected.Sine - std::sin(phase)), 0x1p-52) << t;
  }
}

TEST(HeunStep, ZeroWidthLeavesTheStateAlone) {
  const HeunResult same = StepFrom(kStart, kOmega, 0.25, -1.5, 3.5, 0);
  EXPECT_EQ(same.I, 0.25);
  EXPECT_EQ(same.DIDt, -1.5);
}

TEST(HeunStep, UndrivenStateAtRestStaysExactlyZero) {
  for (const CircuitParams p : {CircuitParams{.U0 = 0, .R = 1, .L = 1, .C = 1},
                                CircuitParams{.U0 = 2, .R = 1, .L = 1, .C = 1}}) {
    const double omega = p.U0 == 0 ? kOmega : 0;
    HeunResult s{0, 0};
    double t = 0;
    for (int n = 0; n < 100; ++n) {
      s = StepFrom(p, omega, s.I, s.DIDt, t, kH);
      t = NextTime(t, kH);
    }
    EXPECT_EQ(s.I, 0);
    EXPECT_EQ(s.DIDt, 0);
  }
}

// Where each quotient is formed by its line, the first line that divides by zero faults, with the
// kind the processor would raise: the drive's quotient comes first.
TEST(SlopeOfSlope, FaultsLikeTheProcessor) {
  const CircuitParams zeroL{.U0 = 2, .R = 1, .L = 0, .C = 1};
  EXPECT_THROW(Derivative(zeroL, 0, 0, 0, kOmega), EZeroDivide);
  const CircuitParams undriven{.U0 = 0, .R = 1, .L = 0, .C = 1};
  EXPECT_THROW(Derivative(undriven, 0, 0, 0, kOmega), EInvalidOp);
  const CircuitParams tiny{.U0 = 2, .R = 1, .L = 1e-300, .C = 1e-300};
  EXPECT_THROW(Derivative(tiny, 0, 1e10, 0, 0), EOverflow);
}

TEST(HeunStep, ZeroCapacitanceFaultsInTheFirstLineThatDivides) {
  const CircuitParams p{.U0 = 2, .R = 1, .L = 1, .C = 0};
  EXPECT_THROW(
      HeunStep(ByLine(p, kOmega), 0, -2, kH, SineCosineAt(kOmega, 0), SineCosineAt(kOmega, kH)),
      EZeroDivide);
}

TEST(HeunStep, OverflowStopsTheStep) {
  const CircuitParams p{.U0 = 0, .R = 1e300, .L = 1e-10, .C = 1};
  EXPECT_THROW(StepFrom(p, 0, 0, 1e300, 0, 1), EOverflow);
}

}  // namespace
}  // namespace rlc
