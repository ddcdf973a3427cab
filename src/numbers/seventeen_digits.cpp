#include "numbers/seventeen_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/bit_cast.h"
#include "extended/uint128.h"
#include "numbers/decimal_exponent.h"
#include "numbers/decimal_text.h"

namespace rlc {
namespace {

// Digits are put together in words and stored whole, the first in the lowest byte.
static_assert(std::endian::native == std::endian::little);

constexpr int kDigits = 17;
constexpr std::uint64_t kLowest = 10'000'000'000'000'000;   // 10^16, the least 17-digit number
constexpr std::uint64_t kBeyond = 100'000'000'000'000'000;  // 10^17
// m·10^p with m below 2^53 stays below 2^128 up to p = 22: the quick path covers decimal
// exponents from 16 - 22 = -6 up to 16.
constexpr int kMaxScale = 22;

constexpr std::array<Uint128, kMaxScale + 1> PowersOfTen() {
  std::array<Uint128, kMaxScale + 1> powers{};
  Uint128 power = 1;
  for (Uint128& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}
constexpr std::array<Uint128, kMaxScale + 1> kPowersOfTen = PowersOfTen();

struct Scaled {
  Uint128 whole;
  bool roundUp;  // half to even, as printf rounds the exact value
};

// m·2^e·10^p exactly, split into its integer part and the rounding of the rest; 0 ≤ p ≤ 22 and
// -128 < e ≤ 4, so nothing leaves the 128 bits.
Scaled ScaledExactly(std::uint64_t m, int e, int p) {
  const Uint128 scaled = Uint128{m} * kPowersOfTen[static_cast<std::size_t>(p)];
  if (e >= 0) return {scaled << e, false};
  const int shift = -e;
  const Uint128 whole = scaled >> shift;
  const Uint128 rest = scaled - (whole << shift);
  const Uint128 half = Uint128{1} << (shift - 1);
  return {whole, rest > half || (rest == half && (whole & 1) != 0)};
}

// The 17 significant digits of |value| and its decimal exponent; false outside the quick path.
bool SignificantDigits(double value, std::uint64_t& digits, int& exponent) {
  const auto bits = BitCast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0 || biased == 0x7ff) return false;  // zero, subnormal, infinite or NaN
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = biased - 1075;
  if (e <= -128) return false;
  // |value| lies in [2^(e+52), 2^(e+53)): the guess is the decimal exponent or one below it.
  for (int guess = FloorLog10OfPowerOfTwo(e + 52), attempt = 0; attempt < 2; ++guess, ++attempt) {
    const int scale = kDigits - 1 - guess;
    if (scale < 0 || scale > kMaxScale) return false;
    const auto [whole, roundUp] = ScaledExactly(m, e, scale);
    if (whole >= kBeyond) continue;     // the guess was one below
    if (whole < kLowest) return false;  // never, by the guess; the slow path stays right anyway
    const Uint128 rounded = whole + roundUp;
    // Rounding up to 10^17 would move to the next decade; no double of the quick range does.
    if (rounded == kBeyond) return false;
    digits = static_cast<std::uint64_t>(rounded);
    exponent = guess;
    return true;
  }
  return false;
}

// Eight decimal digits of n < 10^8 in ASCII, the first in the lowest byte: halves, quarters and
// single digits are split in parallel lanes by multiplying with reciprocals exact in this range.
std::uint64_t EightDigits(std::uint32_t n) {
  std::uint64_t x = (n / 10000) | (std::uint64_t{n % 10000} << 32);
  const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007f0000007f;
  x = hundreds | ((x - hundreds * 100) << 16);
  const std::uint64_t tens = ((x * 103) >> 10) & 0x000f000f000f000f;
  x = tens | ((x - tens * 10) << 8);
  return x + 0x3030303030303030;
}

// Copies whole runs of digits and moves the part after the point, writing past the text's end
// when that is quicker: copies of variable length took longer than working out the digits.
char* WriteGeneral(char* out, bool negative, std::uint64_t digits, int exponent) {
  constexpr std::uint64_t kHundredMillion = 100'000'000;
  char text[kDigits];
  text[0] = static_cast<char>('0' + digits / (kHundredMillion * kHundredMillion));
  const std::uint64_t high =
      EightDigits(static_cast<std::uint32_t>(digits / kHundredMillion % kHundredMillion));
  const std::uint64_t low = EightDigits(static_cast<std::uint32_t>(digits % kHundredMillion));
  std::memcpy(text + 1, &high, 8);
  std::memcpy(text + 9, &low, 8);
  int count = kDigits;
  while (digits % 10 == 0) {  // digits ≥ 10^16 is never 0
    digits /= 10;
    --count;
  }
  *out = '-';
  out += negative;
  if (exponent < -4 || exponent >= kDigits) {
    out[0] = text[0];
    out[1] = '.';
    std::memcpy(out + 2, text + 1, kDigits - 1);
    out += count > 1 ? count + 1 : 1;
    out[0] = 'e';
    out[1] = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    out[2] = static_cast<char>('0' + magnitude / 10);  // the quick path ends below 10^17
    out[3] = static_cast<char>('0' + magnitude % 10);
    return out + 4;
  }
  if (exponent < 0) {
    std::memcpy(out, "0.000", 5);
    out += 1 - exponent;
    std::memcpy(out, text, kDigits);
    return out + count;
  }
  const int whole = exponent + 1;
  std::memcpy(out, text, kDigits);
  if (count <= whole) return out + whole;
  std::memmove(out + whole + 1, out + whole, static_cast<std::size_t>(kDigits - whole));
  out[whole] = '.';
  return out + count + 1;
}

}  // namespace

char* WriteSeventeenDigits(char* out, double value) {
  std::uint64_t digits = 0;
  int exponent = 0;
  if (!SignificantDigits(value, digits, exponent))
    return GeneralChars(out, out + kSeventeenDigitsMaxLength, value, kDigits).ptr;
  return WriteGeneral(out, std::signbit(value), digits, exponent);
}

}  // namespace rlc
