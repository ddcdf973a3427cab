#include "numbers/decimal_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "common/bit_cast.h"
#include "extended/extended_parts.h"
#include "numbers/big_unsigned.h"
#include "numbers/decimal_exponent.h"

namespace rlc {

namespace {

// printf's default precision.
constexpr int kDefaultPrecision = 6;
// No double has more significant digits: rounding to this many is exact, the rest are zeros.
constexpr int kMaxDoubleDigits = 767;
// Within 128 bits the quotient of up to 19 digits, and one more, always fits.
constexpr int kQuickDigits = 19;

constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleExponentBias = 1075;  // 1023 and the 52 bits of the fraction

std::string DecimalText(Uint128 value) {
  constexpr std::uint64_t kTenTo19 = 10'000'000'000'000'000'000u;
  char digits[40];
  char* start = digits + sizeof digits;
  // Digits in 64 bits, where dividing by ten is a multiplication rather than a library call.
  auto low = static_cast<std::uint64_t>(value);
  const bool wide = value >> 64 != 0;
  if (wide) low = static_cast<std::uint64_t>(value % kTenTo19);
  do {
    *--start = static_cast<char>('0' + low % 10);
    low /= 10;
  } while (low != 0 || (wide && start > digits + sizeof digits - 19));
  if (wide) {
    for (auto high = static_cast<std::uint64_t>(value / kTenTo19); high != 0; high /= 10)
      *--start = static_cast<char>('0' + high % 10);
  }
  return std::string(start, digits + sizeof digits);
}

// m * 2^e2 (m nonzero) rounded to count significant digits, ties to even.
RoundedDecimal Round(std::uint64_t m, int e2, int count) {
  // m * 2^e2 lies in [2^lowest, 2^(lowest+1)), so its power of ten is power or power + 1, and the
  // scaled integer has count or count + 1 digits.
  const int lowest = std::bit_width(m) - 1 + e2;
  int power = FloorLog10OfPowerOfTwo(lowest);
  const int scale = count - 1 - power;
  std::string digits;
  DroppedPart dropped = DroppedPart::kZero;
  Uint128 quick = m;
  std::optional<DroppedPart> quickDropped;
  if (count <= kQuickDigits && (quickDropped = ScaleExactly(quick, scale, e2 + scale))) {
    dropped = *quickDropped;
    digits = DecimalText(quick);
  } else {
    BigUnsigned scaled(m);
    dropped = ScaleExactly(scaled, scale, e2 + scale);
    digits = scaled.DecimalDigits();
  }
  if (static_cast<int>(digits.size()) > count) {
    dropped = DroppedPartOfDigit(static_cast<std::uint64_t>(digits.back() - '0'), 10, dropped);
    digits.pop_back();
    ++power;
  }
  if (RoundsUp(dropped, ((digits.back() - '0') & 1) != 0) && IncrementDigits(digits)) {
    digits.pop_back();
    ++power;
  }
  return {std::move(digits), power};
}

struct DoubleParts {
  bool Negative;
  std::uint64_t StoredFraction;  // the 52 bits below the integer bit
  int Exponent;                  // the stored biased exponent
  // The value is Significand * 2^Power.
  std::uint64_t Significand;
  int Power;
};

DoubleParts Parts(double value) {
  const auto bits = BitCast<std::uint64_t>(value);
  DoubleParts parts;
  parts.Negative = (bits >> 63) != 0;
  parts.StoredFraction = bits & ((std::uint64_t{1} << kDoubleFractionBits) - 1);
  parts.Exponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7ff);
  parts.Significand = parts.Exponent == 0
                          ? parts.StoredFraction
                          : parts.StoredFraction | std::uint64_t{1} << kDoubleFractionBits;
  parts.Power = (parts.Exponent == 0 ? 1 : parts.Exponent) - kDoubleExponentBias;
  return parts;
}

// floor(m * 2^e * 10^scale) and the fraction it drops, for a result below 2^64.
std::uint64_t Scaled(std::uint64_t m, int e, int scale, DroppedPart& dropped) {
  Uint128 quick = m;
  if (const std::optional<DroppedPart> quickDropped = ScaleExactly(quick, scale, e + scale)) {
    dropped = *quickDropped;
    return static_cast<std::uint64_t>(quick);
  }
  BigUnsigned big(m);
  dropped = ScaleExactly(big, scale, e + scale);
  return static_cast<std::uint64_t>(*big.ToUint128());
}

struct ShortestDecimal {
  std::uint64_t Digits;
  int Power;  // of the last digit
};

// The shortest decimal that reads back as the finite nonzero value, nearest to it among those,
// ties to even, as Ryu (Ulf Adams, PLDI 2018) finds it: the scaled bounds of the values that read
// back lose digits while they still hold a multiple of ten between them. Here the bounds are
// worked out exactly at 18 or 19 digits instead of from Ryu's tables, which gives the same digits.
ShortestDecimal Shortest(const DoubleParts& parts) {
  const bool acceptBounds = (parts.Significand & 1) == 0;
  // The halfway points to the neighbours, at 2^(Power - 2): the one below is nearer at a power of
  // two, whose lower neighbour is half as far.
  const std::uint64_t mv = 4 * parts.Significand;
  const std::uint64_t mmShift = parts.StoredFraction != 0 || parts.Exponent <= 1 ? 1 : 0;
  const int e = parts.Power - 2;
  const int scale = 17 - FloorLog10OfPowerOfTwo(std::bit_width(mv) - 1 + e);
  DroppedPart droppedLow = DroppedPart::kZero;
  DroppedPart droppedValue = DroppedPart::kZero;
  DroppedPart droppedHigh = DroppedPart::kZero;
  std::uint64_t vm = Scaled(mv - 1 - mmShift, e, scale, droppedLow);
  std::uint64_t vr = Scaled(mv, e, scale, droppedValue);
  std::uint64_t vp = Scaled(mv + 2, e, scale, droppedHigh);
  bool vmIsTrailingZeros = acceptBounds && droppedLow == DroppedPart::kZero;
  bool vrIsTrailingZeros = droppedValue == DroppedPart::kZero;
  if (!acceptBounds && droppedHigh == DroppedPart::kZero) --vp;

  int removed = 0;
  std::uint64_t lastRemovedDigit = 0;
  while (vp / 10 > vm / 10) {
    vmIsTrailingZeros = vmIsTrailingZeros && vm % 10 == 0;
    vrIsTrailingZeros = vrIsTrailingZeros && lastRemovedDigit == 0;
    lastRemovedDigit = vr % 10;
    vr /= 10;
    vp /= 10;
    vm /= 10;
    ++removed;
  }
  if (vmIsTrailingZeros) {
    while (vm % 10 == 0) {
      vrIsTrailingZeros = vrIsTrailingZeros && lastRemovedDigit == 0;
      lastRemovedDigit = vr % 10;
      vr /= 10;
      vp /= 10;
      vm /= 10;
      ++removed;
    }
  }
  // An exact tie (...5000) rounds to even.
  if (vrIsTrailingZeros && lastRemovedDigit == 5 && vr % 2 == 0) lastRemovedDigit = 4;
  const bool up = (vr == vm && (!acceptBounds || !vmIsTrailingZeros)) || lastRemovedDigit >= 5;
  return {vr + (up ? 1 : 0), removed - scale};
}

void AppendExponent(std::string& text, int power) {
  text += 'e';
  text += power < 0 ? '-' : '+';
  const int magnitude = power < 0 ? -power : power;
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
}

// The digits d.ddd (no point after a single digit) and the exponent.
void AppendScientific(std::string& text, const std::string& digits, int power) {
  text += digits[0];
  if (digits.size() > 1) {
    text += '.';
    text.append(digits, 1);
  }
  AppendExponent(text, power);
}

// The digits with the point placed for the power of the first, as many as given.
void AppendFixed(std::string& text, const std::string& digits, int power) {
  if (power < 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-power - 1), '0');
    text += digits;
    return;
  }
  const auto whole = static_cast<std::size_t>(power) + 1;
  if (digits.size() <= whole) {
    text += digits;
    text.append(whole - digits.size(), '0');
    return;
  }
  text.append(digits, 0, whole);
  text += '.';
  text.append(digits, whole);
}

std::to_chars_result Written(char* first, char* last, const std::string& text) {
  if (text.size() > static_cast<std::size_t>(last - first))
    return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// "inf", "-inf", "nan", "-nan"; nothing for a finite value.
std::optional<std::string> NonFiniteText(const DoubleParts& parts) {
  if (parts.Exponent != 0x7ff) return std::nullopt;
  std::string text = parts.Negative ? "-" : "";
  text += parts.StoredFraction == 0 ? "inf" : "nan";
  return text;
}

// The value's significant digits rounded to count of them; past the exact ones, the zeros that
// would follow are left out.
RoundedDecimal DoubleDigits(const DoubleParts& parts, int count) {
  return Round(parts.Significand, parts.Power, std::min(count, kMaxDoubleDigits));
}

}  // namespace

std::string ShortestText(double value) {
  const DoubleParts parts = Parts(value);
  if (auto text = NonFiniteText(parts)) return *text;
  std::string text = parts.Negative ? "-" : "";
  if (parts.Significand == 0) return text + "0";
  const ShortestDecimal shortest = Shortest(parts);
  const std::string digits = DecimalText(shortest.Digits);
  const int count = static_cast<int>(digits.size());
  const int power = count - 1 + shortest.Power;  // of the first digit
  // The shorter of printf's two forms, the fixed one when they tie.
  const int magnitude = power < 0 ? -power : power;
  const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + (magnitude < 100 ? 2 : 3);
  const int fixedLength = shortest.Power >= 0       ? count + shortest.Power
                          : -shortest.Power < count ? count + 1
                                                    : 2 - shortest.Power;
  if (fixedLength > scientificLength) {
    AppendScientific(text, digits, power);
  } else if (shortest.Power >= 0) {
    // A whole number: its exact digits, as printf's "%.0f" writes them.
    BigUnsigned whole(parts.Significand);
    if (parts.Power >= 0)
      whole.ShiftLeft(parts.Power);
    else
      whole.ShiftRight(-parts.Power);
    text += whole.DecimalDigits();
  } else {
    AppendFixed(text, digits, power);
  }
  return text;
}

std::string GeneralText(double value, int precision) {
  const DoubleParts parts = Parts(value);
  if (auto text = NonFiniteText(parts)) return *text;
  if (precision < 0) precision = kDefaultPrecision;
  if (precision == 0) precision = 1;
  std::string text = parts.Negative ? "-" : "";
  if (parts.Significand == 0) return text + "0";
  RoundedDecimal rounded = DoubleDigits(parts, precision);
  // Trailing zeros go, and with them a point that ends the text.
  std::string& digits = rounded.Digits;
  digits.erase(digits.find_last_not_of('0') + 1);
  if (rounded.Power >= -4 && rounded.Power < precision)
    AppendFixed(text, digits, rounded.Power);
  else
    AppendScientific(text, digits, rounded.Power);
  return text;
}

std::to_chars_result ShortestChars(char* first, char* last, double value) {
  return Written(first, last, ShortestText(value));
}

std::to_chars_result GeneralChars(char* first, char* last, double value, int precision) {
  return Written(first, last, GeneralText(value, precision));
}

RoundedDecimal RoundedDigits(Extended value, int count) {
  const ExtendedParts parts = Decompose(value);
  return Round(parts.Significand, parts.Exponent, count);
}

bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace rlc
