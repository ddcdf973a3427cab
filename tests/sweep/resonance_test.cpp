#include "sweep/resonance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace rlc {
namespace {

CircuitParams Circuit(double U0, double R, double L, double C) {
  return {.U0 = U0, .R = R, .L = L, .C = C, .Period = 0, .TimeSpan = 201, .Imax = 10};
}

// At resonance the coil and the capacitor cancel and only R is left.
TEST(SteadyAmplitude, IsU0OverRAtResonance) {
  for (const CircuitParams& circuit :
       {Circuit(2, 1, 1, 1), Circuit(10, 5, 0.01, 1e-4), Circuit(-3, 0.5, 2e-3, 5e-9)}) {
    const double f0 = 1 / (2 * std::numbers::pi * std::sqrt(circuit.L * circuit.C));
    EXPECT_DOUBLE_EQ(ResonanceFrequency(circuit), f0);
    EXPECT_DOUBLE_EQ(SteadyAmplitude(circuit, f0), std::fabs(circuit.U0) / circuit.R);
  }
}

// At omega = 2 the coil gives 2 ohm and the capacitor 0.5: |Z| = sqrt(1 + 1.5^2).
TEST(SteadyAmplitude, FollowsTheImpedanceOffResonance) {
  EXPECT_DOUBLE_EQ(SteadyAmplitude(Circuit(2, 1, 1, 1), 1 / std::numbers::pi), 2 / std::sqrt(3.25));
  EXPECT_DOUBLE_EQ(SteadyAmplitude(Circuit(2, 1, 1, 1), 1 / (4 * std::numbers::pi)),
                   2 / std::sqrt(3.25));
}

TEST(ResonanceFrequency, IsZeroWithoutOne) {
  EXPECT_EQ(ResonanceFrequency(Circuit(2, 1, -1, 1)), 0);
}

TEST(SweepFrequency, SpacesEvenlyWithExactEnds) {
  for (int k = 0; k < 5; ++k) EXPECT_EQ(SweepFrequency(1, 3, 5, k, false), 1 + 0.5 * k);
  EXPECT_EQ(SweepFrequency(1, 1000, 4, 0, true), 1);
  EXPECT_DOUBLE_EQ(SweepFrequency(1, 1000, 4, 1, true), 10);
  EXPECT_DOUBLE_EQ(SweepFrequency(1, 1000, 4, 2, true), 100);
  EXPECT_EQ(SweepFrequency(1, 1000, 4, 3, true), 1000);
  EXPECT_EQ(SweepFrequency(0.05, 0.5, 400, 0, true), 0.05);
  EXPECT_EQ(SweepFrequency(0.05, 0.5, 400, 399, true), 0.5);
  EXPECT_EQ(SweepFrequency(0.1, 0.7, 7, 6, false), 0.7);
}

// The log scale's own logarithm and exponential across the double range, subnormals included.
TEST(SweepFrequency, SpacesEvenlyOnALogScaleAcrossTheDoubleRange) {
  const double decades[] = {1e-300, 1e-200, 1e-100, 1, 1e100, 1e200, 1e300};
  for (int k = 0; k < 7; ++k)
    EXPECT_DOUBLE_EQ(SweepFrequency(1e-300, 1e300, 7, k, true), decades[k]);
  EXPECT_DOUBLE_EQ(SweepFrequency(0x1p-1060, 0x1p1020, 5, 1, true), 0x1p-540);
  EXPECT_DOUBLE_EQ(SweepFrequency(0.05, 0.5, 3, 1, true), std::sqrt(0.025));
  EXPECT_DOUBLE_EQ(SweepFrequency(2, 2 * std::numbers::e, 2001, 1000, true),
                   2 * std::sqrt(std::numbers::e));
}

// Points closer than the doubles between them repeat, but never go back.
TEST(SweepFrequency, NeverDecreases) {
  for (const bool logarithmic : {false, true}) {
    double previous = 0;
    for (int k = 0; k < 1000; ++k) {
      const double f = SweepFrequency(1, 1 + 1e-13, 1000, k, logarithmic);
      EXPECT_GE(f, previous) << k;
      previous = f;
    }
  }
}

}  // namespace
}  // namespace rlc
