#include "headless/seventeen_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace rlc {
namespace {

__extension__ using Uint128 = unsigned __int128;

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
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0 || biased == 0x7ff) return false;  // zero, subnormal, infinite or NaN
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = biased - 1075;
  if (e <= -128) return false;
  // |value| lies in [2^(e+52), 2^(e+53)), and 78913/2^18 is just below log10(2): the guess is the
  // decimal exponent or one below it.
  for (int guess = ((e + 52) * 78913) >> 18, attempt = 0; attempt < 2; ++guess, ++attempt) {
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

constexpr std::array<char, 200> TwoDigits() {
  std::array<char, 200> pairs{};
  for (int k = 0; k < 100; ++k) {
    pairs[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
    pairs[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}
constexpr std::array<char, 200> kTwoDigits = TwoDigits();

void WriteEightDigits(char* out, std::uint32_t value) {
  for (int k = 6; k >= 0; k -= 2) {
    const char* pair = kTwoDigits.data() + 2 * (value % 100);
    out[k] = pair[0];
    out[k + 1] = pair[1];
    value /= 100;
  }
}

char* WriteGeneral(char* out, bool negative, std::uint64_t digits, int exponent) {
  char text[kDigits];
  // Two digits at a time: a digit at a time took as long as all the rest.
  constexpr std::uint64_t kHundredMillion = 100'000'000;
  text[0] = static_cast<char>('0' + digits / (kHundredMillion * kHundredMillion));
  WriteEightDigits(text + 1,
                   static_cast<std::uint32_t>(digits / kHundredMillion % kHundredMillion));
  WriteEightDigits(text + 9, static_cast<std::uint32_t>(digits % kHundredMillion));
  int count = kDigits;
  while (count > 1 && text[count - 1] == '0') --count;
  if (negative) *out++ = '-';
  if (exponent < -4 || exponent >= kDigits) {
    *out++ = text[0];
    if (count > 1) {
      *out++ = '.';
      out = std::copy(text + 1, text + count, out);
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
  }
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int k = exponent + 1; k < 0; ++k) *out++ = '0';
    return std::copy(text, text + count, out);
  }
  const int whole = exponent + 1;
  out = std::copy(text, text + whole, out);
  if (count > whole) {
    *out++ = '.';
    out = std::copy(text + whole, text + count, out);
  }
  return out;
}

}  // namespace

char* WriteSeventeenDigits(char* out, double value) {
  std::uint64_t digits = 0;
  int exponent = 0;
  if (!SignificantDigits(value, digits, exponent))
    return std::to_chars(out, out + kSeventeenDigitsMaxLength, value, std::chars_format::general,
                         kDigits)
        .ptr;
  return WriteGeneral(out, std::signbit(value), digits, exponent);
}

}  // namespace rlc
