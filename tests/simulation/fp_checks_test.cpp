/*
 * Tests the checks that turn a floating-point result into either a usable value or a typed
 * exception. StoreDouble narrows an extended value to a double, Divide tells its two kinds of zero
 * divisor apart, and RoundToInt64 guards the integer range. The last test fixes the messages and
 * base classes of the errors they throw.
 */
#include "common/fp_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rlc {
namespace {

TEST(StoreDouble, FaultsOnlyOnNonFiniteResults) {
  const Extended one{1};
  EXPECT_EQ(StoreDouble(Extended{1.5}), 1.5);
  // 2^-13000 is an ordinary extended value but far below the smallest double, 2^-1074, so it
  // becomes 0 without a fault.
  EXPECT_EQ(StoreDouble(ScaleByPowerOfTwo(one, -13000)), 0);  // underflow is masked
  EXPECT_THROW(StoreDouble(ScaleByPowerOfTwo(one, 1030)), EOverflow);
  EXPECT_THROW(StoreDouble(ScaleByPowerOfTwo(-one, 1030)), EOverflow);
  EXPECT_THROW(StoreDouble(Extended{} / Extended{}), EInvalidOp);
}

// Between 2^1024 and 2^1025 the double's exponent is its infinity's: a store there overflows, and
// must never read as the NaN of an invalid operation. The largest double and what rounds to it
// stay.
struct TopCase {
  const char* name;
  // The 64-bit significand with its leading one written out, then the sign bit and the exponent
  // plus 16383: 0x43FE stands for 2^1023, and 0xC3FF for 2^1024 with a minus sign.
  ExtendedBits value;
  bool overflows;
};

class StoreDoubleAtTheTop : public ::testing::TestWithParam<TopCase> {};

TEST_P(StoreDoubleAtTheTop, OverflowsOnlyBeyondTheLargestDouble) {
  const Extended value = Extended::FromBits(GetParam().value);
  if (GetParam().overflows) {
    EXPECT_THROW(StoreDouble(value), EOverflow);
  } else {
    EXPECT_EQ(std::fabs(StoreDouble(value)), 0x1.fffffffffffffp1023);
  }
}

// A double drops the lowest 11 bits of the significand, so half a step is 0x400. Ending in FBFF,
// the value is 0x3FF above the largest double and rounds back to it; ending in FC00 it is a tie,
// which goes to the even neighbour, 2^1024, and overflows.
INSTANTIATE_TEST_SUITE_P(
    Edges, StoreDoubleAtTheTop,
    ::testing::Values(
        TopCase{"largest_double", {0xFFFF'FFFF'FFFF'F800, 0x43FE}, false},
        TopCase{"below_half_a_step_above_it", {0xFFFF'FFFF'FFFF'FBFF, 0x43FE}, false},
        TopCase{"half_a_step_above_it", {0xFFFF'FFFF'FFFF'FC00, 0x43FE}, true},
        TopCase{"just_below_2_1024", {0xFFFF'FFFF'FFFF'FFFF, 0x43FE}, true},
        TopCase{"two_1024", {0x8000'0000'0000'0000, 0x43FF}, true},
        TopCase{"two_1024_with_a_last_double_bit", {0x8000'0000'0000'0800, 0x43FF}, true},
        TopCase{"minus_two_1024_with_the_lowest_bit", {0x8000'0000'0000'0001, 0xC3FF}, true},
        TopCase{"just_below_2_1025", {0xFFFF'FFFF'FFFF'FFFF, 0x43FF}, true},
        TopCase{"minus_just_below_2_1025", {0xFFFF'FFFF'FFFF'FFFF, 0xC3FF}, true},
        TopCase{"two_1025", {0x8000'0000'0000'0000, 0x4400}, true}),
    [](const auto& info) { return info.param.name; });

TEST(Divide, TellsZeroDivideFromInvalid) {
  EXPECT_EQ(Divide(Extended{3}, Extended{2}), 1.5);
  EXPECT_THROW(Divide(Extended{1}, Extended{0}), EZeroDivide);
  // The sign of the zero makes no difference; only a zero dividend turns the fault into an invalid
  // operation.
  EXPECT_THROW(Divide(Extended{-1}, Extended{-0.0}), EZeroDivide);
  EXPECT_THROW(Divide(Extended{0}, Extended{0}), EInvalidOp);
}

TEST(RoundToInt64, RoundsHalvesToEvenAndFaultsOutsideTheRange) {
  EXPECT_EQ(RoundToInt64(37.5), 38);
  EXPECT_EQ(RoundToInt64(112.5), 112);
  EXPECT_EQ(RoundToInt64(262.5), 262);
  EXPECT_EQ(RoundToInt64(-12.5), -12);
  // The range is not symmetric: -2^63 is the smallest 64-bit integer, while 2^63 is one more than
  // the largest.
  EXPECT_EQ(RoundToInt64(-0x1p63), std::numeric_limits<std::int64_t>::min());
  EXPECT_THROW(RoundToInt64(0x1p63), EInvalidOp);
  EXPECT_THROW(RoundToInt64(-0x1p64), EInvalidOp);
  EXPECT_THROW(RoundToInt64(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

TEST(ErrorKinds, CarryTheirTextsAndTheirPlaceInTheTree) {
  EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
  EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
  EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
  // Binding the temporary to a const reference keeps it alive to the end of the test, so the casts
  // below still see an EOverflow.
  const EMathError& math = EOverflow();
  EXPECT_NE(dynamic_cast<const EExternal*>(&math), nullptr);
  EXPECT_EQ(dynamic_cast<const EConvertError*>(static_cast<const Exception*>(&math)), nullptr);
}

}  // namespace
}  // namespace rlc
