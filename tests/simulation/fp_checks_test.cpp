/*
 * Checks the helpers that turn extended results into doubles or integers and raise an exception
 * where the result cannot be represented, together with the exception classes they throw.
 */
#include "common/fp_checks.h"

#include <gtest/gtest.h>

#include <limits>

namespace rlc {
namespace {

TEST(StoreDouble, FaultsOnlyOnNonFiniteResults) {
  const Extended one{1};
  EXPECT_EQ(StoreDouble(Extended{1.5}), 1.5);
  // 2^-13000 fits the extended range but lies below the smallest double, 2^-1074, so it becomes 0
  // without a fault. 2^1030 is likewise finite until it is stored, as doubles end below 2^1024.
  EXPECT_EQ(StoreDouble(ScaleByPowerOfTwo(one, -13000)), 0);  // underflow is masked
  EXPECT_THROW(StoreDouble(ScaleByPowerOfTwo(one, 1030)), EOverflow);
  EXPECT_THROW(StoreDouble(ScaleByPowerOfTwo(-one, 1030)), EOverflow);
  EXPECT_THROW(StoreDouble(Extended{} / Extended{}), EInvalidOp);
}

TEST(Divide, TellsZeroDivideFromInvalid) {
  EXPECT_EQ(Divide(Extended{3}, Extended{2}), 1.5);
  EXPECT_THROW(Divide(Extended{1}, Extended{0}), EZeroDivide);
  // Neither the sign of the dividend nor that of the zero changes the kind of fault; only a zero
  // dividend does.
  EXPECT_THROW(Divide(Extended{-1}, Extended{-0.0}), EZeroDivide);
  EXPECT_THROW(Divide(Extended{0}, Extended{0}), EInvalidOp);
}

TEST(RoundToInt64, RoundsHalvesToEvenAndFaultsOutsideTheRange) {
  EXPECT_EQ(RoundToInt64(37.5), 38);
  EXPECT_EQ(RoundToInt64(112.5), 112);
  EXPECT_EQ(RoundToInt64(262.5), 262);
  EXPECT_EQ(RoundToInt64(-12.5), -12);
  // The range is not symmetric: -2^63 is the smallest 64-bit integer, while +2^63 is one more than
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
  // The reference keeps the whole EOverflow object alive, so the casts below look at its real type
  // and not at a sliced EMathError.
  const EMathError& math = EOverflow();
  EXPECT_NE(dynamic_cast<const EExternal*>(&math), nullptr);
  EXPECT_EQ(dynamic_cast<const EConvertError*>(static_cast<const Exception*>(&math)), nullptr);
}

}  // namespace
}  // namespace rlc
