#pragma once

#include <string_view>

#include "extended/extended.h"

namespace rlc {

// Reads the whole text of a number field: spaces, an optional sign, digits with at most one
// decimal separator (a lone separator reads as zero), an optional exponent, spaces. Anything else,
// or a value beyond the extended range, throws EConvertError naming the text as typed (shortened in
// the middle past 100 characters).
Extended StrToFloat(std::string_view text, char decimalSeparator);

// Stores a converted field value as a 64-bit real, rounding to nearest. A magnitude beyond the
// 64-bit range throws EOverflow; one below its smallest subnormal becomes a zero of the same sign.
double StoreFieldValue(Extended value);

}  // namespace rlc
