#include "sweep/resonance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "sweep/sweep_run.h"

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

struct SweepEnds {
  const char* name;
  double from;
  double to;
};

void PrintTo(const SweepEnds& sweep, std::ostream* out) {
  *out << sweep.name;
}

class SweepPointEnds : public ::testing::TestWithParam<SweepEnds> {};

// Whatever rounding the points between take, the first point is --from and the last --to, bit for
// bit, each with its own period; rlc-sweep takes at least two points, and one alone is --from.
TEST_P(SweepPointEnds, AreFromAndToExactly) {
  const SweepEnds& sweep = GetParam();
  const CircuitParams circuit = Circuit(2, 1, 1, 1);
  for (const bool logarithmic : {false, true})
    for (int count = 1; count <= 4; ++count) {
      SCOPED_TRACE(::testing::Message() << count << (logarithmic ? " log" : " linear"));
      const std::vector<SweepPoint> points =
          SweepPoints(circuit, sweep.from, sweep.to, count, logarithmic);
      ASSERT_EQ(points.size(), static_cast<std::size_t>(count));
      EXPECT_EQ(points.front().frequency, sweep.from);
      if (count > 1) {
        EXPECT_EQ(points.back().frequency, sweep.to);
      }
      for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(points[k].period, 1 / points[k].frequency) << k;
        EXPECT_GE(points[k].frequency, sweep.from) << k;
        EXPECT_LE(points[k].frequency, sweep.to) << k;
        if (k > 0) {
          EXPECT_GE(points[k].frequency, points[k - 1].frequency) << k;
        }
      }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SweepPointEnds,
    ::testing::Values(SweepEnds{"Ordinary", 0.05, 0.5}, SweepEnds{"Tenths", 0.1, 0.7},
                      SweepEnds{"OneDoubleApart", 1, std::nextafter(1.0, 2.0)},
                      SweepEnds{"Extreme", 1.039010383405584e-139, 3.3102560610161246e+272},
                      // Periods from 1e308 down to 1/DBL_MAX, a subnormal.
                      SweepEnds{"WholeRange", 1e-308, std::numeric_limits<double>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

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
