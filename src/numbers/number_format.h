#pragma once

#include <string>

#include "extended/extended.h"

namespace rlc {

// Formats a value with the pattern "0.00": at least one integer digit, the decimal separator and
// two decimals, rounded half away from zero from the value's 18 significant digits; no sign when it
// rounds to zero. From 10^18 on, the general form of up to 15 significant digits ("1.5E20").
std::string FormatFloat00(Extended value, char decimalSeparator);

// A double, such as the peak current, is exactly the extended value it converts to.
inline std::string FormatFloat00(double value, char decimalSeparator) {
  return FormatFloat00(Extended{value}, decimalSeparator);
}

}  // namespace rlc
