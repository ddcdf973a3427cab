#include "numbers/number_format.h"

#include <string>

#include "numbers/decimal_text.h"

namespace rlc {

namespace {

constexpr int kSignificantDigits = 18;
constexpr int kGeneralFormDigits = 15;
constexpr int kGeneralFormFromPower = 18;

// Keeps the first `count` digits (padding with zeros), rounded half away from zero on the next one;
// returns true when the carry added a digit in front.
bool RoundHalfAway(std::string& digits, std::size_t count) {
  const char next = count < digits.size() ? digits[count] : '0';
  digits.resize(count, '0');
  return next >= '5' && IncrementDigits(digits);
}

std::string GeneralForm(RoundedDecimal number, char decimalSeparator) {
  if (RoundHalfAway(number.Digits, kGeneralFormDigits)) ++number.Power;
  number.Digits.erase(number.Digits.find_last_not_of('0') + 1);
  std::string text(1, number.Digits[0]);
  if (number.Digits.size() > 1) {
    text += decimalSeparator;
    text.append(number.Digits, 1);
  }
  text += 'E';
  text += std::to_string(number.Power);
  return text;
}

// The magnitude in hundredths, rounded half away from zero, as "integer digits, separator, two
// decimals"; empty when it rounds to zero.
std::string FixedForm(RoundedDecimal number, char decimalSeparator) {
  // Digits from the first significant one down to the second decimal place.
  const int hundredthsDigits = number.Power + 3;
  if (hundredthsDigits < 0) return {};
  RoundHalfAway(number.Digits, static_cast<std::size_t>(hundredthsDigits));
  std::string& digits = number.Digits;
  if (digits.find_first_not_of('0') == std::string::npos) return {};
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  digits.insert(digits.size() - 2, 1, decimalSeparator);
  return digits;
}

}  // namespace

std::string FormatFloat00(Extended value, char decimalSeparator) {
  // Callers never pass these; they get readable words rather than undefined digits.
  if (IsNaN(value)) return "NAN";
  if (!IsFinite(value)) return SignBit(value) ? "-INF" : "INF";
  const std::string zero = std::string("0") + decimalSeparator + "00";
  if (value == Extended{}) return zero;
  // The exact binary value rounded to nearest, ties to even, at the 18th significant digit.
  const RoundedDecimal number = RoundedDigits(value, kSignificantDigits);
  const std::string magnitude = number.Power >= kGeneralFormFromPower
                                    ? GeneralForm(number, decimalSeparator)
                                    : FixedForm(number, decimalSeparator);
  if (magnitude.empty()) return zero;
  return SignBit(value) ? "-" + magnitude : magnitude;
}

}  // namespace rlc
