#pragma once

// A value held as the sum of two doubles, and the error-free sums that form one. Each function is
// always inlined, so it takes the flags of the code that calls it, which must include no
// contraction.

namespace rlc {

struct DoubleDouble {
  double High = 0;
  double Low = 0;
};

// error = a + b - sum exactly, for sum = a + b rounded, whatever the magnitudes of a and b.
[[gnu::always_inline]] inline void TwoSumError(double a, double b, double sum, double& error) {
  const double bPart = sum - a;
  error = (a - (sum - bPart)) + (b - bPart);
}

// a + b exactly, as the rounded sum and its error.
[[gnu::always_inline]] inline DoubleDouble TwoSum(double a, double b) {
  DoubleDouble exact{a + b, 0};
  TwoSumError(a, b, exact.High, exact.Low);
  return exact;
}

// a + b exactly where |a| >= |b| or a = 0, in three operations instead of six.
[[gnu::always_inline]] inline DoubleDouble QuickTwoSum(double a, double b) {
  const double sum = a + b;
  return {sum, b - (sum - a)};
}

}  // namespace rlc
