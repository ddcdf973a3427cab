#include "numbers/seventeen_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "common/bit_cast.h"

namespace rlc {
namespace {

std::string Written(double value) {
  char text[kSeventeenDigitsMaxLength];
  return std::string(text, WriteSeventeenDigits(text, value));
}

// printf's "%.17g", exact in every C library; emscripten's libc++ has no floating to_chars.
std::string ByTheLibrary(double value) {
  char text[64];
  return std::string(text,
                     static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.17g", value)));
}

struct Case {
  double value;
  const char* text;  // printf's "%.17g"
};

TEST(WriteSeventeenDigits, WritesWhatPrintfWrites) {
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.10000000000000001"},
      {2.0000000000000004, "2.0000000000000004"},
      {-1.8163917852555036, "-1.8163917852555036"},
      {1 + 0x1p-17, "1.0000076293945312"},      // exactly ...3125: a tie, to the even 2
      {1 + 3 * 0x1p-17, "1.0000228881835938"},  // exactly ...375: a tie, to the even 8
      {0x1.0000000000001p0, "1.0000000000000002"},
      {123456.789, "123456.789"},
      {1e-4, "0.0001"},                                    // the last exponent in fixed notation
      {9.9999999999999991e-05, "9.9999999999999991e-05"},  // the double below it
      {1e-5, "1.0000000000000001e-05"},
      {2e-6, "1.9999999999999999e-06"},
      {1e16, "10000000000000000"},                 // the first exponent of 17 digits, still fixed
      {99999999999999984.0, "99999999999999984"},  // the double below 1e17
      {1e17, "1e+17"},
      {2.4492935982947064e-16, "2.4492935982947064e-16"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
      {-std::numeric_limits<double>::denorm_min(), "-4.9406564584124654e-324"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.value), c.text) << c.text;
}

// Around every power of ten the quick path reaches, and beyond its ends: the powers, their
// neighbours and the values halfway between.
TEST(WriteSeventeenDigits, MatchesTheLibraryAroundEachPowerOfTen) {
  for (int exponent = -9; exponent <= 19; ++exponent) {
    const double power = std::pow(10.0, exponent);
    double value = power;
    for (int step = 0; step < 4; ++step) value = std::nextafter(value, 0.0);
    for (int step = 0; step < 9; ++step) {
      for (const double v : {value, -value, value * 0.5, value * 1.5})
        ASSERT_EQ(Written(v), ByTheLibrary(v)) << std::hexfloat << v;
      value = std::nextafter(value, 2 * power);
    }
  }
}

// Random bits in every binary exponent from 2^-40 to 2^70, and random values of a run's sizes.
TEST(WriteSeventeenDigits, MatchesTheLibraryOnRandomValues) {
  std::mt19937_64 random(20240611);
  for (int exponent = 1023 - 40; exponent <= 1023 + 70; ++exponent)
    for (int k = 0; k < 4000; ++k) {
      const std::uint64_t fraction = random() & ((std::uint64_t{1} << 52) - 1);
      const std::uint64_t sign = (random() & 1) << 63;
      const double v = BitCast<double>(sign | std::uint64_t(exponent) << 52 | fraction);
      ASSERT_EQ(Written(v), ByTheLibrary(v)) << std::hexfloat << v;
    }
  std::uniform_real_distribution<double> run(-250.0, 250.0);
  for (int k = 0; k < 200000; ++k) {
    const double v = run(random);
    ASSERT_EQ(Written(v), ByTheLibrary(v)) << std::hexfloat << v;
  }
}

// 1 + n/2^s for odd n has s digits after the point, the last a 5. With s = 17 that is the 18th
// significant digit, so every such value is a tie, rounded to the even digit; with 16 the digits
// are exact, with 18 the rounding is clear.
TEST(WriteSeventeenDigits, RoundsTiesToEvenAsTheLibraryDoes) {
  for (const int shift : {16, 17, 18})
    for (std::uint64_t odd = 1; odd < (std::uint64_t{1} << shift); odd += 2) {
      const double v = 1 + std::ldexp(static_cast<double>(odd), -shift);
      ASSERT_EQ(Written(v), ByTheLibrary(v)) << std::hexfloat << v;
    }
}

}  // namespace
}  // namespace rlc
