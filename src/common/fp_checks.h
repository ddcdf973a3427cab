#pragma once

// Floating-point faults are found by testing results rather than by processor traps: traps and
// SIGFPE do not mix safely with Qt or with C++ exceptions. Each line of arithmetic is worked out in
// the extended type (64-bit significand) and then passes through one of these checks.

#include <cmath>
#include <cstdint>

#include "common/errors.h"
#include "extended/extended.h"

namespace rlc {

[[noreturn]] inline void RaiseNonFinite(Extended value) {
  if (IsNaN(value)) throw EInvalidOp();
  throw EOverflow();
}

// Rounds a line's extended result to a 64-bit real; a result beyond the double range overflows.
inline double StoreDouble(Extended value) {
  const double stored = value.ToDouble();
  if (!std::isfinite(stored)) [[unlikely]]
    RaiseNonFinite(value);
  return stored;
}

inline Extended Divide(Extended dividend, Extended divisor) {
  if (divisor == Extended{}) [[unlikely]] {
    if (dividend == Extended{} || IsNaN(dividend)) throw EInvalidOp();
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
