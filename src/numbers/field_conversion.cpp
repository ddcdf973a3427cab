/*
 * Reads a typed number in one left-to-right pass, and narrows a converted value to a double.
 * StrToFloat moves a TextReader forward over the text, gathers sign, digit runs and exponent in a
 * DecimalNumber, and leaves the rounding to ToExtended. The digit runs are views into the caller's
 * text, so no digits are copied. Leftover text and an infinite result end in the same
 * EConvertError.
 */
#include "numbers/field_conversion.h"

#include <string>
#include <utility>

#include "common/error_report_text.h"
#include "common/errors.h"
#include "common/fp_checks.h"
#include "numbers/decimal_number.h"

namespace rlc {

namespace {

// Exponent digits are read only while the exponent is below this; a digit past it is left over and
// makes the text invalid.
constexpr int kExponentReadLimit = 500;

[[noreturn]] void RaiseNotANumber(std::string_view text) {
  std::string message = "'";
  message += ShortenedText(text);
  message += "' is not a valid floating point value";
  throw EConvertError(std::move(message));
}

class TextReader {
 public:
  explicit TextReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ == text_.size(); }
  bool At(char c) const { return !AtEnd() && text_[position_] == c; }
  bool AtDigit() const { return !AtEnd() && text_[position_] >= '0' && text_[position_] <= '9'; }

  // Checks no bounds: call it only once At or AtDigit has returned true.
  char Take() { return text_[position_++]; }

  void SkipSpaces() {
    while (At(' ')) ++position_;
  }

  std::string_view TakeDigits() {
    const std::size_t start = position_;
    while (AtDigit()) ++position_;
    return text_.substr(start, position_ - start);
  }

  // True and the sign read when a '+' or '-' is next.
  bool TakeSign(bool& negative) {
    if (!At('+') && !At('-')) return false;
    negative = Take() == '-';
    return true;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

int ReadExponent(TextReader& reader) {
  bool negative = false;
  reader.TakeSign(negative);
  int exponent = 0;
  // The limit is tested before each digit: "4999" is read whole, since 499 is still below it,
  // while "5000" stops at 500 and leaves a 0 that StrToFloat rejects. With no digits the exponent
  // stays 0, so "1E" reads as 1.
  while (exponent < kExponentReadLimit && reader.AtDigit())
    exponent = exponent * 10 + (reader.Take() - '0');
  return negative ? -exponent : exponent;
}

}  // namespace

Extended StrToFloat(std::string_view text, char decimalSeparator) {
  TextReader reader(text);
  DecimalNumber number;
  reader.SkipSpaces();
  reader.TakeSign(number.Negative);
  number.WholeDigits = reader.TakeDigits();
  bool hasSeparator = false;
  if (reader.At(decimalSeparator)) {
    reader.Take();
    hasSeparator = true;
    number.FractionDigits = reader.TakeDigits();
  }
  if (number.WholeDigits.empty() && !hasSeparator) RaiseNotANumber(text);
  if (reader.At('E') || reader.At('e')) {
    reader.Take();
    number.Exponent = ReadExponent(reader);
  }
  reader.SkipSpaces();
  if (!reader.AtEnd()) RaiseNotANumber(text);
  const Extended value = ToExtended(number);
  // The exponent limit alone does not keep the value in range: 1E4999 is read whole, then becomes
  // an infinity.
  if (!IsFinite(value)) RaiseNotANumber(text);
  return value;
}

double StoreFieldValue(Extended value) {
  return StoreDouble(value);
}

}  // namespace rlc
