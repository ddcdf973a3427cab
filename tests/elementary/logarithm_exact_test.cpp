// Values that need no oracle: the logarithms of 1 and of the powers of ten the format holds, the
// ends of the range, and where a power of ten overflows or underflows.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "elementary/logarithm.h"

namespace rlc {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

Extended Make(std::uint16_t signExponent, std::uint64_t significand) {
  return Extended::FromBits({significand, signExponent});
}

TEST(Log, OfOneIsZero) {
  EXPECT_EQ(Log(Extended{1}).Bits(), Extended{}.Bits());
  EXPECT_EQ(Log10(Extended{1}).Bits(), Extended{}.Bits());
}

// At the powers the format holds: the products of tens are exact up to 10^27, as 5^27 < 2^64.
TEST(Log10, IsExactAtPowersOfTen) {
  Extended power{1};
  for (int n = 0; n <= 27; ++n, power = power * 10.0) EXPECT_EQ(Log10(power), Extended{n}) << n;
}

struct Special {
  const char* Name;
  Extended X;
  Extended Expected;
};

void PrintTo(const Special& s, std::ostream* out) {
  *out << s.Name;
}

class LogarithmsAt : public testing::TestWithParam<Special> {};

// Both logarithms give the x87's answers at the ends: -infinity at either zero, the value itself at
// +infinity and for a NaN (quieted), the invalid operation's NaN below zero.
TEST_P(LogarithmsAt, TheEndsOfTheRange) {
  EXPECT_EQ(Log(GetParam().X).Bits(), GetParam().Expected.Bits());
  EXPECT_EQ(Log10(GetParam().X).Bits(), GetParam().Expected.Bits());
}

const Extended kInfinity = Make(0x7fff, kIntegerBit);
const Extended kIndefinite = Make(0xffff, 0xC000'0000'0000'0000);

INSTANTIATE_TEST_SUITE_P(
    Values, LogarithmsAt,
    testing::Values(Special{"zero", Extended{}, -kInfinity},
                    Special{"minus_zero", -Extended{}, -kInfinity},
                    Special{"infinity", kInfinity, kInfinity},
                    Special{"minus_infinity", -kInfinity, kIndefinite},
                    Special{"minus_one", Extended{-1}, kIndefinite},
                    Special{"minus_smallest", Make(0x8000, 1), kIndefinite},
                    Special{"quiet_nan", Make(0x7fff, 0xC000'0000'0000'1234),
                            Make(0x7fff, 0xC000'0000'0000'1234)},
                    Special{"signaling_nan", Make(0x7fff, 0x8000'0000'0000'1234),
                            Make(0x7fff, 0xC000'0000'0000'1234)}),
    [](const testing::TestParamInfo<Special>& info) { return std::string(info.param.Name); });

TEST(Pow10, OverflowsAndUnderflowsAtTheEndsOfTheRange) {
  EXPECT_TRUE(IsFinite(Pow10(4932)));
  EXPECT_EQ(Pow10(4933).Bits(), kInfinity.Bits());
  EXPECT_EQ(Pow10(INT_MAX).Bits(), kInfinity.Bits());
  // 10^-4950 is about 2.8 times the smallest subnormal, 10^-4952 below half of it.
  EXPECT_GT(Pow10(-4950), Extended{});
  EXPECT_EQ(Pow10(-4952).Bits(), Extended{}.Bits());
  EXPECT_EQ(Pow10(INT_MIN).Bits(), Extended{}.Bits());
}

}  // namespace
}  // namespace rlc
