// Field texts read as glibc's strtold reads them into the x87's long double, which rounds
// correctly: many random texts, and ties of the 64th bit with their neighbours; and the digits of
// extended values as glibc's printf writes them, exactly rounded. Built only where long double is
// the x87's format.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/errors.h"
#include "extended/extended.h"
#include "numbers/decimal_text.h"
#include "numbers/extended_bits_printer.h"
#include "numbers/field_conversion.h"

namespace rlc {
namespace {

ExtendedBits BitsOf(long double value) {
  ExtendedBits bits;
  std::memcpy(&bits.Significand, &value, sizeof bits.Significand);
  std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&value) + 8,
              sizeof bits.SignExponent);
  return bits;
}

long double ValueOf(ExtendedBits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.Significand, sizeof bits.Significand);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.SignExponent, sizeof bits.SignExponent);
  return value;
}

// Checks one text; returns false after reporting a difference, so a run stops at the first few.
bool ReadsAsStrtold(const std::string& text) {
  const long double expected = std::strtold(text.c_str(), nullptr);
  if (std::isinf(expected)) {
    try {
      StrToFloat(text, '.');
    } catch (const EConvertError&) {
      return true;
    }
    ADD_FAILURE() << "accepted beyond the range: " << text;
    return false;
  }
  const ExtendedBits bits = StrToFloat(text, '.').Bits();
  if (bits == BitsOf(expected)) return true;
  ADD_FAILURE() << text << "\n  read as " << testing::PrintToString(bits) << ", strtold "
                << testing::PrintToString(BitsOf(expected));
  return false;
}

class Texts {
 public:
  std::string Digits(int count) {
    std::string digits;
    for (int k = 0; k < count; ++k) digits += static_cast<char>('0' + Below(10));
    return digits;
  }
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  std::uint64_t Bits64() { return random_(); }

 private:
  std::mt19937_64 random_{20240611};
};

// The exact decimal text of (2 kept + 1) * 2^e, halfway between kept * 2^(e+1) and the next
// multiple of 2^(e+1), as "d.ddd...e<power>"; worked out on base-10^9 limbs.
std::string HalfwayText(std::uint64_t kept, int e) {
  constexpr std::uint32_t kBase = 1'000'000'000;
  std::vector<std::uint32_t> limbs;  // the lowest first
  for (std::uint64_t rest = kept; rest != 0; rest /= kBase)
    limbs.push_back(static_cast<std::uint32_t>(rest % kBase));
  const auto multiplyAdd = [&limbs](std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
  };
  multiplyAdd(2, 1);
  // 2^29 and 5^13 keep each product within 64 bits.
  const int step = e >= 0 ? 29 : 13;
  const std::uint32_t factor = e >= 0 ? std::uint32_t{1} << 29 : 1'220'703'125;
  int left = e >= 0 ? e : -e;
  for (; left >= step; left -= step) multiplyAdd(factor, 0);
  for (; left > 0; --left) multiplyAdd(e >= 0 ? 2 : 5, 0);
  std::string digits = std::to_string(limbs.back());
  for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    digits += std::string(9 - part.size(), '0') + part;
  }
  const int power = static_cast<int>(digits.size()) - 1 + (e >= 0 ? 0 : e);
  return digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(power);
}

TEST(StrtoldComparison, RandomDigitStringsAndExponents) {
  Texts texts;
  int failures = 0;
  for (int k = 0; k < 50000 && failures < 5; ++k) {
    const int count = texts.Below(8) == 0 ? texts.Between(20, 800) : texts.Between(1, 40);
    std::string digits = texts.Digits(count);
    // A point anywhere, or none; leading zeros now and then.
    const int point = texts.Between(0, count);
    std::string text = texts.Below(4) == 0 ? "-" : "";
    if (texts.Below(10) == 0)
      text += std::string(static_cast<std::size_t>(texts.Between(1, 30)), '0');
    text.append(digits, 0, static_cast<std::size_t>(point));
    if (point < count || texts.Below(2) == 0) {
      text += '.';
      text.append(digits, static_cast<std::size_t>(point));
    }
    int exponent = 0;
    switch (texts.Below(5)) {
      case 0:
        exponent = texts.Between(-30, 30);
        break;
      case 1:
        exponent = texts.Between(-400, 400);
        break;
      case 2:
        exponent = texts.Between(4900, 4960);
        break;
      case 3:
        exponent = texts.Between(-4999, -4900);
        break;
      default:
        exponent = texts.Between(-4999, 4999);
        break;
    }
    if (exponent != 0 || texts.Below(2) == 0) {
      text += 'e';
      text += std::to_string(exponent);
    }
    failures += !ReadsAsStrtold(text);
  }
}

// A random finite nonzero extended value: now and then a subnormal.
ExtendedBits RandomExtended(Texts& texts) {
  if (texts.Below(20) == 0) return {(texts.Bits64() >> texts.Between(1, 63)) | 1, 0};
  return {texts.Bits64() | std::uint64_t{1} << 63,
          static_cast<std::uint16_t>(texts.Between(1, 0x7FFE) | texts.Below(2) << 15)};
}

TEST(StrtoldComparison, NearlyRepresentableTexts) {
  Texts texts;
  int failures = 0;
  for (int k = 0; k < 30000 && failures < 5; ++k) {
    // Written with 17 to 22 digits: near the value, sometimes on it.
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", texts.Between(16, 21),
                  ValueOf(RandomExtended(texts)));
    failures += !ReadsAsStrtold(text);
  }
}

TEST(PrintfComparison, SignificantDigitsOfExtended) {
  Texts texts;
  int failures = 0;
  for (int k = 0; k < 30000 && failures < 5; ++k) {
    ExtendedBits bits = RandomExtended(texts);
    // Few significant bits near 1 make short exact decimals, which tie when rounded.
    if (texts.Below(4) == 0)
      bits = {
          (bits.Significand & ~std::uint64_t{0} << texts.Between(40, 62)) | std::uint64_t{1} << 63,
          static_cast<std::uint16_t>(texts.Between(16383 - 30, 16383 + 40))};
    const int count = texts.Below(10) == 0 ? texts.Between(19, 60) : texts.Between(1, 20);
    // "-d.ddde+x", glibc's digits rounded exactly, ties to even.
    char text[128];
    std::snprintf(text, sizeof text, "%.*Le", count - 1, std::fabs(ValueOf(bits)));
    std::string digits = text;
    const std::size_t exponent = digits.find('e');
    const int power = std::atoi(text + exponent + 1);
    digits.erase(exponent);
    if (count > 1) digits.erase(1, 1);
    const RoundedDecimal rounded = RoundedDigits(Extended::FromBits(bits), count);
    if (rounded.Digits != digits || rounded.Power != power) {
      ADD_FAILURE() << testing::PrintToString(bits) << " to " << count
                    << " digits: " << rounded.Digits << "e" << rounded.Power << ", printf " << text;
      ++failures;
    }
  }
}

TEST(StrtoldComparison, TiesAndTheirNeighbours) {
  Texts texts;
  int failures = 0;
  for (int k = 0; k < 5000 && failures < 5; ++k) {
    // Between normal values of moderate size, and now and then between subnormals.
    const bool subnormal = k % 50 == 0;
    const std::string tie =
        subnormal ? HalfwayText(texts.Bits64() >> texts.Between(1, 63), -16446)
                  : HalfwayText(texts.Bits64() | std::uint64_t{1} << 63, texts.Between(-300, 300));
    for (const int delta : {0, -1, 1}) {
      std::string text = texts.Below(4) == 0 ? "-" : "";
      text += tie;
      char& last = text[text.find('e') - 1];
      if ((last == '0' && delta < 0) || (last == '9' && delta > 0)) continue;
      last = static_cast<char>(last + delta);
      failures += !ReadsAsStrtold(text);
    }
  }
}

}  // namespace
}  // namespace rlc
