#include "numbers/decimal_number.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace rlc {

namespace {

// Any halfway point between two adjacent extended reals, and any extended real, has at most 11515
// significant decimal digits. Cutting longer digit strings behind this many digits and standing a
// single nonzero digit for the rest keeps every such comparison, and so the rounding, intact.
constexpr std::size_t kMaxSignificantDigits = 11600;

}  // namespace

long double ToExtended(const DecimalNumber& number) {
  std::string text;
  text.reserve(kMaxSignificantDigits + 32);
  if (number.Negative) text += '-';
  const std::size_t firstDigit = text.size();
  long long exponent = number.Exponent - static_cast<long long>(number.FractionDigits.size());
  long long dropped = 0;
  bool droppedNonZero = false;
  for (const std::string_view part : {number.WholeDigits, number.FractionDigits}) {
    for (const char digit : part) {
      if (text.size() == firstDigit && digit == '0') continue;
      if (text.size() - firstDigit < kMaxSignificantDigits) {
        text += digit;
      } else {
        ++dropped;
        droppedNonZero = droppedNonZero || digit != '0';
      }
    }
  }
  if (text.size() == firstDigit) return number.Negative ? -0.0L : 0.0L;
  exponent += dropped;
  if (droppedNonZero) {
    text += '1';
    --exponent;
  }
  // An integer mantissa with an exponent has no radix character, so no locale can change how
  // strtold reads it; glibc's strtold rounds correctly.
  char exponentText[32] = {'e'};
  const auto end =
      std::to_chars(exponentText + 1, exponentText + sizeof exponentText, exponent).ptr;
  text.append(exponentText, end);
  return std::strtold(text.c_str(), nullptr);
}

}  // namespace rlc
