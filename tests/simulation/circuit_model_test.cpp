/*
 * Checks the equation of the series circuit, i'' = U0*omega*cos(omega*t + pi)/L - i/(L*C) -
 * (R/L)*i', and the Heun step that integrates it. PhaseAt supplies the sine and cosine of the
 * generator, CurrentSecondDerivative combines the three terms, and HeunStep evaluates that
 * derivative at both ends of a step to advance current, slope and time. Expected values come from
 * worked digits, from closed forms in cases where terms drop out, and from the kind of fault
 * raised when a quotient cannot be stored.
 */
#include "simulation/circuit_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/errors.h"
#include "simulation/sine_cosine.h"

namespace rlc {
namespace {

constexpr CircuitParams kStart{
    .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 10, .Imax = 10};
const double kOmega = 2 * std::numbers::pi / 5;
constexpr double kH = 10.0 / 12000;

// Omega is passed apart from the parameters, so a test can switch the drive off with 0 whatever
// Period says.
double Derivative(CircuitParams p, double t, double i, double didt, double omega) {
  return CurrentSecondDerivative(p.R, p.L, p.C, p.U0, t, i, didt, omega);
}

// Each value must agree with the shown digits: within half a unit of the last one.
void ExpectDigits(double actual, double shown, double lastDigit) {
  EXPECT_NEAR(actual, shown, lastDigit / 2) << "shown as " << shown;
}

// Follows one step by hand. The predictor moves the slope by h*a1 and the current by the mean of
// the old and predicted slopes; the derivative there is a2 = -0.5111781715. The corrected slope is
// -2 + h*(a1 + a2)/2 = -2.000426855. The current then uses the mean of the old and the corrected
// slope, which is why next.I differs from ip in the seventh significant digit.
TEST(HeunStep, FirstStepFromTheStartValues) {
  const double a1 = Derivative(kStart, 0, 0, -2, kOmega);
  ExpectDigits(a1, -0.5132741229, 1e-10);
  EXPECT_DOUBLE_EQ(a1, -2 * kOmega + 2);
  const double vp = -2 + kH * a1;
  ExpectDigits(vp, -2.000427728, 1e-9);
  const double ip = kH * (-2 + vp) / 2;
  ExpectDigits(ip, -0.001666844887, 1e-12);
  ExpectDigits(Derivative(kStart, kH, ip, vp, kOmega), -0.5111781715, 1e-10);

  const HeunResult next = HeunStep(kStart, kOmega, 0, -2, 0, kH);
  ExpectDigits(next.DIDt, -2.000426855, 1e-9);
  ExpectDigits(next.I, -0.001666844523, 1e-12);
  ExpectDigits(next.T, 0.0008333333333, 1e-13);
  EXPECT_EQ(next.T, kH);
}

// At t = 0 the cosine of pi is -1, which gives the drive its minus sign.
TEST(CurrentSecondDerivative, AtRestIsTheDriveAlone) {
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
  // With these values the terms are -0.75/0.5 = -1.5 and +0.375, together -1.125. U0 = 3 would
  // show at once if any drive were left.
  EXPECT_DOUBLE_EQ(Derivative(p, GetParam().t, i, didt, GetParam().omega),
                   -i / (p.L * p.C) - (p.R / p.L) * didt);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeOscillation,
                         ::testing::Values(FreeCase{"omega0_t0", 0, 0},
                                           FreeCase{"omega0_t7", 0, 7.25},
                                           FreeCase{"cosine_beyond_2_63", 1, 0x1p63}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeneratorPhase, IsZeroFromTwoToTheSixtyThree) {
  const GeneratorPhase far = PhaseAt(1, 0x1p63);
  EXPECT_EQ(far.Sine, 0);
  EXPECT_EQ(far.Cosine, 0);
  EXPECT_NE(PhaseAt(1, 0x1p62).Cosine, 0);
  const GeneratorPhase start = PhaseAt(2, 0);
  EXPECT_EQ(start.Cosine, -1);
  // The cosine rounds to exactly -1, but a double cannot hold pi exactly, so the sine is a tiny
  // nonzero number.
  EXPECT_NEAR(start.Sine, 0, 1e-15);
}

// The phase is formed in extended precision and stored as a double; its sine and cosine are the
// correctly rounded ones (checked against reference values in sine_cosine_test.cpp), which the C
// library's may miss by an ulp.
TEST(GeneratorPhase, IsTheCorrectlyRoundedSineAndCosineOfThePhase) {
  for (double t = 0; t < 400; t += 0.37) {
    // Product and sum are formed in long double and rounded to double once; rounding the product
    // first could give a neighbouring phase and so another sine.
    const double phase = static_cast<double>(static_cast<long double>(kOmega) * t + kPi);
    const SineCosine expected = CorrectlyRoundedSinCos(phase);
    EXPECT_EQ(PhaseAt(kOmega, t).Sine, expected.Sine) << t;
    EXPECT_EQ(PhaseAt(kOmega, t).Cosine, expected.Cosine) << t;
    EXPECT_LE(std::fabs(expected.Sine - std::sin(phase)), 0x1p-52) << t;
  }
}

TEST(HeunStep, ZeroWidthLeavesTheStateAlone) {
  const HeunResult same = HeunStep(kStart, kOmega, 0.25, -1.5, 3.5, 0);
  EXPECT_EQ(same.I, 0.25);
  EXPECT_EQ(same.DIDt, -1.5);
  EXPECT_EQ(same.T, 3.5);
}

TEST(HeunStep, UndrivenStateAtRestStaysExactlyZero) {
  for (const CircuitParams p : {CircuitParams{.U0 = 0, .R = 1, .L = 1, .C = 1},
                                CircuitParams{.U0 = 2, .R = 1, .L = 1, .C = 1}}) {
    // Removes the drive in two ways: by U0 = 0 with omega running, and by omega = 0 with U0 = 2.
    // Any rounding residue would be carried on through the 100 steps.
    const double omega = p.U0 == 0 ? kOmega : 0;
    HeunResult s{0, 0, 0};
    for (int n = 0; n < 100; ++n) s = HeunStep(p, omega, s.I, s.DIDt, s.T, kH);
    EXPECT_EQ(s.I, 0);
    EXPECT_EQ(s.DIDt, 0);
  }
}

// The drive's quotient is formed first and decides the kind of fault: 2*omega/0 is a division by
// zero, 0/0 is invalid. In the last case i/(L*C) is 1e10/1e-600 = 1e610, too large for a double.
// L*C multiplied out in double would be 0 and raise a division by zero instead.
TEST(CurrentSecondDerivative, FaultsLikeTheProcessor) {
  const CircuitParams zeroL{.U0 = 2, .R = 1, .L = 0, .C = 1};
  EXPECT_THROW(Derivative(zeroL, 0, 0, 0, kOmega), EZeroDivide);
  const CircuitParams undriven{.U0 = 0, .R = 1, .L = 0, .C = 1};
  EXPECT_THROW(Derivative(undriven, 0, 0, 0, kOmega), EInvalidOp);
  const CircuitParams tiny{.U0 = 2, .R = 1, .L = 1e-300, .C = 1e-300};
  EXPECT_THROW(Derivative(tiny, 0, 1e10, 0, 0), EOverflow);
}

// R/L alone is 1e310, already past the largest double of about 1.8e308.
TEST(HeunStep, OverflowStopsTheStep) {
  const CircuitParams p{.U0 = 0, .R = 1e300, .L = 1e-10, .C = 1};
  EXPECT_THROW(HeunStep(p, 0, 0, 1e300, 0, 1), EOverflow);
}

}  // namespace
}  // namespace rlc
