// The software extended type against results of the x87 written out as bits (sign and exponent,
// then the significand with its integer bit), so that processors without the x87 check the same
// answers. Each row says what its corner is; the values it names in words are exact.

#include "extended/soft_extended.h"

#include <gtest/gtest.h>

#include <climits>
#include <compare>
#include <cstdint>
#include <ostream>
#include <type_traits>

namespace rlc {

// GoogleTest finds this by argument-dependent lookup, which searches rlc but not the unnamed
// namespace inside it, so it must stay out here. 1 prints as 3fff:8000000000000000, and the stream
// goes back to decimal for whatever follows.
void PrintTo(const ExtendedBits& bits, std::ostream* out) {
  *out << std::hex << bits.SignExponent << ':' << bits.Significand << std::dec;
}

namespace {

// Takes the sign and exponent first, the reverse of the order in the struct. The top bit of
// signExponent is the sign, the other 15 are the exponent plus 16383. X(0xc000,
// 0xc000000000000000) is -3: sign set, 0x4000 for 2^1, and a significand of 1.5.
constexpr ExtendedBits X(std::uint16_t signExponent, std::uint64_t significand) {
  return {significand, signExponent};
}

constexpr ExtendedBits kZero = X(0x0000, 0);
constexpr ExtendedBits kNegativeZero = X(0x8000, 0);
// The leading 1 is stored, unlike in a double, so even a power of two has bit 63 set.
constexpr ExtendedBits kOne = X(0x3fff, 0x8000000000000000);
constexpr ExtendedBits kMinusOne = X(0xbfff, 0x8000000000000000);
constexpr ExtendedBits kTwo = X(0x4000, 0x8000000000000000);
constexpr ExtendedBits kThree = X(0x4000, 0xc000000000000000);
constexpr ExtendedBits kHalf = X(0x3ffe, 0x8000000000000000);
// Steps are uneven around 1: upwards the next value is 2^-63 away, downwards only 2^-64. Many
// rounding rows below rest on this.
constexpr ExtendedBits kOnePlusUlp = X(0x3fff, 0x8000000000000001);       // 1 + 2^-63
constexpr ExtendedBits kOneMinusHalfUlp = X(0x3ffe, 0xffffffffffffffff);  // 1 - 2^-64
constexpr ExtendedBits kTwoMinusUlp = X(0x3fff, 0xffffffffffffffff);      // 2 - 2^-63
// 0x7ffe is the highest exponent field of a finite value; 0x7fff is kept for infinities and NaNs.
constexpr ExtendedBits kMax = X(0x7ffe, 0xffffffffffffffff);
constexpr ExtendedBits kMinusMax = X(0xfffe, 0xffffffffffffffff);
constexpr ExtendedBits kMinNormal = X(0x0001, 0x8000000000000000);  // 2^-16382
// Exponent field 0 with bit 63 clear. It weighs the same as field 1, so adding one unit in the
// last place gives exactly kMinNormal, with no gap between them.
constexpr ExtendedBits kMaxSubnormal = X(0x0000, 0x7fffffffffffffff);
constexpr ExtendedBits kMinSubnormal = X(0x0000, 0x0000000000000001);  // 2^-16445
// Only bit 63 is set. With the same exponent field, any bit below it would make this a NaN.
constexpr ExtendedBits kInfinity = X(0x7fff, 0x8000000000000000);
constexpr ExtendedBits kMinusInfinity = X(0xffff, 0x8000000000000000);
// The x87's answer to an invalid operation: a NaN with the sign set, bit 62 set to mark it quiet,
// and no payload.
constexpr ExtendedBits kIndefinite = X(0xffff, 0xc000000000000000);
// Bit 62 is clear, which makes it signaling. The payload 5 lets a row show that quieting turns
// 0x8... into 0xc... and leaves the rest alone.
constexpr ExtendedBits kSignalingNaN = X(0x7fff, 0x8000000000000005);

SoftExtended S(ExtendedBits bits) {
  return SoftExtended::FromBits(bits);
}

// No implicit conversion: an operand of any type but double or SoftExtended must be converted on
// purpose, so no silent rounding to double or from long double slips in.
static_assert(!std::is_convertible_v<double, SoftExtended>);
static_assert(!std::is_convertible_v<int, SoftExtended>);
static_assert(!std::is_convertible_v<long double, SoftExtended>);
static_assert(!std::is_convertible_v<SoftExtended, double>);
// True as soon as one of the operators accepts the pair, so its negation says that none of them
// does. Negating MixesFully would prove much less: one missing operator would satisfy it.
template <class A, class B>
concept MixesAtAll = requires(A a, B b) {
  a + b;
}
|| requires(A a, B b) {
  a - b;
}
|| requires(A a, B b) {
  a* b;
}
|| requires(A a, B b) {
  a / b;
}
|| requires(A a, B b) {
  a == b;
}
|| requires(A a, B b) {
  a < b;
};
// Needs all six operators at once, so the asserts that use it fail if a single one goes missing.
template <class A, class B>
concept MixesFully = requires(A a, B b) {
  a + b;
  a - b;
  a* b;
  a / b;
  a == b;
  a < b;
};
template <class T>
concept HasSqrt = requires(T t) {
  Sqrt(t);
};
// Both orders are asserted for each type, since an overload may accept it on one side only.
static_assert(!MixesAtAll<SoftExtended, float> && !MixesAtAll<float, SoftExtended>);
static_assert(!MixesAtAll<SoftExtended, int> && !MixesAtAll<int, SoftExtended>);
static_assert(!MixesAtAll<SoftExtended, std::int64_t> && !MixesAtAll<std::int64_t, SoftExtended>);
static_assert(!MixesAtAll<SoftExtended, long double> && !MixesAtAll<long double, SoftExtended>);
static_assert(MixesFully<SoftExtended, double> && MixesFully<double, SoftExtended>);
static_assert(MixesFully<SoftExtended, SoftExtended> && HasSqrt<SoftExtended>);
// A Sqrt that accepted a plain double would have to convert it silently, which the conversion
// rules above forbid.
static_assert(!HasSqrt<double>);

// The conversions are exact, and work at compile time.
static_assert(SoftExtended().Bits() == kZero);
// The double's 53 bits move up by 11 places and the rest is zeros, so the result ends in d000. It
// is the double 0.1, not 1/10 rounded to 64 bits, which would end in cccd.
static_assert(SoftExtended(0.1).Bits() == X(0x3ffb, 0xccccccccccccd000));
static_assert(SoftExtended(-0.0).Bits() == kNegativeZero);
// The smallest subnormal double becomes a normal value here, so its leading bit has to be moved up
// to bit 63. The exponent field is 16383 - 1074 = 15309, or 0x3bcd.
static_assert(SoftExtended(0x1p-1074).Bits() == X(0x3bcd, 0x8000000000000000));
static_assert(SoftExtended(-0x1.8p-1073).Bits() == X(0xbbce, 0xc000000000000000));
static_assert(SoftExtended(0x1.fffffffffffffp1023).Bits() == X(0x43fe, 0xfffffffffffff800));
static_assert(SoftExtended(__builtin_inf()).Bits() == kInfinity);
// Zero has no leading bit to normalise by, so it is a case of its own.
static_assert(SoftExtended(std::int64_t{0}).Bits() == kZero);
static_assert(SoftExtended(-1).Bits() == kMinusOne);
// The magnitude 2^31 has no positive counterpart in int, so it cannot be had by negating the int.
// The field is 16383 + 31 = 0x401e, with the sign 0xc01e. INT64_MIN is the same case at 2^63.
static_assert(SoftExtended(INT_MIN).Bits() == X(0xc01e, 0x8000000000000000));
static_assert(SoftExtended(INT64_MIN).Bits() == X(0xc03e, 0x8000000000000000));
// All 63 bits survive, moved up by one place, hence the final e. Passing through a double would
// have rounded this to 2^63.
static_assert(SoftExtended(INT64_MAX).Bits() == X(0x403d, 0xfffffffffffffffe));
static_assert(SoftExtended::FromBits(kMax).Bits() == kMax);

TEST(SoftExtendedConversion, LoadsNaNDoublesQuieted) {
  // The double's payload moves to the top of the significand, and a signaling NaN is quieted.
  EXPECT_EQ(SoftExtended(__builtin_bit_cast(double, 0x7ff8000000000000)).Bits(),
            X(0x7fff, 0xc000000000000000));
  // The payload 1 moves up by 11 places to 0x800, bit 62 is set by the quieting, and the sign is
  // kept.
  EXPECT_EQ(SoftExtended(__builtin_bit_cast(double, 0xfff0000000000001)).Bits(),
            X(0xffff, 0xc000000000000800));
}

// A row of the table below. The operands are stored as bits so that signaling NaNs, subnormals and
// signed zeros can be written exactly.
struct BinaryCase {
  const char* What;
  // One of + - * /; the test takes anything but the first three as a division.
  char Operation;
  ExtendedBits A;
  ExtendedBits B;
  ExtendedBits Expected;
};

// To follow a row, compare with the last place of the result. At 1 that is 2^-63, so 2^-64, with
// the field 16383 - 64 = 0x3fbf, is exactly half of it, a tie. Ties go to the even significand: 1
// ends in 0 and stays, 1 + 2^-63 ends in 1 and moves up to end in 2. A single bit as low as 2^-127
// breaks the tie upwards, so bits that are shifted out must still be remembered.
constexpr BinaryCase kBinaryCases[] = {
    // Sums: ties at the 64th bit, the sticky bit beyond it, carries, cancellation.
    {"1 + 2^-64 ties to the even 1", '+', kOne, X(0x3fbf, 0x8000000000000000), kOne},
    {"(1 + 2^-63) + 2^-64 ties up to the even 1 + 2^-62", '+', kOnePlusUlp,
     X(0x3fbf, 0x8000000000000000), X(0x3fff, 0x8000000000000002)},
    {"1 + (2^-64 + 2^-127): a bit past the guard bits breaks the tie", '+', kOne,
     X(0x3fbf, 0x8000000000000001), kOnePlusUlp},
    {"1 + (2^-64 - 2^-128) stays below the tie", '+', kOne, X(0x3fbe, 0xffffffffffffffff), kOne},
    {"(2 - 2^-63) + 2^-64 carries into the exponent", '+', kTwoMinusUlp,
     X(0x3fbf, 0x8000000000000000), kTwo},
    {"1 - (1 - 2^-64) cancels exactly", '-', kOne, kOneMinusHalfUlp, X(0x3fbf, 0x8000000000000000)},
    {"1 - 2^-130 rounds back to 1", '-', kOne, X(0x3f7d, 0x8000000000000000), kOne},
    {"(1 + 2^-63) - 2^-64 ties down to the even 1", '-', kOnePlusUlp, X(0x3fbf, 0x8000000000000000),
     kOne},
    {"1 - 2^-65 ties back up to 1", '-', kOne, X(0x3fbe, 0x8000000000000000), kOne},
    {"1 - 3 2^-66: below 1 the step is 2^-64", '-', kOne, X(0x3fbe, 0xc000000000000000),
     kOneMinusHalfUlp},
    {"x - x is +0", '-', kThree, kThree, kZero},
    {"-x + x is +0", '+', X(0xc000, 0xc000000000000000), kThree, kZero},
    {"-0 + -0 is -0", '+', kNegativeZero, kNegativeZero, kNegativeZero},
    {"-0 - +0 is -0", '-', kNegativeZero, kZero, kNegativeZero},
    {"+0 + -0 is +0", '+', kZero, kNegativeZero, kZero},
    {"0 + a subnormal is that subnormal", '+', kNegativeZero, kMinSubnormal, kMinSubnormal},
    {"subnormals add exactly", '+', kMinSubnormal, kMinSubnormal, X(0x0000, 2)},
    {"the largest subnormal + the smallest reaches 2^-16382", '+', kMaxSubnormal, kMinSubnormal,
     kMinNormal},
    {"2^-16382 - the smallest subnormal is the largest subnormal", '-', kMinNormal, kMinSubnormal,
     kMaxSubnormal},
    {"the largest + a quarter of its step stays", '+', kMax, X(0x7fbd, 0x8000000000000000), kMax},
    {"the largest + half its step ties up to infinity", '+', kMax, X(0x7fbe, 0x8000000000000000),
     kInfinity},
    {"-largest - largest is -infinity", '-', kMinusMax, kMax, kMinusInfinity},
    {"infinity - infinity is invalid", '-', kInfinity, kInfinity, kIndefinite},
    {"infinity + -infinity is invalid", '+', kInfinity, kMinusInfinity, kIndefinite},
    {"-infinity + a number is -infinity", '+', kMinusInfinity, kMax, kMinusInfinity},
    {"a number - infinity is -infinity", '-', kOne, kInfinity, kMinusInfinity},
    // NaN operands come back quieted: a quiet one before a signaling one, then the larger
    // significand, then the positive one.
    {"a signaling NaN + 1 is quieted", '+', kSignalingNaN, kOne, X(0x7fff, 0xc000000000000005)},
    {"1 - a NaN keeps the NaN's sign", '-', kOne, X(0xffff, 0xc000000000000007),
     X(0xffff, 0xc000000000000007)},
    {"of two quiet NaNs the larger significand", '+', X(0x7fff, 0xc000000000000001),
     X(0xffff, 0xc000000000000002), X(0xffff, 0xc000000000000002)},
    {"of two equal quiet NaNs the positive one", '*', X(0xffff, 0xc000000000000003),
     X(0x7fff, 0xc000000000000003), X(0x7fff, 0xc000000000000003)},
    {"a quiet NaN before a signaling one with a larger payload", '/', kSignalingNaN,
     X(0xffff, 0xc000000000000001), X(0xffff, 0xc000000000000001)},
    {"of two signaling NaNs the larger, quieted", '-', X(0x7fff, 0x8000000000000001),
     X(0xffff, 0x8000000000000003), X(0xffff, 0xc000000000000003)},

    // Products.
    {"(1 + 2^-32)^2 = 1 + 2^-31 + 2^-64 ties to even", '*', X(0x3fff, 0x8000000080000000),
     X(0x3fff, 0x8000000080000000), X(0x3fff, 0x8000000100000000)},
    {"1.5 (1 + 2^-63) ties up to even", '*', X(0x3fff, 0xc000000000000000), kOnePlusUlp,
     X(0x3fff, 0xc000000000000002)},
    {"2 - 2^-64, a tie from an odd significand, carries to 2", '*', X(0x3fff, 0xf7f8400000000000),
     X(0x3fff, 0x8425296b5bdf0000), kTwo},
    {"(2 - 2^-63)(1 + 2^-63) = 2 + 2^-63 - 2^-126 falls short of a tie", '*', kTwoMinusUlp,
     kOnePlusUlp, kTwo},
    {"-0 * 5 is -0", '*', kNegativeZero, X(0x4001, 0xa000000000000000), kNegativeZero},
    {"-3 * -0 is +0", '*', X(0xc000, 0xc000000000000000), kNegativeZero, kZero},
    {"0 * infinity is invalid", '*', kZero, kMinusInfinity, kIndefinite},
    {"infinity * -2 is -infinity", '*', kInfinity, X(0xc000, 0x8000000000000000), kMinusInfinity},
    {"2^-16382 / 2 as a product is subnormal", '*', kMinNormal, kHalf,
     X(0x0000, 0x4000000000000000)},
    {"2^-16382 (1 - 2^-64) ties up to 2^-16382, a normal", '*', kMinNormal, kOneMinusHalfUlp,
     kMinNormal},
    {"2^-16382 (1 - 2^-63) is the largest subnormal", '*', kMinNormal,
     X(0x3ffe, 0xfffffffffffffffe), kMaxSubnormal},
    {"2^-16382 (1 + 2^-63) is normal", '*', kMinNormal, kOnePlusUlp, X(0x0001, 0x8000000000000001)},
    {"half the smallest subnormal ties to 0", '*', kMinSubnormal, kHalf, kZero},
    {"-half the smallest subnormal is -0", '*', kMinSubnormal, X(0xbffe, 0x8000000000000000),
     kNegativeZero},
    {"3/4 of the smallest subnormal rounds to it", '*', kMinSubnormal,
     X(0x3ffe, 0xc000000000000000), kMinSubnormal},
    {"1.5 times the smallest subnormal ties to 2 of them", '*', kMinSubnormal,
     X(0x3fff, 0xc000000000000000), X(0x0000, 2)},
    {"a subnormal tie broken by bits far below it", '*', X(0x0001, 0x8000000000000001),
     X(0x3ffd, 0x8000000000000001), X(0x0000, 0x2000000000000001)},
    {"2^16383 (2 - 2^-63) is the largest", '*', X(0x7ffe, 0x8000000000000000), kTwoMinusUlp, kMax},
    {"the largest (1 + 2^-63) overflows", '*', kMax, kOnePlusUlp, kInfinity},
    {"-the largest * 2 is -infinity", '*', kMinusMax, kTwo, kMinusInfinity},
    {"2^-16382 * 2^-16382 underflows to 0", '*', kMinNormal, kMinNormal, kZero},

    // Quotients.
    {"1 / 3", '/', kOne, kThree, X(0x3ffd, 0xaaaaaaaaaaaaaaab)},
    {"2 / 3", '/', kTwo, kThree, X(0x3ffe, 0xaaaaaaaaaaaaaaab)},
    {"-7 / 2 is exact", '/', X(0xc001, 0xe000000000000000), kTwo, X(0xc000, 0xe000000000000000)},
    {"1 / (1 - 2^-64) is just past a tie", '/', kOne, kOneMinusHalfUlp, kOnePlusUlp},
    {"(1 - 2^-64) / (1 + 2^-63) = 1 - 3 2^-64 + 3 2^-127 rounds down", '/', kOneMinusHalfUlp,
     kOnePlusUlp, X(0x3ffe, 0xfffffffffffffffd)},
    {"1 / -0 is -infinity", '/', kOne, kNegativeZero, kMinusInfinity},
    {"-1 / -0 is infinity", '/', kMinusOne, kNegativeZero, kInfinity},
    {"0 / 0 is invalid", '/', kZero, kNegativeZero, kIndefinite},
    {"infinity / infinity is invalid", '/', kInfinity, kMinusInfinity, kIndefinite},
    {"-5 / infinity is -0", '/', X(0xc001, 0xa000000000000000), kInfinity, kNegativeZero},
    {"infinity / -0 is -infinity", '/', kInfinity, kNegativeZero, kMinusInfinity},
    {"0 / -3 is -0", '/', kZero, X(0xc000, 0xc000000000000000), kNegativeZero},
    {"2^-16382 / 3 rounds among the subnormals", '/', kMinNormal, kThree,
     X(0x0000, 0x2aaaaaaaaaaaaaab)},
    {"the smallest subnormal / 2 ties to 0", '/', kMinSubnormal, kTwo, kZero},
    {"the smallest subnormal / 1.5 rounds to it", '/', kMinSubnormal, X(0x3fff, 0xc000000000000000),
     kMinSubnormal},
    {"the largest subnormal / (1 - 2^-64) stays just below a tie", '/', kMaxSubnormal,
     kOneMinusHalfUlp, kMaxSubnormal},
    {"the largest subnormal / (1 - 2^-63) rounds to 2^-16382", '/', kMaxSubnormal,
     X(0x3ffe, 0xfffffffffffffffe), kMinNormal},
    {"the largest / 0.5 overflows", '/', kMax, kHalf, kInfinity},
    {"2^16383 / 2^-16382 overflows", '/', X(0x7ffe, 0x8000000000000000), kMinNormal, kInfinity},
    {"a subnormal divides back to a normal", '/', kMinSubnormal, kMinNormal,
     X(0x3fc0, 0x8000000000000000)},
};

// Subnormal results must be rounded once, at their final width. In the row with a tie broken by
// bits far below it, the exact product is 2^61 + 1/2 + 2^-65 units of 2^-16445, which rounds up to
// 2^61 + 1. Rounding to 64 bits first would drop the 2^-65, leave an exact tie and end at the even
// 2^61.
class BinaryOperation : public testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryOperation, GivesTheX87Bits) {
  const BinaryCase& c = GetParam();
  const SoftExtended a = S(c.A);
  const SoftExtended b = S(c.B);
  // Quotients have endless digits that can matter: 1 / (1 - 2^-64) is 1 + 2^-64 + 2^-128 and so
  // on. Cut off after 2^-64 it would look like a tie and go to 1, while the right answer is 1 +
  // 2^-63.
  const SoftExtended result = c.Operation == '+'   ? a + b
                              : c.Operation == '-' ? a - b
                              : c.Operation == '*' ? a * b
                                                   : a / b;
  // Bits are compared, not values, so -0 differs from +0 and a NaN must match in sign and payload.
  EXPECT_EQ(result.Bits(), c.Expected) << c.What;
}

// Each row becomes a test numbered by its position, so What in the failure message is what
// identifies it.
INSTANTIATE_TEST_SUITE_P(Table, BinaryOperation, testing::ValuesIn(kBinaryCases));

// Shared by the square root and the rounding to integers, which both take one operand and give one
// value.
struct UnaryCase {
  const char* What;
  ExtendedBits A;
  ExtendedBits Expected;
};

// The exponent is halved, so an odd one must first give a factor of two to the significand: 10 is
// 1.25 · 2^3, taken as 2.5 · 2^2, and its root is 1.58... · 2^1. Near 1 the root comes very close
// to a tie without reaching it: sqrt(1 + 2^-63) is about 1 + 2^-64 - 2^-129, so it rounds down to
// 1. The root of a subnormal is a normal value: 2^-16445 is 2 · 2^-16446, with the root sqrt(2) ·
// 2^-8223.
constexpr UnaryCase kSqrtCases[] = {
    {"sqrt 2 rounds down", kTwo, X(0x3fff, 0xb504f333f9de6484)},
    {"sqrt 3 rounds up", kThree, X(0x3fff, 0xddb3d742c265539e)},
    {"sqrt 5 rounds up", X(0x4001, 0xa000000000000000), X(0x4000, 0x8f1bbcdcbfa53e0b)},
    {"sqrt 10, an odd power of two apart", X(0x4002, 0xa000000000000000),
     X(0x4000, 0xca62c1d6d2da9490)},
    {"sqrt 4 is exact", X(0x4001, 0x8000000000000000), kTwo},
    {"sqrt 1/4 is exact", X(0x3ffd, 0x8000000000000000), kHalf},
    {"sqrt (1 + 2^-63) falls just short of the tie above 1", kOnePlusUlp, kOne},
    {"sqrt (1 + 516 2^-63) lies just below 1 + 258 2^-63", X(0x3fff, 0x8000000000000204),
     X(0x3fff, 0x8000000000000102)},
    {"sqrt (1 - 2^-64) falls just short of the tie below 1", kOneMinusHalfUlp, kOneMinusHalfUlp},
    {"sqrt of the smallest subnormal, 2^-16445", kMinSubnormal, X(0x1fe0, 0xb504f333f9de6484)},
    {"sqrt 2^-16444", X(0x0000, 2), X(0x1fe1, 0x8000000000000000)},
    {"sqrt of the largest subnormal", kMaxSubnormal, X(0x1fff, 0xffffffffffffffff)},
    {"sqrt of the largest", kMax, X(0x5ffe, 0xffffffffffffffff)},
    {"sqrt +0 is +0", kZero, kZero},
    {"sqrt -0 is -0", kNegativeZero, kNegativeZero},
    {"sqrt infinity is infinity", kInfinity, kInfinity},
    {"sqrt -infinity is invalid", kMinusInfinity, kIndefinite},
    {"sqrt of the smallest negative is invalid", X(0x8000, 1), kIndefinite},
    {"sqrt -1 is invalid", kMinusOne, kIndefinite},
    {"sqrt of a signaling NaN quiets it", kSignalingNaN, X(0x7fff, 0xc000000000000005)},
    {"sqrt of a negative quiet NaN is that NaN", X(0xffff, 0xc000000000000009),
     X(0xffff, 0xc000000000000009)},
};

class SquareRoot : public testing::TestWithParam<UnaryCase> {};

TEST_P(SquareRoot, IsCorrectlyRounded) {
  EXPECT_EQ(Sqrt(S(GetParam().A)).Bits(), GetParam().Expected) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(Table, SquareRoot, testing::ValuesIn(kSqrtCases));

// The fraction shrinks as the exponent grows. At 2^62 the last place is 0.5, so the lowest bit is
// the whole fraction, and every value with one is a tie. From 2^63 on the last place is at least 1
// and the value must come back unchanged. Just below 2^63 all bits are set, and rounding up
// carries into the exponent. Below 1 the answer can only be 0 or 1, and a zero keeps the sign of
// the operand.
constexpr UnaryCase kRoundToIntegralCases[] = {
    {"0.5 ties to +0", kHalf, kZero},
    {"-0.5 ties to -0", X(0xbffe, 0x8000000000000000), kNegativeZero},
    {"0.5 - 2^-65 is 0", X(0x3ffd, 0xffffffffffffffff), kZero},
    {"0.5 + 2^-64 is 1", X(0x3ffe, 0x8000000000000001), kOne},
    {"0.75 is 1", X(0x3ffe, 0xc000000000000000), kOne},
    {"1.5 ties to 2", X(0x3fff, 0xc000000000000000), kTwo},
    {"2.5 ties to 2", X(0x4000, 0xa000000000000000), kTwo},
    {"-2.5 ties to -2", X(0xc000, 0xa000000000000000), X(0xc000, 0x8000000000000000)},
    {"-1.5 ties to -2", X(0xbfff, 0xc000000000000000), X(0xc000, 0x8000000000000000)},
    {"3 stays", kThree, kThree},
    {"2^62 + 0.5 ties to 2^62", X(0x403d, 0x8000000000000001), X(0x403d, 0x8000000000000000)},
    {"2^62 + 1.5 ties to 2^62 + 2", X(0x403d, 0x8000000000000003), X(0x403d, 0x8000000000000004)},
    {"2^63 - 0.5 ties up to 2^63", X(0x403d, 0xffffffffffffffff), X(0x403e, 0x8000000000000000)},
    {"2^63 + 1 has no fraction", X(0x403e, 0x8000000000000001), X(0x403e, 0x8000000000000001)},
    {"the largest has no fraction", kMax, kMax},
    {"a subnormal is +0", kMaxSubnormal, kZero},
    {"a negative subnormal is -0", X(0x8000, 1), kNegativeZero},
    {"-0 stays", kNegativeZero, kNegativeZero},
    {"-infinity stays", kMinusInfinity, kMinusInfinity},
    {"a signaling NaN is quieted", kSignalingNaN, X(0x7fff, 0xc000000000000005)},
};

class RoundingToIntegral : public testing::TestWithParam<UnaryCase> {};

TEST_P(RoundingToIntegral, TiesToEven) {
  EXPECT_EQ(RoundToIntegral(S(GetParam().A)).Bits(), GetParam().Expected) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(Table, RoundingToIntegral, testing::ValuesIn(kRoundToIntegralCases));

struct ToDoubleCase {
  const char* What;
  ExtendedBits A;
  std::uint64_t Expected;  // the double's bits
};

// A double keeps the upper 53 of the 64 bits, so the lowest 11 decide the rounding: 0x400 is
// exactly half a step, 0x3ff less and 0x401 more. The lowest bit kept is 0x800. In 1 + 2^-53 it is
// clear, so the tie goes down; in 1 + 3 · 2^-53 the low digits are 0xc00, the bit is set, and the
// tie goes up to 0x1000, two steps above 1.
constexpr ToDoubleCase kToDoubleCases[] = {
    {"1/10 rounds up to the double 0.1", X(0x3ffb, 0xcccccccccccccccd), 0x3fb999999999999a},
    {"1 + 2^-53 ties to 1", X(0x3fff, 0x8000000000000400), 0x3ff0000000000000},
    {"1 + 2^-53 - 2^-63 rounds to 1", X(0x3fff, 0x80000000000003ff), 0x3ff0000000000000},
    {"1 + 2^-53 + 2^-63 rounds up", X(0x3fff, 0x8000000000000401), 0x3ff0000000000001},
    {"1 + 3 2^-53 ties up to even", X(0x3fff, 0x8000000000000c00), 0x3ff0000000000002},
    {"2 - 2^-53 ties up, carrying into the exponent", X(0x3fff, 0xfffffffffffffc00),
     0x4000000000000000},
    {"-(2 - 2^-53) carries too", X(0xbfff, 0xfffffffffffffc00), 0xc000000000000000},
    {"the largest double is exact", X(0x43fe, 0xfffffffffffff800), 0x7fefffffffffffff},
    {"just below half a step above the largest double", X(0x43fe, 0xfffffffffffffbff),
     0x7fefffffffffffff},
    {"half a step above the largest double ties up to infinity", X(0x43fe, 0xfffffffffffffc00),
     0x7ff0000000000000},
    {"-2^1024 is -infinity", X(0xc3ff, 0x8000000000000000), 0xfff0000000000000},
    // From 2^1024 to 2^1025 a double's exponent would be its infinity's, 2047: the result must be
    // that infinity, never a NaN with the rounded significand's bits.
    {"just below 2^1024 rounds up to infinity", X(0x43fe, 0xffffffffffffffff), 0x7ff0000000000000},
    {"2^1024 is infinity", X(0x43ff, 0x8000000000000000), 0x7ff0000000000000},
    {"2^1024 + 2^972, a last double bit set, is infinity", X(0x43ff, 0x8000000000000800),
     0x7ff0000000000000},
    {"2^1024 + 2^961, the lowest bit set, is infinity", X(0x43ff, 0x8000000000000001),
     0x7ff0000000000000},
    {"1.5 2^1024 is infinity", X(0x43ff, 0xc000000000000000), 0x7ff0000000000000},
    {"just below 2^1025 is infinity", X(0x43ff, 0xffffffffffffffff), 0x7ff0000000000000},
    {"-(just below 2^1025) is -infinity", X(0xc3ff, 0xffffffffffffffff), 0xfff0000000000000},
    {"2^1025 is infinity", X(0x4400, 0x8000000000000000), 0x7ff0000000000000},
    {"the largest extended is infinity", kMax, 0x7ff0000000000000},
    {"2^-1022 is the smallest normal double", X(0x3c01, 0x8000000000000000), 0x0010000000000000},
    {"2^-1022 - 2^-1075 ties up to the smallest normal double", X(0x3c00, 0xfffffffffffff800),
     0x0010000000000000},
    {"just below that is the largest subnormal double", X(0x3c00, 0xfffffffffffff7ff),
     0x000fffffffffffff},
    {"2^-1074 is the smallest subnormal double", X(0x3bcd, 0x8000000000000000), 1},
    {"1.5 2^-1074 ties to 2^-1073", X(0x3bcd, 0xc000000000000000), 2},
    {"2^-1075 ties to 0", X(0x3bcc, 0x8000000000000000), 0},
    {"-2^-1075 ties to -0", X(0xbbcc, 0x8000000000000000), 0x8000000000000000},
    {"2^-1075 (1 + 2^-63) rounds up to 2^-1074", X(0x3bcc, 0x8000000000000001), 1},
    {"just below 2^-1075 is 0", X(0x3bcb, 0xffffffffffffffff), 0},
    {"2^-16382 is 0", kMinNormal, 0},
    {"an extended subnormal is 0", kMaxSubnormal, 0},
    {"-0 is -0", kNegativeZero, 0x8000000000000000},
    {"infinity", kInfinity, 0x7ff0000000000000},
    {"the indefinite NaN", kIndefinite, 0xfff8000000000000},
    {"a signaling NaN keeps its payload's top, quieted", X(0x7fff, 0x8000000000000800),
     0x7ff8000000000001},
    {"a NaN loses its payload's lowest 11 bits", X(0x7fff, 0xc0000000000007ff), 0x7ff8000000000000},
};

class ToDouble : public testing::TestWithParam<ToDoubleCase> {};

// Below 2^-1022 a double holds fewer than 53 bits, and the rounding must go straight to that
// width. 2^-1075 (1 + 2^-63) lies above half the smallest subnormal and so becomes 2^-1074;
// rounded to 53 bits first it would be 2^-1075, a tie, and then 0.
TEST_P(ToDouble, RoundsOnce) {
  // Compared as an integer, because == on doubles would take -0 for 0 and reject every NaN.
  EXPECT_EQ(__builtin_bit_cast(std::uint64_t, S(GetParam().A).ToDouble()), GetParam().Expected)
      << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(Table, ToDouble, testing::ValuesIn(kToDoubleCases));

struct ScaleCase {
  const char* What;
  ExtendedBits A;
  // Any int is allowed, including INT_MIN and INT_MAX, so adding it to the operand's own exponent
  // must not wrap around.
  int Exponent;
  ExtendedBits Expected;
};

// Counted in units of the smallest subnormal, 2^-16445, the small rows read easily: 2^-16446 is
// 0.5 and ties to 0, 1.5 · 2^-16446 is 0.75 and becomes 1, 1.5 · 2^-16445 is 1.5 and ties to 2.
// The widest shift with a finite result takes the smallest subnormal up to 2^16383, which needs
// 16445 + 16383 = 32828; an implementation that limits the exponent must leave room for that.
constexpr ScaleCase kScaleCases[] = {
    {"2^16383 is the largest power of two", kOne, 16383, X(0x7ffe, 0x8000000000000000)},
    {"2^16384 overflows", kOne, 16384, kInfinity},
    {"2^-16382 is the smallest normal", kOne, -16382, kMinNormal},
    {"2^-16383 is subnormal", kOne, -16383, X(0x0000, 0x4000000000000000)},
    {"2^-16445 is the smallest subnormal", kOne, -16445, kMinSubnormal},
    {"2^-16446 ties to 0", kOne, -16446, kZero},
    {"1.5 2^-16446 rounds up to the smallest subnormal", X(0x3fff, 0xc000000000000000), -16446,
     kMinSubnormal},
    {"1.5 2^-16445 ties to 2^-16444", X(0x3fff, 0xc000000000000000), -16445, X(0x0000, 2)},
    {"-(1 + 2^-63) 2^-16383 ties down to -2^-16383", X(0xbfff, 0x8000000000000001), -16383,
     X(0x8000, 0x4000000000000000)},
    {"the largest subnormal doubled is normal", kMaxSubnormal, 1, X(0x0001, 0xfffffffffffffffe)},
    {"2^-16382 halved is subnormal", kMinNormal, -1, X(0x0000, 0x4000000000000000)},
    {"the smallest subnormal times 2^63 is 2^-16382", kMinSubnormal, 63, kMinNormal},
    {"the smallest subnormal up to 2^16383", kMinSubnormal, 32828, X(0x7ffe, 0x8000000000000000)},
    {"the smallest subnormal up to 2^16384 overflows", kMinSubnormal, 32829, kInfinity},
    {"the smallest subnormal times 2^INT_MAX", kMinSubnormal, INT_MAX, kInfinity},
    {"-the largest times 2^INT_MIN is -0", kMinusMax, INT_MIN, kNegativeZero},
    {"3 times 2^0 stays", kThree, 0, kThree},
    {"infinity stays", kInfinity, -5, kInfinity},
    {"-0 stays", kNegativeZero, 100, kNegativeZero},
    {"a signaling NaN is quieted", kSignalingNaN, 3, X(0x7fff, 0xc000000000000005)},
};

class ScalingByPowerOfTwo : public testing::TestWithParam<ScaleCase> {};

// Among normal results only the exponent field changes and the significand keeps all its bits.
// Rounding starts where bits have to be shifted out below 2^-16445.
TEST_P(ScalingByPowerOfTwo, RoundsOnlyAmongSubnormals) {
  EXPECT_EQ(ScaleByPowerOfTwo(S(GetParam().A), GetParam().Exponent).Bits(), GetParam().Expected)
      << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(Table, ScalingByPowerOfTwo, testing::ValuesIn(kScaleCases));

// A equals Fraction · 2^Exponent, where the magnitude of Fraction is at least 1/2 and below 1.
// Zeros, infinities and NaNs cannot meet that; they come back as the fraction with the exponent 0,
// a signaling NaN quieted.
struct SplitCase {
  const char* What;
  ExtendedBits A;
  ExtendedBits Fraction;
  int Exponent;
};

// The fraction's field is 0x3ffe for each finite nonzero row, with or without a sign. Subnormals
// are normalised first: the largest one is (1 - 2^-63) · 2^-16382, so its 63 set bits move up by
// one place and the fraction ends in e.
constexpr SplitCase kSplitCases[] = {
    {"1 is 0.5 2^1", kOne, kHalf, 1},
    {"-3 is -0.75 2^2", X(0xc000, 0xc000000000000000), X(0xbffe, 0xc000000000000000), 2},
    {"the largest", kMax, X(0x3ffe, 0xffffffffffffffff), 16384},
    {"2^-16382", kMinNormal, kHalf, -16381},
    {"the largest subnormal", kMaxSubnormal, X(0x3ffe, 0xfffffffffffffffe), -16382},
    {"the smallest subnormal", kMinSubnormal, kHalf, -16444},
    {"-0 has exponent 0", kNegativeZero, kNegativeZero, 0},
    {"-infinity has exponent 0", kMinusInfinity, kMinusInfinity, 0},
    {"a signaling NaN is quieted, exponent 0", kSignalingNaN, X(0x7fff, 0xc000000000000005), 0},
};

class SplittingExponent : public testing::TestWithParam<SplitCase> {};

TEST_P(SplittingExponent, GivesAFractionFromAHalfToOne) {
  // A value that no row expects, so a call that leaves the exponent unset fails even where the
  // right answer is 0.
  int exponent = 12345;
  EXPECT_EQ(SplitExponent(S(GetParam().A), exponent).Bits(), GetParam().Fraction)
      << GetParam().What;
  EXPECT_EQ(exponent, GetParam().Exponent) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(Table, SplittingExponent, testing::ValuesIn(kSplitCases));

// The significand is an integer here, not a number from 1 to 2, and need not have its top bit set.
struct ComposeCase {
  const char* What;
  bool Negative;
  std::uint64_t Significand;
  int Exponent;
  ExtendedBits Expected;
};

// Whether a result fits depends on both parts together: 1 · 2^16383 is finite, but 2^63 · 2^16321
// is 2^16384 and overflows. The significand therefore has to be normalised before the exponent is
// judged. The same value may come in different forms, as 2^-16382 does from 1 and from 2^63. A
// zero significand is settled before the exponent counts, or INT_MAX would turn it into infinity.
constexpr ComposeCase kComposeCases[] = {
    {"the smallest subnormal", false, 1, -16445, kMinSubnormal},
    {"the largest subnormal", false, 0x7fffffffffffffff, -16445, kMaxSubnormal},
    {"2^-16382", false, 1, -16382, kMinNormal},
    {"2^-16382 from a full significand", false, 0x8000000000000000, -16445, kMinNormal},
    {"-the largest", true, 0xffffffffffffffff, 16320, kMinusMax},
    {"2^16383", false, 1, 16383, X(0x7ffe, 0x8000000000000000)},
    {"2^16384 is infinity", false, 1, 16384, kInfinity},
    {"-2^63 2^16321 is -infinity", true, 0x8000000000000000, 16321, kMinusInfinity},
    {"(2^64 - 1) 2^16321 is infinity", false, 0xffffffffffffffff, 16321, kInfinity},
    {"1 2^INT_MAX is infinity", false, 1, INT_MAX, kInfinity},
    {"-5 / 2", true, 5, -1, X(0xc000, 0xa000000000000000)},
    {"a negative zero significand is -0", true, 0, 7, kNegativeZero},
    {"a zero significand is 0 whatever the exponent", false, 0, INT_MAX, kZero},
};

class Composing : public testing::TestWithParam<ComposeCase> {};

// No row calls for rounding: each result either fits in the format as it is or overflows.
TEST_P(Composing, HoldsTheValueExactly) {
  const ComposeCase& c = GetParam();
  EXPECT_EQ(SoftExtended::Compose(c.Negative, c.Significand, c.Exponent).Bits(), c.Expected)
      << c.What;
}

INSTANTIATE_TEST_SUITE_P(Table, Composing, testing::ValuesIn(kComposeCases));

struct CompareCase {
  const char* What;
  ExtendedBits A;
  ExtendedBits B;
  std::partial_ordering Expected;
};

// The close pairs differ in one place only. 2 has a smaller significand than 2 - 2^-63 but a
// larger exponent, so the exponent has to be compared first. For two negative values the order of
// the magnitudes is reversed. Zeros are equal although their bits differ, and a NaN is unordered
// even with identical bits.
const CompareCase kCompareCases[] = {
    {"-0 and +0 are equal", kNegativeZero, kZero, std::partial_ordering::equivalent},
    {"a NaN is unordered with 1", kIndefinite, kOne, std::partial_ordering::unordered},
    {"1 is unordered with a NaN", kOne, kSignalingNaN, std::partial_ordering::unordered},
    {"a NaN is unordered with itself", kIndefinite, kIndefinite, std::partial_ordering::unordered},
    {"infinity is unordered with a NaN", kInfinity, kIndefinite, std::partial_ordering::unordered},
    {"1 + 2^-63 exceeds 1", kOnePlusUlp, kOne, std::partial_ordering::greater},
    {"the exponent outweighs the significand", kTwo, kTwoMinusUlp, std::partial_ordering::greater},
    {"-2 is below -(2 - 2^-63)", X(0xc000, 0x8000000000000000), X(0xbfff, 0xffffffffffffffff),
     std::partial_ordering::less},
    {"-(1 + 2^-63) is below -1", X(0xbfff, 0x8000000000000001), kMinusOne,
     std::partial_ordering::less},
    {"-the largest is below -1", kMinusMax, kMinusOne, std::partial_ordering::less},
    {"the smallest subnormal exceeds +0", kMinSubnormal, kZero, std::partial_ordering::greater},
    {"-the smallest subnormal is below -0", X(0x8000, 1), kNegativeZero,
     std::partial_ordering::less},
    {"the largest subnormal is below 2^-16382", kMaxSubnormal, kMinNormal,
     std::partial_ordering::less},
    {"-infinity is below -the largest", kMinusInfinity, kMinusMax, std::partial_ordering::less},
    {"infinity exceeds the largest", kInfinity, kMax, std::partial_ordering::greater},
    {"+0 exceeds -1", kZero, kMinusOne, std::partial_ordering::greater},
};

class Comparison : public testing::TestWithParam<CompareCase> {};

TEST_P(Comparison, FollowsIeee) {
  const CompareCase& c = GetParam();
  const SoftExtended a = S(c.A);
  const SoftExtended b = S(c.B);
  EXPECT_EQ(a <=> b, c.Expected) << c.What;
  // An unordered result gives false for ==, < and >= against 0 and true for !=, so these lines
  // also state what the operators must say for the NaN rows.
  EXPECT_EQ(a == b, c.Expected == 0) << c.What;
  EXPECT_EQ(a != b, c.Expected != 0) << c.What;
  EXPECT_EQ(a < b, c.Expected < 0) << c.What;
  // Operands exchanged: b > a must agree with a < b, for NaNs as well, where both are false.
  EXPECT_EQ(b > a, c.Expected < 0) << c.What;
  // Not the same as the negation of a < b, since with a NaN both are false.
  EXPECT_EQ(a >= b, c.Expected >= 0) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Table, Comparison, testing::ValuesIn(kCompareCases));

TEST(SoftExtendedWithDouble, ConvertsTheDoubleExactly) {
  const SoftExtended one = S(kOne);
  // At 1 a double's step is 2^-52, so a sum carried out in double would lose the 2^-63 and give
  // back 1.
  EXPECT_EQ((one + 0x1p-63).Bits(), kOnePlusUlp);
  EXPECT_EQ((0x1p-63 + one).Bits(), kOnePlusUlp);
  EXPECT_EQ((one - 0x1p-64).Bits(), kOneMinusHalfUlp);
  // With the double on the left the order matters: exchanging the operands would turn this into
  // -(1 - 2^-64).
  EXPECT_EQ((1.0 - S(X(0x3fbf, 0x8000000000000000))).Bits(), kOneMinusHalfUlp);
  // 3 (1 + 2^-63) = 3 + 1.5 2^-62 ties up to 3 + 2^-61.
  EXPECT_EQ((S(kOnePlusUlp) * 3.0).Bits(), X(0x4000, 0xc000000000000002));
  EXPECT_EQ((3.0 * S(kOnePlusUlp)).Bits(), X(0x4000, 0xc000000000000002));
  // The quotient has all 64 bits. The double nearest 1/3, widened, would end in a800 instead.
  EXPECT_EQ((one / 3.0).Bits(), X(0x3ffd, 0xaaaaaaaaaaaaaaab));
  // Exchanged operands would give 3 here.
  EXPECT_EQ((1.0 / S(kThree)).Bits(), X(0x3ffd, 0xaaaaaaaaaaaaaaab));
  // Narrowing the extended operand to a double would make it exactly 1 and fail these three
  // checks, so the double must be the one that is widened.
  EXPECT_TRUE(S(kOnePlusUlp) > 1.0);
  EXPECT_TRUE(S(kOnePlusUlp) != 1.0);
  EXPECT_TRUE(1.0 < S(kOnePlusUlp));
  EXPECT_TRUE(one == 1.0);
  EXPECT_TRUE(S(kNegativeZero) == 0.0);
  EXPECT_EQ(one <=> __builtin_nan(""), std::partial_ordering::unordered);
}

TEST(SoftExtendedSign, FlipsAndClearsWithoutQuieting) {
  // Subtracting from zero would not do for a negation: 0 - 0 is +0.
  EXPECT_EQ((-S(kZero)).Bits(), kNegativeZero);
  EXPECT_EQ((-S(kMax)).Bits(), kMinusMax);
  // Only the sign bit changes. Arithmetic would have set bit 62 as well and returned
  // 0xc000000000000005.
  EXPECT_EQ((-S(kSignalingNaN)).Bits(), X(0xffff, 0x8000000000000005));
  EXPECT_EQ(Abs(S(kNegativeZero)).Bits(), kZero);
  EXPECT_EQ(Abs(S(kMinusInfinity)).Bits(), kInfinity);
  EXPECT_EQ(Abs(S(X(0xffff, 0x8000000000000005))).Bits(), kSignalingNaN);
}

TEST(SoftExtendedClasses, TellNaNsInfinitiesAndSigns) {
  EXPECT_TRUE(IsNaN(S(kIndefinite)));
  EXPECT_TRUE(IsNaN(S(kSignalingNaN)));
  // Infinity has the same exponent field as a NaN, so the bits below bit 63 must decide.
  EXPECT_FALSE(IsNaN(S(kInfinity)));
  EXPECT_FALSE(IsNaN(S(kMax)));
  EXPECT_TRUE(IsFinite(S(kMax)));
  EXPECT_TRUE(IsFinite(S(kMinSubnormal)));
  EXPECT_FALSE(IsFinite(S(kMinusInfinity)));
  // Not being finite covers NaNs as well as infinities.
  EXPECT_FALSE(IsFinite(S(kIndefinite)));
  // The sign is read from the bits: comparing with 0 could not find it for -0 or for a NaN.
  EXPECT_TRUE(SignBit(S(kNegativeZero)));
  EXPECT_TRUE(SignBit(S(kIndefinite)));
  EXPECT_FALSE(SignBit(S(kZero)));
  EXPECT_FALSE(SignBit(S(kInfinity)));
}

}  // namespace
}  // namespace rlc
