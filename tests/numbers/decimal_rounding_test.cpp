// Field texts on and beside the places where rounding to the extended format turns: ties of the
// 64th bit, the ends of the range, the cut of long digit strings. The expected bits were worked out
// with exact rational arithmetic (Python's fractions), apart from the code under test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/errors.h"
#include "extended/extended.h"
#include "numbers/extended_bits_printer.h"
#include "numbers/field_conversion.h"

namespace rlc {
namespace {

// The exact decimal text of m * 2^e: its integer for e >= 0, else the digits of m * 5^-e as
// "d.ddd...e<power>", within the exponents a field reads. Worked out here on base-10^9 limbs, apart
// from the code under test.
std::string ExactText(const std::string& m, int e) {
  constexpr std::uint32_t kBase = 1'000'000'000;
  std::vector<std::uint32_t> limbs{0};  // the lowest first
  const auto multiplyAdd = [&limbs](std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
  };
  for (const char digit : m) multiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
  // Powers of 2 or 5 that fit 32 bits at a time: every test process builds these texts, and under
  // an emulator a factor at a time costs a noticeable part of a second.
  const std::uint32_t factor = e >= 0 ? 2 : 5;
  const int perStep = e >= 0 ? 31 : 13;
  for (int k = e >= 0 ? e : -e; k > 0; k -= perStep) {
    std::uint32_t power = 1;
    for (int j = 0; j < std::min(k, perStep); ++j) power *= factor;
    multiplyAdd(power, 0);
  }
  std::string text = std::to_string(limbs.back());
  for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    text += std::string(9 - part.size(), '0') + part;
  }
  if (e >= 0) return text;
  const int power = static_cast<int>(text.size()) - 1 + e;
  return text.substr(0, 1) + "." + text.substr(1) + "e" + std::to_string(power);
}

// The text with its last digit (before any exponent) moved by delta, which the digit allows.
std::string Nudged(std::string text, int delta) {
  const std::size_t exponent = text.find('e');
  char& last = text[(exponent == std::string::npos ? text.size() : exponent) - 1];
  last = static_cast<char>(last + delta);
  return text;
}

constexpr ExtendedBits kOverflows{0x8000000000000000, 0x7FFF};

struct Rounding {
  std::string Name;
  std::string Text;
  ExtendedBits Bits;  // kOverflows: rejected as beyond the range
};

void PrintTo(const Rounding& rounding, std::ostream* out) {
  *out << rounding.Name << " '" << rounding.Text.substr(0, 40)
       << (rounding.Text.size() > 40 ? "...'" : "'");
}

class RoundingTest : public testing::TestWithParam<Rounding> {};

TEST_P(RoundingTest, ReadsNearestExtended) {
  const Rounding& rounding = GetParam();
  if (rounding.Bits == kOverflows) {
    EXPECT_THROW(StrToFloat(rounding.Text, '.'), EConvertError);
    return;
  }
  EXPECT_EQ(StrToFloat(rounding.Text, '.').Bits(), rounding.Bits);
}

// Halfway points written out in full, with the texts one unit of their last digit either side.
const std::string kOnePlusHalfUlp = ExactText("18446744073709551617", -64);        // 1 + 2^-64
const std::string kOnePlusThreeHalfUlps = ExactText("18446744073709551619", -64);  // 1 + 3 * 2^-64
const std::string kPastLargest = ExactText("36893488147419103231", 16319);  // (2^65 - 1) * 2^16319
const std::string kHalfSmallest = ExactText("1", -16446);                   // 2^-16446
const std::string kThreeHalvesSmallest = ExactText("3", -16446);
const std::string kBelowSmallestNormal = ExactText("18446744073709551615", -16446);

const std::string kZeros11579(11579, '0');

INSTANTIATE_TEST_SUITE_P(
    FieldTexts, RoundingTest,
    testing::Values(
        // Between 2^64 and 2^65 adjacent values are 2 apart: odd integers are ties.
        Rounding{"TwoTo64", "18446744073709551616", {0x8000000000000000, 0x403F}},
        Rounding{"TwoTo64PlusOneTiesDown", "18446744073709551617", {0x8000000000000000, 0x403F}},
        Rounding{"TwoTo64PlusTwo", "18446744073709551618", {0x8000000000000001, 0x403F}},
        Rounding{"TwoTo64PlusThreeTiesUp", "18446744073709551619", {0x8000000000000002, 0x403F}},
        Rounding{"OnePlusHalfUlpTiesDown", kOnePlusHalfUlp, {0x8000000000000000, 0x3FFF}},
        Rounding{"BelowOnePlusHalfUlp", Nudged(kOnePlusHalfUlp, -1), {0x8000000000000000, 0x3FFF}},
        Rounding{"AboveOnePlusHalfUlp", Nudged(kOnePlusHalfUlp, 1), {0x8000000000000001, 0x3FFF}},
        Rounding{"OnePlusThreeHalfUlpsTiesUp", kOnePlusThreeHalfUlps, {0x8000000000000002, 0x3FFF}},
        Rounding{"BelowOnePlusThreeHalfUlps",
                 Nudged(kOnePlusThreeHalfUlps, -1),
                 {0x8000000000000001, 0x3FFF}},
        Rounding{"AboveOnePlusThreeHalfUlps",
                 Nudged(kOnePlusThreeHalfUlps, 1),
                 {0x8000000000000002, 0x3FFF}},
        // 3 * 10^27 = 3 * 5^27 * 2^27, and 3 * 5^27 has 65 bits: a tie among few digits.
        Rounding{"ThreeE27TiesToEven", "3e27", {0x9B18AB5DF7180B6C, 0x405A}},
        Rounding{"BelowThreeE27", "2.999999999999999999e27", {0x9B18AB5DF7180B68, 0x405A}},
        Rounding{"AboveThreeE27", "3.000000000000000001e27", {0x9B18AB5DF7180B6F, 0x405A}},
        // Either side of 19 digits and of ten to the 27th.
        Rounding{"TenTo27", "1e27", {0xCECB8F27F4200F3A, 0x4058}},
        Rounding{"TenTo28", "1e28", {0x813F3978F8940984, 0x405C}},
        Rounding{"TenToMinus27", "1e-27", {0x9E74D1B791E07E48, 0x3FA5}},
        Rounding{"TenToMinus28", "1e-28", {0xFD87B5F28300CA0E, 0x3FA1}},
        Rounding{"NineteenDigitsTimesTenToMinus27",
                 "1234567890123456789e-27",
                 {0xA9AD7EFAD7436E80, 0x3FE1}},
        Rounding{"TwentyDigitsTimesTenToMinus27",
                 "12345678901234567891e-27",
                 {0xD418DEB98D144A22, 0x3FE4}},
        Rounding{"NineteenNines", "9999999999999999999", {0x8AC7230489E7FFFF, 0x403E}},
        Rounding{"TwentyNines", "99999999999999999999", {0xAD78EBC5AC620000, 0x4041}},
        // The largest finite value, (2^64 - 1) * 2^16320, and the tie above it, which rounds to
        // the even 2^16384: beyond the range.
        Rounding{"Largest", ExactText("18446744073709551615", 16320), {0xFFFFFFFFFFFFFFFF, 0x7FFE}},
        Rounding{"LargestShort", "1.18973149535723176502e4932", {0xFFFFFFFFFFFFFFFF, 0x7FFE}},
        Rounding{"NegativeLargest",
                 "-" + ExactText("18446744073709551615", 16320),
                 {0xFFFFFFFFFFFFFFFF, 0xFFFE}},
        Rounding{"BelowFirstOverflow", Nudged(kPastLargest, -1), {0xFFFFFFFFFFFFFFFF, 0x7FFE}},
        Rounding{"FirstOverflow", kPastLargest, kOverflows},
        Rounding{"NegativeFirstOverflow", "-" + kPastLargest, kOverflows},
        Rounding{"OverLargest", "1.2e4932", kOverflows},
        // The smallest subnormal, 2^-16445, and the tie below it, which rounds to the even zero.
        Rounding{"Smallest", ExactText("1", -16445), {0x0000000000000001, 0x0000}},
        Rounding{"SmallestShort", "3.6451995318824746025e-4951", {0x0000000000000001, 0x0000}},
        Rounding{"NegativeSmallest", "-" + ExactText("1", -16445), {0x0000000000000001, 0x8000}},
        Rounding{"HalfSmallestTiesToZero", kHalfSmallest, {0x0000000000000000, 0x0000}},
        Rounding{"NegativeHalfSmallest", "-" + kHalfSmallest, {0x0000000000000000, 0x8000}},
        Rounding{"BelowHalfSmallest", Nudged(kHalfSmallest, -1), {0x0000000000000000, 0x0000}},
        Rounding{"AboveHalfSmallest", Nudged(kHalfSmallest, 1), {0x0000000000000001, 0x0000}},
        Rounding{"BelowHalfSmallestShort", "1.8e-4951", {0x0000000000000000, 0x0000}},
        Rounding{"AboveHalfSmallestShort", "1.9e-4951", {0x0000000000000001, 0x0000}},
        Rounding{"NegativeAboveHalfSmallest", "-1.9e-4951", {0x0000000000000001, 0x8000}},
        Rounding{"FarBelowHalfSmallest", "9.9e-4952", {0x0000000000000000, 0x0000}},
        Rounding{"ThreeHalvesSmallestTiesUp", kThreeHalvesSmallest, {0x0000000000000002, 0x0000}},
        Rounding{"BelowThreeHalvesSmallest",
                 Nudged(kThreeHalvesSmallest, -1),
                 {0x0000000000000001, 0x0000}},
        // The largest subnormal, (2^63 - 1) * 2^-16445, the smallest normal, 2^-16382, and the
        // tie between them, which rounds to the even normal.
        Rounding{"LargestSubnormal",
                 ExactText("9223372036854775807", -16445),
                 {0x7FFFFFFFFFFFFFFF, 0x0000}},
        Rounding{"SmallestNormal", ExactText("1", -16382), {0x8000000000000000, 0x0001}},
        Rounding{
            "NegativeSmallestNormal", "-" + ExactText("1", -16382), {0x8000000000000000, 0x8001}},
        Rounding{"BelowSmallestNormalTiesUp", kBelowSmallestNormal, {0x8000000000000000, 0x0001}},
        Rounding{"BelowTheTie", Nudged(kBelowSmallestNormal, -1), {0x7FFFFFFFFFFFFFFF, 0x0000}},
        Rounding{"AboveTheTie", Nudged(kBelowSmallestNormal, 1), {0x8000000000000000, 0x0001}},
        // Digits past the 11600th are cut and stand for one nonzero digit; the last nonzero
        // digit of 2^64 + 1 + 10^-11580 is the 11601st, of 2^64 + 1 + 10^-11579 the 11600th.
        Rounding{"TieThenDigit11601",
                 "18446744073709551617." + kZeros11579 + "01",
                 {0x8000000000000001, 0x403F}},
        Rounding{"TieThenDigit11600",
                 "18446744073709551617." + kZeros11579 + "1",
                 {0x8000000000000001, 0x403F}},
        Rounding{"JustBelowTie",
                 "18446744073709551616." + std::string(11600, '9'),
                 {0x8000000000000000, 0x403F}},
        Rounding{"NegativeZero", "-0.000e7", {0x0000000000000000, 0x8000}}),
    [](const auto& info) { return info.param.Name; });

// The texts are the intended ones: their lengths were worked out with the expected bits.
TEST(ExactText, WritesEveryDigit) {
  EXPECT_EQ(kOnePlusHalfUlp,
            "1.0000000000000000000542101086242752217003726400434970855712890625e0");
  EXPECT_EQ(kPastLargest.size(), 4933u);
  EXPECT_EQ(kPastLargest.substr(0, 24), "118973149535723176505351");
  EXPECT_EQ(kHalfSmallest.size(), 11503u);
  EXPECT_EQ(kHalfSmallest.substr(0, 26), "1.822599765941237301264202");
  EXPECT_EQ(kHalfSmallest.substr(11494), "625e-4951");
  EXPECT_EQ(kBelowSmallestNormal.size(), 11522u);
  EXPECT_EQ(kBelowSmallestNormal.substr(0, 26), "3.362103143112093506080417");
  EXPECT_EQ(kBelowSmallestNormal.substr(11513), "375e-4932");
}

}  // namespace
}  // namespace rlc
