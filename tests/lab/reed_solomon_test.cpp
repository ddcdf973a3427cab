#include "lab/reed_solomon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rlc {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct ProductCase {
  std::uint8_t A;
  std::uint8_t B;
  std::uint8_t Expected;
};

// Products of polynomials over GF(2) reduced by x^8 + x^4 + x^3 + x^2 + 1, by hand.
TEST(GfMultiply, ReducesByTheFieldPolynomial) {
  const ProductCase cases[] = {
      {0, 0xff, 0},       {1, 0xa7, 0xa7}, {3, 3, 5},  // (x + 1)^2 = x^2 + 1
      {2, 0x80, 0x1d},                                 // x^8 = x^4 + x^3 + x^2 + 1
      {3, 0x80, 0x9d},                                 // x^8 + x^7
      {0x80, 0x80, 0x13},  // x^14 = x^6·x^8 = x^10 + x^9 + x^8 + x^6 = x^4 + x + 1
  };
  for (const ProductCase& c : cases) {
    EXPECT_EQ(GfMultiply(c.A, c.B), c.Expected) << int{c.A} << " * " << int{c.B};
    EXPECT_EQ(GfMultiply(c.B, c.A), c.Expected) << int{c.B} << " * " << int{c.A};
  }
}

// α = 2 generates the field: its powers meet 1 first at the 255th.
TEST(GfMultiply, TwoHasOrder255) {
  std::uint8_t power = 1;
  for (int k = 1; k < 255; ++k) {
    power = GfMultiply(power, 2);
    ASSERT_NE(power, 1) << "at the power " << k;
  }
  EXPECT_EQ(GfMultiply(power, 2), 1);
}

TEST(RsGenerator, IsTheProductOfXPlusThePowersOfTwo) {
  EXPECT_EQ(RsGenerator(0), Bytes{1});
  EXPECT_EQ(RsGenerator(1), (Bytes{1, 1}));     // x + 1
  EXPECT_EQ(RsGenerator(2), (Bytes{1, 3, 2}));  // (x + 1)(x + 2) = x^2 + 3x + 2
  // (x^2 + 3x + 2)(x + 4) = x^3 + (3 + 4)x^2 + (3·4 + 2)x + 2·4, with 3·4 = 12 and + as XOR.
  EXPECT_EQ(RsGenerator(3), (Bytes{1, 7, 14, 8}));
}

struct RemainderCase {
  Bytes Data;
  int Degree;
  Bytes Expected;
};

TEST(RsRemainder, IsTheDataShiftedModuloTheGenerator) {
  const RemainderCase cases[] = {
      // x^2 = 3x + 2 modulo x^2 + 3x + 2.
      {{1}, 2, {3, 2}},
      {{0x80}, 2, {0x9d, 0x1d}},
      // x^3 = x(3x + 2) = 3(3x + 2) + 2x = (5 + 2)x + 6.
      {{1, 0}, 2, {7, 6}},
      {{0, 0, 0}, 3, {0, 0, 0}},
      // The standard's worked example: "01234567" in numeric mode at 1-M.
      {{16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17},
       10,
       {165, 36, 212, 193, 237, 54, 199, 135, 44, 85}},
  };
  for (const RemainderCase& c : cases)
    EXPECT_EQ(RsRemainder(c.Data, c.Degree), c.Expected) << c.Data.size() << " codewords";
}

}  // namespace
}  // namespace rlc
