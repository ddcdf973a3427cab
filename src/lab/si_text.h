#pragma once

// The lab's number texts: a decimal number with an optional SI prefix ("4.7µ", "1,6k", "2.2e-6"),
// read exactly, and values written back with four significant digits and a prefix.

#include <optional>
#include <string>
#include <string_view>

#include "numbers/decimal_number.h"

namespace rlc {

enum class SiReadStatus { kOk, kNotANumber, kTooLarge };

struct SiReading {
  SiReadStatus Status = SiReadStatus::kNotANumber;
  double Value = 0;
};

// Spaces, an optional sign, digits with at most one decimal symbol, an optional exponent (e or E),
// spaces, an optional prefix (p, n, µ or u, m, k, M), spaces. The value is the double nearest the
// exact decimal value; beyond the double range it is kTooLarge.
SiReading ReadSiText(std::string_view text, char decimalSymbol);

// The double nearest a decimal number, ties to even, beyond the double range an infinity.
double NearestDouble(const DecimalNumber& number);

// value with `digits` significant digits, an SI prefix from atto to exa and the unit: "1,592 kHz",
// "-10,06 Ω", beyond them "1,000e21 A"; "0 Ω" for zero, "∞" (with its sign) for an infinity. A
// unit of "°" or none takes no prefix and no space: "6,046°", "1,000e-15" outside 10^-4 .. 10^6;
// a reciprocal one ("s⁻¹") no prefix: "500,0 s⁻¹".
std::string FormatSi(double value, std::string_view unit, char decimalSymbol, int digits = 4);

// A tick label: value with the prefix and the decimals that a tick step of step needs
// ("2 ms", "-1,5 mA"); the step is a 1, 2 or 5 times a power of ten.
std::string TickText(double value, double step, std::string_view unit, char decimalSymbol);

// Field text <-> the language-neutral text an address carries ("." and "u").
std::string ShareFromField(std::string_view field, char decimalSymbol);
std::string FieldFromShare(std::string_view share, char decimalSymbol);

}  // namespace rlc
