#include "extended/extended_parts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace rlc {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

struct PartsCase {
  const char* Name;
  ExtendedBits Bits;
  ExtendedParts Expected;
};

void PrintTo(const PartsCase& c, std::ostream* out) {
  *out << c.Name;
}

class DecomposeTest : public testing::TestWithParam<PartsCase> {};

// The value is (-1)^Negative · Significand · 2^Exponent, and composing the parts gives it back.
TEST_P(DecomposeTest, GivesSignSignificandAndExponent) {
  const PartsCase& c = GetParam();
  const ExtendedParts parts = Decompose(Extended::FromBits(c.Bits));
  EXPECT_EQ(parts.Negative, c.Expected.Negative);
  EXPECT_EQ(parts.Significand, c.Expected.Significand);
  EXPECT_EQ(parts.Exponent, c.Expected.Exponent);
  EXPECT_EQ(Extended::Compose(parts.Negative, parts.Significand, parts.Exponent).Bits(), c.Bits);
}

// The exponents by hand: a normal field f stands for 2^(f - 16383) times the significand read as
// 1.xxx, that is 2^(f - 16446) times the integer; a subnormal's field 0 weighs as field 1.
INSTANTIATE_TEST_SUITE_P(
    Values, DecomposeTest,
    testing::Values(
        PartsCase{"one", {kIntegerBit, 0x3fff}, {false, kIntegerBit, -63}},
        PartsCase{"minus_three_quarters",
                  {0xC000'0000'0000'0000, 0xBFFE},
                  {true, 0xC000'0000'0000'0000, -64}},
        PartsCase{"smallest_normal", {kIntegerBit, 0x0001}, {false, kIntegerBit, -16445}},
        PartsCase{"largest_subnormal", {kIntegerBit - 1, 0x0000}, {false, kIntegerBit - 1, -16445}},
        PartsCase{"smallest_subnormal", {1, 0x8000}, {true, 1, -16445}},
        PartsCase{"largest", {~std::uint64_t{0}, 0x7ffe}, {false, ~std::uint64_t{0}, 16320}},
        PartsCase{"zero", {0, 0x0000}, {false, 0, -16445}},
        PartsCase{"minus_zero", {0, 0x8000}, {true, 0, -16445}}),
    [](const testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace rlc
