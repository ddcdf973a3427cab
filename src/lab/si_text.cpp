#include "lab/si_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "numbers/decimal_text.h"

namespace rlc {
namespace {

using X = Extended;

constexpr std::string_view kMicro = "\xC2\xB5";         // µ, the micro sign
constexpr std::string_view kGreekMu = "\xCE\xBC";       // μ, which keyboards give too
constexpr int kSmallestPrefix = -18;                    // atto
constexpr int kLargestPrefix = 18;                      // exa
constexpr std::string_view kInfinity = "\xE2\x88\x9E";  // ∞
// An exponent this large already takes any digits beyond the double range either way.
constexpr int kExponentCap = 100000;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return position_ == text_.size(); }
  bool At(char c) const { return !AtEnd() && text_[position_] == c; }
  bool AtText(std::string_view s) const { return text_.substr(position_).starts_with(s); }
  bool AtDigit() const { return !AtEnd() && text_[position_] >= '0' && text_[position_] <= '9'; }
  void Skip(std::size_t n) { position_ += n; }
  void SkipSpaces() {
    while (At(' ')) ++position_;
  }
  std::string_view Digits() {
    const std::size_t start = position_;
    while (AtDigit()) ++position_;
    return text_.substr(start, position_ - start);
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// The power of ten of the prefix next in the text, which is then passed; 0 and nothing passed when
// there is none.
int TakePrefix(Reader& reader) {
  struct Prefix {
    std::string_view Text;
    int Power;
  };
  constexpr Prefix kPrefixes[] = {{"p", -12}, {"n", -9}, {kMicro, -6}, {kGreekMu, -6},
                                  {"u", -6},  {"m", -3}, {"k", 3},     {"M", 6}};
  for (const Prefix& prefix : kPrefixes) {
    if (reader.AtText(prefix.Text)) {
      reader.Skip(prefix.Text.size());
      return prefix.Power;
    }
  }
  return 0;
}

bool ReadExponent(Reader& reader, int& exponent) {
  if (!reader.At('e') && !reader.At('E')) return true;
  reader.Skip(1);
  bool negative = false;
  if (reader.At('+') || reader.At('-')) {
    negative = reader.At('-');
    reader.Skip(1);
  }
  const std::string_view digits = reader.Digits();
  if (digits.empty()) return false;
  int value = 0;
  for (char d : digits) value = std::min(kExponentCap, value * 10 + (d - '0'));
  exponent = negative ? -value : value;
  return true;
}

// Which of two numbers is larger: digits with the power of ten of their first digit, no leading
// zeros.
int CompareDecimals(std::string_view a, int aPower, std::string_view b, int bPower) {
  while (!a.empty() && a.back() == '0') a.remove_suffix(1);
  while (!b.empty() && b.back() == '0') b.remove_suffix(1);
  if (aPower != bPower) return aPower < bPower ? -1 : 1;
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string_view PrefixText(int power) {
  switch (power) {
    case -18:
      return "a";
    case -15:
      return "f";
    case -12:
      return "p";
    case -9:
      return "n";
    case -6:
      return kMicro;
    case -3:
      return "m";
    case 3:
      return "k";
    case 6:
      return "M";
    case 9:
      return "G";
    case 12:
      return "T";
    case 15:
      return "P";
    case 18:
      return "E";
    default:
      return "";
  }
}

int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// digits x 10^(power - digits.size() + 1) / 10^scale in positional notation, all digits kept.
std::string Positional(const std::string& digits, int power, int scale, char decimalSymbol) {
  const int integerDigits = power - scale + 1;
  if (integerDigits <= 0) {
    std::string text{'0', decimalSymbol};
    text.append(static_cast<std::size_t>(-integerDigits), '0');
    text += digits;
    return text;
  }
  const auto whole = static_cast<std::size_t>(integerDigits);
  std::string text = digits.substr(0, std::min(whole, digits.size()));
  if (whole > digits.size()) text.append(whole - digits.size(), '0');
  if (whole < digits.size()) {
    text += decimalSymbol;
    text += digits.substr(whole);
  }
  return text;
}

// A reciprocal unit ("s⁻¹") takes no prefix: "ms⁻¹" would read as per millisecond.
bool TakesPrefix(std::string_view unit) {
  return !(unit.empty() || unit == "\xC2\xB0" || unit.ends_with("\xE2\x81\xBB\xC2\xB9"));
}

std::string WithUnit(std::string number, std::string_view prefix, std::string_view unit) {
  if (unit.empty() || unit == "\xC2\xB0") {
    number += prefix;
    number += unit;
    return number;
  }
  number += ' ';
  number += prefix;
  number += unit;
  return number;
}

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t found = text.find(from, start);
    out += text.substr(start, found - start);
    if (found == std::string_view::npos) return out;
    out += to;
    start = found + from.size();
  }
}

}  // namespace

double NearestDouble(const DecimalNumber& number) {
  const X nearest = ToExtended(number);
  const double rounded = nearest.ToDouble();
  if (!std::isfinite(rounded) || X{rounded} == nearest) return rounded;
  // Rounding to the extended format first is wrong only where it lands on a halfway point between
  // two doubles: there the exact value decides.
  const double other =
      std::nextafter(rounded, X{rounded} < nearest ? std::numeric_limits<double>::infinity()
                                                   : -std::numeric_limits<double>::infinity());
  if ((X{rounded} + X{other}) / X{2} != nearest) return rounded;
  std::string digits{number.WholeDigits};
  digits += number.FractionDigits;
  const std::size_t first = digits.find_first_not_of('0');
  const int power =
      number.Exponent + static_cast<int>(number.WholeDigits.size()) - 1 - static_cast<int>(first);
  // Enough digits for any extended value's exact decimal expansion.
  constexpr int kExactDigits = 11600;
  const RoundedDecimal halfway = RoundedDigits(Abs(nearest), kExactDigits);
  const int order =
      CompareDecimals(std::string_view(digits).substr(first), power, halfway.Digits, halfway.Power);
  if (order == 0) return rounded;
  const bool above = (order > 0) != number.Negative;
  return (above == (other > rounded)) ? other : rounded;
}

SiReading ReadSiText(std::string_view text, char decimalSymbol) {
  Reader reader(text);
  reader.SkipSpaces();
  DecimalNumber number;
  if (reader.At('+') || reader.At('-')) {
    number.Negative = reader.At('-');
    reader.Skip(1);
  }
  number.WholeDigits = reader.Digits();
  if (reader.At(decimalSymbol)) {
    reader.Skip(1);
    number.FractionDigits = reader.Digits();
  }
  if (number.WholeDigits.empty() && number.FractionDigits.empty()) return {};
  if (!ReadExponent(reader, number.Exponent)) return {};
  reader.SkipSpaces();
  number.Exponent += TakePrefix(reader);
  reader.SkipSpaces();
  if (!reader.AtEnd()) return {};
  const double value = NearestDouble(number);
  if (!std::isfinite(value)) return {SiReadStatus::kTooLarge, 0};
  return {SiReadStatus::kOk, value};
}

std::string FormatSi(double value, std::string_view unit, char decimalSymbol, int digits) {
  std::string sign = std::signbit(value) && value != 0 ? "-" : "";
  if (std::isinf(value)) return sign + std::string(kInfinity);
  if (value == 0 || std::isnan(value)) return WithUnit("0", "", unit);
  const RoundedDecimal rounded = RoundedDigits(Abs(X{value}), digits);
  const bool prefixed = TakesPrefix(unit);
  // Beyond atto and exa, and without a prefix outside 10^-4 .. 10^6, the exponent form.
  const bool exponent = prefixed
                            ? rounded.Power < kSmallestPrefix || rounded.Power > kLargestPrefix + 2
                            : rounded.Power < -4 || rounded.Power >= 6;
  if (exponent) {
    std::string mantissa = Positional(rounded.Digits, rounded.Power, rounded.Power, decimalSymbol);
    return WithUnit(sign + mantissa + "e" + std::to_string(rounded.Power), "", unit);
  }
  const int scale = prefixed ? FloorDiv(rounded.Power, 3) * 3 : 0;
  // Digits to the left of the decimal symbol beyond the requested ones stand as zeros.
  return WithUnit(sign + Positional(rounded.Digits, rounded.Power, scale, decimalSymbol),
                  PrefixText(scale), unit);
}

std::string TickText(double value, double step, std::string_view unit, char decimalSymbol) {
  if (value == 0) return WithUnit("0", "", unit);
  const int stepPower = RoundedDigits(Abs(X{step}), 1).Power;
  const bool prefixed = TakesPrefix(unit);
  const int scale =
      prefixed ? std::clamp(FloorDiv(stepPower + 1, 3) * 3, kSmallestPrefix, kLargestPrefix) : 0;
  const int decimals = std::max(0, scale - stepPower);
  // The significant digits down to the step's last decimal.
  const int power = RoundedDigits(Abs(X{value}), 1).Power;
  const int count = power - (scale - decimals) + 1;
  if (count <= 0) return WithUnit("0", PrefixText(scale), unit);
  RoundedDecimal rounded = RoundedDigits(Abs(X{value}), count);
  // A carry into a new first digit moves the last one a place up: the step's place needs one more.
  if (rounded.Power > power) rounded.Digits.push_back('0');
  std::string text = std::signbit(value) ? "-" : "";
  text += Positional(rounded.Digits, rounded.Power, scale, decimalSymbol);
  return WithUnit(text, PrefixText(scale), unit);
}

std::string ShareFromField(std::string_view field, char decimalSymbol) {
  std::string share = Replaced(Replaced(field, kMicro, "u"), kGreekMu, "u");
  for (char& c : share)
    if (c == decimalSymbol) c = '.';
  return share;
}

std::string FieldFromShare(std::string_view share, char decimalSymbol) {
  std::string field;
  for (std::size_t k = 0; k < share.size(); ++k) {
    const char c = share[k];
    // A "u" after the number is the micro prefix; in a word ("auto") it stays.
    const bool afterNumber = k > 0 && (std::isdigit(static_cast<unsigned char>(share[k - 1])) ||
                                       share[k - 1] == '.' || share[k - 1] == ' ');
    if (c == 'u' && afterNumber) {
      field += kMicro;
    } else {
      field += c == '.' ? decimalSymbol : c;
    }
  }
  return field;
}

}  // namespace rlc
