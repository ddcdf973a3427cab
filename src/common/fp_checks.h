#pragma once

// Floating-point faults are found by testing results rather than by processor traps: traps and
// SIGFPE do not mix safely with Qt or with C++ exceptions. Each line of arithmetic is worked out in
// long double (64-bit significand) and then passes through one of these checks.

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/errors.h"

namespace rlc {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the lines of arithmetic need the x87 80-bit long double of x86-64");

[[noreturn]] inline void RaiseNonFinite(long double value) {
  if (std::isnan(value)) throw EInvalidOp();
  throw EOverflow();
}

// Rounds a line's extended result to a 64-bit real; a result beyond the double range overflows.
inline double StoreDouble(long double value) {
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored)) [[unlikely]]
    RaiseNonFinite(value);
  return stored;
}

inline long double Divide(long double dividend, long double divisor) {
  if (divisor == 0) [[unlikely]] {
    if (dividend == 0 || std::isnan(dividend)) throw EInvalidOp();
    throw EZeroDivide();
  }
  return dividend / divisor;
}

// Rounds to the nearest integer, ties to even (rint: the rounding mode is never changed); a value
// that does not fit a signed 64-bit integer is an invalid operation, as the processor's integer
// store treats it.
inline std::int64_t RoundToInt64(double value) {
  const double rounded = std::rint(value);
  if (!(rounded >= -0x1p63 && rounded < 0x1p63)) [[unlikely]]
    throw EInvalidOp();
  return static_cast<std::int64_t>(rounded);
}

}  // namespace rlc
