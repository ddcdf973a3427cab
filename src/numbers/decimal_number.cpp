#include "numbers/decimal_number.h"

#include <algorithm>
#include <cstdint>

#include "numbers/big_unsigned.h"
#include "numbers/decimal_exponent.h"

namespace rlc {

namespace {

// Any halfway point between two adjacent extended reals, and any extended real, has at most 11515
// significant decimal digits. Cutting longer digit strings behind this many digits and standing a
// single nonzero digit for the rest keeps every such comparison, and so the rounding, intact.
constexpr std::size_t kMaxSignificantDigits = 11600;

constexpr int kSignificandBits = 64;
// The weight of the lowest bit of a subnormal, and so of every extended real's last bit at least.
constexpr int kLowestExponent = -16445;
// From 10^4933 on, a value lies beyond the largest extended real, 1.19 x 10^4932, and its half
// unit; below 10^-4951, under half the smallest subnormal, 2^-16446 = 1.82 x 10^-4951.
constexpr long long kOverflowPower = 4933;
constexpr long long kUnderflowPower = -4951;
// Up to 19 digits fit 64 bits, and 5^27 too: such a number times 10^(+-27) is worked out in 128
// bits.
constexpr std::size_t kQuickDigits = 19;
constexpr long long kQuickPower = 27;
// Digits are taken into the big integer nineteen at a time, the most a limb holds.
constexpr std::size_t kChunkDigits = 19;

Extended Zero(bool negative) {
  return negative ? -Extended{} : Extended{};
}

// scaled * 2^exponent, with the fraction dropped below scaled, rounded to 64 bits; exponent is at
// least kLowestExponent, so a scaled value of fewer bits is a subnormal's significand.
Extended Rounded(bool negative, Uint128 scaled, int exponent, DroppedPart dropped) {
  const int excess = BitLength(scaled) - kSignificandBits;
  if (excess > 0) {
    dropped = DropBits(scaled, excess, dropped);
    exponent += excess;
  }
  auto significand = static_cast<std::uint64_t>(scaled);
  if (RoundsUp(dropped, (significand & 1) != 0) && ++significand == 0) {
    significand = std::uint64_t{1} << (kSignificandBits - 1);
    ++exponent;
  }
  if (significand == 0) return Zero(negative);
  return Extended::Compose(negative, significand, exponent);
}

}  // namespace

Extended ToExtended(const DecimalNumber& number) {
  const std::string_view whole = number.WholeDigits;
  const std::string_view fraction = number.FractionDigits;
  const std::size_t count = whole.size() + fraction.size();
  const auto digitAt = [&](std::size_t k) {
    return static_cast<std::uint64_t>((k < whole.size() ? whole[k] : fraction[k - whole.size()]) -
                                      '0');
  };
  std::size_t first = 0;
  while (first < count && digitAt(first) == 0) ++first;
  if (first == count) return Zero(number.Negative);
  std::size_t last = count - 1;
  while (digitAt(last) == 0) --last;
  const bool cut = last - first >= kMaxSignificantDigits;
  if (cut) last = first + kMaxSignificantDigits - 1;
  // The value is the integer of the digits first..last, and a 1 after them when cut, times
  // 10^power: digit k stands for 10^(Exponent + whole.size() - 1 - k).
  const std::size_t length = last - first + 1 + (cut ? 1 : 0);
  const long long power = number.Exponent + static_cast<long long>(whole.size()) - 1 -
                          static_cast<long long>(last) - (cut ? 1 : 0);
  if (static_cast<long long>(length) - 1 + power >= kOverflowPower)
    return Extended::Compose(number.Negative, 1, 16384);
  if (static_cast<long long>(length) + power <= kUnderflowPower) return Zero(number.Negative);
  const int scale = static_cast<int>(power);

  if (length <= kQuickDigits && power >= -kQuickPower && power <= kQuickPower) {
    std::uint64_t digits = 0;
    for (std::size_t k = first; k <= last; ++k) digits = digits * 10 + digitAt(k);
    // Multiplied by 5^scale, or shifted to 128 bits and divided by 5^-scale, leaving at least 65
    // bits of quotient.
    const int twos = scale >= 0 ? 0 : 128 - BitLength(digits);
    Uint128 scaled = digits;
    const DroppedPart dropped = *ScaleExactly(scaled, scale, twos);
    return Rounded(number.Negative, scaled, scale - twos, dropped);
  }

  BigUnsigned digits;
  for (std::size_t k = first; k <= last;) {
    const std::size_t end = std::min(last + 1, k + kChunkDigits);
    std::uint64_t chunk = 0;
    std::uint64_t chunkScale = 1;
    for (; k < end; ++k) {
      chunk = chunk * 10 + digitAt(k);
      chunkScale *= 10;
    }
    digits.MultiplyAdd(chunkScale, chunk);
  }
  if (cut) digits.MultiplyAdd(10, 1);
  // value = digits * 10^scale lies in [2^(bits - 1 + floor(scale*log2(10))),
  // 2^(bits + 1 + floor(scale*log2(10)))), so floor(log2(value)) is estimate + 1 or estimate + 2
  // and value / 2^(estimate - 63) has 65 or 66 bits, or fewer when that would reach below the
  // subnormals' last bit.
  const long long estimate = digits.BitLength() - 2 + FloorLog2OfPowerOfTen(scale);
  const int exponent =
      static_cast<int>(std::max<long long>(estimate - (kSignificandBits - 1), kLowestExponent));
  const DroppedPart dropped = ScaleExactly(digits, scale, scale - exponent);
  return Rounded(number.Negative, *digits.ToUint128(), exponent, dropped);
}

}  // namespace rlc
