#pragma once

#include <string>

namespace rlc {

// Formats a value with the pattern "0.00": at least one integer digit, the decimal separator and
// two decimals, rounded half away from zero from the value's 18 significant digits; no sign when it
// rounds to zero. From 10^18 on, the general form of up to 15 significant digits ("1.5E20").
std::string FormatFloat00(long double value, char decimalSeparator);

}  // namespace rlc
