// The expected texts were worked out with Python: repr's shortest digits placed by the standard's
// rule for std::to_chars, and printf's "%.*g" and "%.*e", which glibc rounds exactly; the
// digits of extended values with Python's fractions. Where the C++ library has floating-point
// std::to_chars (libstdc++), many more values are compared with it directly.

#include "numbers/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "common/bit_cast.h"
#include "extended/extended.h"
#include "numbers/extended_bits_printer.h"

namespace rlc {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// (2^52 - 1) * 2^-1074.
const double kLargestSubnormal = BitCast<double>(std::uint64_t{0x000F'FFFF'FFFF'FFFF});

struct Shortest {
  double Value;
  const char* Text;
};

void PrintTo(const Shortest& s, std::ostream* out) {
  *out << s.Text;
}

class ShortestTest : public testing::TestWithParam<Shortest> {};

TEST_P(ShortestTest, Writes) {
  EXPECT_EQ(ShortestText(GetParam().Value), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShortestTest,
    testing::Values(
        Shortest{0.0, "0"}, Shortest{-0.0, "-0"}, Shortest{kInfinity, "inf"},
        Shortest{-kInfinity, "-inf"}, Shortest{kNaN, "nan"}, Shortest{-kNaN, "-nan"},
        // The ends of the range, and of the subnormals.
        Shortest{5e-324, "5e-324"}, Shortest{1.5e-323, "1.5e-323"},
        Shortest{kLargestSubnormal, "2.225073858507201e-308"},
        Shortest{2.2250738585072014e-308, "2.2250738585072014e-308"},
        Shortest{1.7976931348623157e308, "1.7976931348623157e+308"},
        // Powers of two, whose lower neighbour is nearer.
        Shortest{0x1p1023, "8.98846567431158e+307"}, Shortest{0x1p54, "18014398509481984"},
        Shortest{0.5, "0.5"}, Shortest{-1.5, "-1.5"},
        // A whole number in the fixed form is written with its exact digits.
        Shortest{1e23, "1e+23"}, Shortest{9007199254740993.0, "9007199254740992"},
        Shortest{123456789012345680000.0, "123456789012345683968"},
        Shortest{123456789012345678.0, "123456789012345680"},
        Shortest{12345678901234567890.0, "12345678901234567168"},
        // The fixed form when it is no longer than the scientific one.
        Shortest{0.001, "0.001"}, Shortest{1e-4, "1e-04"}, Shortest{0.00012, "0.00012"},
        Shortest{0.000012, "1.2e-05"}, Shortest{10000.0, "10000"}, Shortest{100000.0, "1e+05"},
        Shortest{123456.0, "123456"}, Shortest{1e16, "1e+16"}, Shortest{0.1, "0.1"},
        Shortest{1.0 / 3, "0.3333333333333333"}, Shortest{1e21, "1e+21"},
        Shortest{4.35e21, "4.35e+21"}, Shortest{1e100, "1e+100"}, Shortest{1.5e-100, "1.5e-100"},
        // 1.40265655517578125 exactly: a tie between the two shortest texts, to the even digit.
        Shortest{0x1.67148p+0, "1.4026565551757812"},
        // An even significand reads back from its halfway points, an odd one does not.
        Shortest{0x1.a4c763932956p+71, "3.881e+21"},
        Shortest{0x1.ecfc9a31ec4a5p+71, "4546999999999999737856"},
        Shortest{0x1.24d7cf4afa343p+74, "2.1608000000000002e+22"}));

struct Rounded {
  double Value;
  int Precision;
  const char* Text;
};

void PrintTo(const Rounded& r, std::ostream* out) {
  *out << r.Text << " (precision " << r.Precision << ")";
}

class GeneralTest : public testing::TestWithParam<Rounded> {};

TEST_P(GeneralTest, Writes) {
  EXPECT_EQ(GeneralText(GetParam().Value, GetParam().Precision), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GeneralTest,
    testing::Values(Rounded{0.0, 6, "0"}, Rounded{-0.0, 17, "-0"}, Rounded{kInfinity, 4, "inf"},
                    Rounded{-kNaN, 4, "-nan"},
                    // The fixed form from 10^-4 up to 10^precision, exclusive, after rounding.
                    Rounded{1e-05, 6, "1e-05"}, Rounded{0.0001, 6, "0.0001"},
                    Rounded{0.00012345, 3, "0.000123"}, Rounded{123456.0, 6, "123456"},
                    Rounded{1234567.0, 6, "1.23457e+06"}, Rounded{999999.5, 6, "1e+06"},
                    Rounded{999999.4, 6, "999999"}, Rounded{1e15, 17, "1000000000000000"},
                    Rounded{1e17, 17, "1e+17"},
                    // Exact ties go to the even digit; precision 0 means 1, a negative one 6.
                    Rounded{0.125, 2, "0.12"}, Rounded{0.375, 2, "0.38"}, Rounded{2.5, 1, "2"},
                    Rounded{3.5, 1, "4"}, Rounded{1.5, 0, "2"}, Rounded{2.5, 0, "2"},
                    Rounded{1.0 / 3, -1, "0.333333"}, Rounded{1.0 / 3, 4, "0.3333"},
                    Rounded{0.1, 17, "0.10000000000000001"},
                    Rounded{5e-324, 17, "4.9406564584124654e-324"},
                    Rounded{1.7976931348623157e+308, 17, "1.7976931348623157e+308"},
                    // Beyond 17 digits: the exact ones, trailing zeros dropped.
                    Rounded{0.5, 30, "0.5"},
                    Rounded{kLargestSubnormal, 30, "2.22507385850720088902458687609e-308"}));

// A text fits a buffer of its length; one character less gives the buffer's end and an error.
void ExpectRoomNeeded(const std::function<std::to_chars_result(char*, char*)>& write,
                      std::size_t length) {
  char text[32];
  const std::to_chars_result tooSmall = write(text, text + length - 1);
  EXPECT_EQ(tooSmall.ec, std::errc::value_too_large) << length;
  EXPECT_EQ(tooSmall.ptr, text + length - 1) << length;
  const std::to_chars_result fits = write(text, text + length);
  EXPECT_EQ(fits.ec, std::errc()) << length;
  EXPECT_EQ(fits.ptr, text + length) << length;
}

TEST(DecimalText, NeedsRoomForTheWholeText) {
  ExpectRoomNeeded([](char* first, char* last) { return ShortestChars(first, last, 0.0); }, 1);
  ExpectRoomNeeded([](char* first, char* last) { return ShortestChars(first, last, -0.125); }, 6);
  ExpectRoomNeeded([](char* first, char* last) { return ShortestChars(first, last, -kNaN); }, 4);
  ExpectRoomNeeded([](char* first, char* last) { return GeneralChars(first, last, 1.0 / 3, 6); },
                   8);
}

TEST(DecimalText, HugePrecisionsCostOnlyTheirText) {
  EXPECT_EQ(GeneralText(0.5, 1'000'000'000), "0.5");
  EXPECT_EQ(GeneralText(1e300, std::numeric_limits<int>::max()).size(), 301u);
}

struct Digits {
  ExtendedBits Value;
  int Count;
  const char* Digits;
  int Power;
};

void PrintTo(const Digits& d, std::ostream* out) {
  PrintTo(d.Value, out);
  *out << " to " << d.Count << " digits";
}

class RoundedDigitsTest : public testing::TestWithParam<Digits> {};

TEST_P(RoundedDigitsTest, RoundsExactValueToEven) {
  const Digits& d = GetParam();
  const RoundedDecimal rounded = RoundedDigits(Extended::FromBits(d.Value), d.Count);
  EXPECT_EQ(rounded.Digits, d.Digits);
  EXPECT_EQ(rounded.Power, d.Power);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundedDigitsTest,
    testing::Values(
        Digits{{0x8000000000000000, 0x3FFF}, 1, "1", 0},
        // The largest value, the smallest subnormal, normal/subnormal boundary.
        Digits{{0xFFFFFFFFFFFFFFFF, 0x7FFE}, 18, "118973149535723177", 4932},
        Digits{{0x0000000000000001, 0x0000}, 18, "364519953188247460", -4951},
        Digits{{0x0000000000000001, 0x0000}, 25, "3645199531882474602528406", -4951},
        Digits{{0x8000000000000000, 0x0001}, 20, "33621031431120935063", -4932},
        Digits{{0x7FFFFFFFFFFFFFFF, 0x0000}, 19, "3362103143112093506", -4932},
        // 576460752303423488.5: a tie at 18 digits, exact at 19.
        Digits{{0x8000000000000008, 0x403A}, 18, "576460752303423488", 17},
        Digits{{0x8000000000000008, 0x403A}, 19, "5764607523034234885", 17},
        // 999999999999999999.5 carries into a digit more.
        Digits{{0xDE0B6B3A763FFFF8, 0x403A}, 18, "100000000000000000", 18},
        Digits{{0xCCCCCCCCCCCCCCCD, 0x3FFB}, 40, "1000000000000000000013552527156068805425", -1},
        // -2.5: the magnitude's digits.
        Digits{{0xA000000000000000, 0xC000}, 1, "2", 0}));

#if defined(__cpp_lib_to_chars)

// Doubles of every kind: random bits, subnormals, powers of two, whole numbers, short decimals and
// values with few binary digits, whose exact decimals end in 5 and so make ties when rounded.
class RandomDoubles {
 public:
  double Next() {
    switch (random_() % 7) {
      case 0:
        return BitCast<double>(random_());
      case 1:
        return BitCast<double>(random_() >> 12 | (random_() & 1) << 63);
      case 2:
        return std::ldexp(1.0, static_cast<int>(random_() % 2098) - 1074);
      case 3:
        return static_cast<double>(random_() >> (random_() % 64));
      case 4: {
        const double mantissa = static_cast<double>(random_() % 100000) / 1000;
        return mantissa * std::pow(10.0, static_cast<int>(random_() % 600) - 300);
      }
      case 5:
        return std::ldexp(static_cast<double>(random_() % 100000 * 2 + 1),
                          -static_cast<int>(random_() % 40));
      default:
        return std::nextafter(std::ldexp(1.0, static_cast<int>(random_() % 2000) - 1000),
                              (random_() & 1) != 0 ? kInfinity : 0.0);
    }
  }
  int Precision() {
    switch (random_() % 8) {
      case 0:
        return static_cast<int>(random_() % 800) - 1;
      case 1:
        return static_cast<int>(random_() % 40);
      default:
        return static_cast<int>(random_() % 21);
    }
  }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

 private:
  std::mt19937_64 random_{314159};
};

// Compares a whole text, and for a buffer cut short the result, as std::to_chars gives them.
template <class Ours, class Theirs>
bool SameAsToChars(RandomDoubles& doubles, double value, Ours ours, Theirs theirs) {
  char expected[1200];
  char actual[1200];
  const std::to_chars_result want = theirs(expected, expected + sizeof expected);
  const std::to_chars_result got = ours(actual, actual + sizeof actual);
  const std::string wanted(expected, want.ptr);
  if (got.ec != std::errc() || std::string(actual, got.ptr) != wanted) {
    ADD_FAILURE() << std::hexfloat << value << ": '" << std::string(actual, got.ptr) << "', not '"
                  << wanted << "'";
    return false;
  }
  const std::size_t room = doubles.Below(wanted.size() + 1);
  const std::to_chars_result cutWant = theirs(expected, expected + room);
  const std::to_chars_result cutGot = ours(actual, actual + room);
  if (cutGot.ec != cutWant.ec || cutGot.ptr - actual != cutWant.ptr - expected) {
    ADD_FAILURE() << std::hexfloat << value << " in " << room << " characters";
    return false;
  }
  return true;
}

TEST(DecimalTextComparison, ShortestAsToChars) {
  RandomDoubles doubles;
  int failures = 0;
  for (int k = 0; k < 100000 && failures < 5; ++k) {
    const double value = doubles.Next();
    failures += !SameAsToChars(
        doubles, value,
        [value](char* first, char* last) { return ShortestChars(first, last, value); },
        [value](char* first, char* last) { return std::to_chars(first, last, value); });
  }
}

TEST(DecimalTextComparison, GeneralAsToChars) {
  RandomDoubles doubles;
  int failures = 0;
  for (int k = 0; k < 100000 && failures < 5; ++k) {
    const double value = doubles.Next();
    const int precision = doubles.Precision();
    failures += !SameAsToChars(
        doubles, value,
        [=](char* first, char* last) { return GeneralChars(first, last, value, precision); },
        [=](char* first, char* last) {
          return std::to_chars(first, last, value, std::chars_format::general, precision);
        });
  }
}

#endif

}  // namespace
}  // namespace rlc
