#pragma once

#include <string_view>

#include "extended/extended.h"

namespace rlc {

// A number as read from text: the integer of all its digits, scaled by a power of ten.
struct DecimalNumber {
  bool Negative = false;
  std::string_view WholeDigits;
  std::string_view FractionDigits;
  int Exponent = 0;
};

// The value (WholeDigits FractionDigits) x 10^(Exponent - FractionDigits.size()), negated when
// Negative, correctly rounded to the nearest extended real. Beyond the extended range it is an
// infinity; below it, a subnormal or a zero of the number's sign. Any number of digits is fine.
Extended ToExtended(const DecimalNumber& number);

}  // namespace rlc
