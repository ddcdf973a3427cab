/*
 * Compares the elementary functions of the extended type with decimal reference values. Tables of
 * cases feed parameterised tests that pick a function, call it and hand the result to ExpectNear,
 * which parses the reference in extended precision and sets the allowed error. Two further tests
 * use no table: one pins down results at zero, at the infinities and beyond the range, the other
 * checks identities that sine and cosine must satisfy in every quadrant.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "elementary/exponential.h"
#include "elementary/trigonometric.h"
#include "numbers/field_conversion.h"

namespace rlc {
namespace {

using X = Extended;

// Within 2^-60 of the reference relative to it: a few units in the last of 64 bits.
void ExpectNear(X got, std::string_view reference) {
  // Parsed from text because a double literal would keep only 53 bits, and its own error could
  // exceed the 2^-60 allowed here.
  const X expected = StrToFloat(reference, '.');
  // A zero reference, as for the logarithm of 1, would make a relative bound zero, so an absolute
  // 2^-64 takes its place.
  const X allowed = expected == X{} ? X{0x1p-64} : Abs(expected) * X{0x1p-60};
  // A NaN result also fails here, because no ordered comparison with a NaN holds.
  EXPECT_LE(Abs(got - expected), allowed)
      << "got " << got.ToDouble() << ", expected " << reference << ", off by "
      << (Abs(got - expected) / Abs(expected)).ToDouble() << " relative";
}

// Reference values from mpmath at 30 significant digits, for arguments that are exact doubles.
struct FunctionCase {
  std::string_view Function;
  double Argument;
  std::string_view Expected;
};

// A name that matches none of the tests ends up at Atan, so a function added to the table needs
// its own line here.
X Evaluate(std::string_view function, X x) {
  if (function == "Exp") return Exp(x);
  if (function == "Log") return Log(x);
  if (function == "Log10") return Log10(x);
  if (function == "Pow10") return Pow10(x);
  if (function == "Sin") return SinCos(x).Sine;
  if (function == "Cos") return SinCos(x).Cosine;
  return Atan(x);
}

class ElementaryFunction : public testing::TestWithParam<FunctionCase> {};

TEST_P(ElementaryFunction, MatchesHighPrecisionValue) {
  const FunctionCase& c = GetParam();
  SCOPED_TRACE(std::string(c.Function) + "(" + std::to_string(c.Argument) + ")");
  ExpectNear(Evaluate(c.Function, X{c.Argument}), c.Expected);
}

// Each reference belongs to the double actually passed, not to the decimal written beside it. The
// double nearest 1e-07 lies slightly below it, so its Log10 is -7.00000000000000001965 and not -7;
// likewise the sine of 3.141592653589793 is about 1.22e-16, the distance of that double from pi.
// Exp at 11000 has a result far beyond a double's range, so it shows that nothing passes through
// double on the way.
INSTANTIATE_TEST_SUITE_P(
    Mpmath, ElementaryFunction,
    testing::Values<FunctionCase>(
        FunctionCase{"Exp", 0.0, "1.0"}, FunctionCase{"Exp", 1.0, "2.718281828459045235360287"},
        FunctionCase{"Exp", -1.0, "3.678794411714423215955238e-1"},
        FunctionCase{"Exp", 0.5, "1.648721270700128146848651"},
        FunctionCase{"Exp", 10.0, "2.20264657948067165169579e+4"},
        FunctionCase{"Exp", -10.0, "4.539992976248485153559152e-5"},
        FunctionCase{"Exp", 700.0, "1.01423205473500450945533e+304"},
        FunctionCase{"Exp", -700.0, "9.859676543759770856705373e-305"},
        FunctionCase{"Exp", 1e-10, "1.000000000100000000005"},
        FunctionCase{"Exp", 11000.0, "1.735005819277738509638425e+4777"},
        FunctionCase{"Log", 1.0, "0"}, FunctionCase{"Log", 2.0, "6.931471805599453094172321e-1"},
        FunctionCase{"Log", 0.5, "-6.931471805599453094172321e-1"},
        FunctionCase{"Log", 10.0, "2.302585092994045684017991"},
        FunctionCase{"Log", 1e-300, "-6.907755278982137051803383e+2"},
        FunctionCase{"Log", 1e+300, "6.907755278982137052579022e+2"},
        FunctionCase{"Log", 0.7071067811865476, "-3.465735902799725863505295e-1"},
        FunctionCase{"Log", 1.0000000001, "1.000000082690370990819669e-10"},
        FunctionCase{"Log10", 1000.0, "3.0"},
        FunctionCase{"Log10", 2.0, "3.010299956639811952137389e-1"},
        FunctionCase{"Log10", 1e-07, "-7.000000000000000019652645"},
        FunctionCase{"Pow10", 3.0, "1.0e+3"}, FunctionCase{"Pow10", -6.0, "1.0e-6"},
        FunctionCase{"Pow10", 0.5, "3.162277660168379331998894"},
        FunctionCase{"Sin", 1e-10, "1.000000000000000036430531e-10"},
        FunctionCase{"Cos", 1e-10, "9.99999999999999999995e-1"},
        FunctionCase{"Sin", 0.5, "4.794255386042030002732879e-1"},
        FunctionCase{"Cos", 0.5, "8.775825618903727161162816e-1"},
        FunctionCase{"Sin", 1.0, "8.414709848078965066525023e-1"},
        FunctionCase{"Cos", 1.0, "5.403023058681397174009366e-1"},
        FunctionCase{"Sin", 3.0, "1.411200080598672221007448e-1"},
        FunctionCase{"Cos", 3.0, "-9.899924966004454572715728e-1"},
        FunctionCase{"Sin", 3.141592653589793, "1.224646799147353177226066e-16"},
        FunctionCase{"Cos", 3.141592653589793, "-1.0"},
        FunctionCase{"Sin", 100.0, "-5.063656411097587936565576e-1"},
        FunctionCase{"Cos", 100.0, "8.623188722876839341019385e-1"},
        FunctionCase{"Sin", 1000000.0, "-3.499935021712929521176525e-1"},
        FunctionCase{"Cos", 1000000.0, "9.367521275331447869385325e-1"},
        FunctionCase{"Sin", 12345.678, "-7.040813137533815854145665e-1"},
        FunctionCase{"Cos", 12345.678, "7.10119358716062773648716e-1"},
        FunctionCase{"Sin", -2.0, "-9.092974268256816953960199e-1"},
        FunctionCase{"Cos", -2.0, "-4.161468365471423869975682e-1"},
        FunctionCase{"Sin", 1000000000.0, "5.458434494486995642443873e-1"},
        FunctionCase{"Cos", 1000000000.0, "8.378871813639023343897756e-1"},
        FunctionCase{"Atan", 0.1, "9.966865249116203287459971e-2"},
        FunctionCase{"Atan", 0.5, "4.636476090008061162142562e-1"},
        FunctionCase{"Atan", 1.0, "7.853981633974483096156608e-1"},
        FunctionCase{"Atan", 2.0, "1.107148717794090503017065"},
        FunctionCase{"Atan", 10000000000.0, "1.570796326694896619231322"},
        FunctionCase{"Atan", -3.0, "-1.249045772398254425829917"}));

// A point and its angle, with Y first as in the call to Atan2.
struct Atan2Case {
  double Y;
  double X;
  std::string_view Expected;
};

class ArcTangentOfPoint : public testing::TestWithParam<Atan2Case> {};

TEST_P(ArcTangentOfPoint, IsTheAngleInItsQuadrant) {
  const Atan2Case& c = GetParam();
  ExpectNear(Atan2(X{c.Y}, X{c.X}), c.Expected);
}

// The quotient alone cannot tell these angles: (1, -1) and (-1, 1) both have the ratio -1, but the
// first must give 3 pi/4 and not -pi/4. An X of 0 has no quotient at all and must give pi/2.
INSTANTIATE_TEST_SUITE_P(Mpmath, ArcTangentOfPoint,
                         testing::Values(Atan2Case{1.0, -1.0, "2.356194490192344928846983"},
                                         Atan2Case{-1.0, -1.0, "-2.356194490192344928846983"},
                                         Atan2Case{0.0, -1.0, "3.141592653589793238462643"},
                                         Atan2Case{1.0, 0.0, "1.570796326794896619231322"},
                                         Atan2Case{-2.0, 3.0, "-0.5880026035475675512456111"}));

TEST(ElementaryLimits, GiveTheLimitsOfTheFunctions) {
  // Dividing by zero yields the infinity that the checks below need.
  const X inf = X{1} / X{};
  // e^20000 is about 10^8686, past the largest extended value of about 10^4932, and e^-20000 is
  // far below the smallest subnormal.
  EXPECT_EQ(Exp(X{20000}), inf);
  EXPECT_EQ(Exp(X{-20000}), X{});
  EXPECT_EQ(Exp(-inf), X{});
  EXPECT_EQ(Log(X{}), -inf);
  // IsNaN is needed since a NaN is not equal even to itself.
  EXPECT_TRUE(IsNaN(Log(X{-1})));
  EXPECT_EQ(Log(inf), inf);
  EXPECT_EQ(Atan2(X{0}, X{1}), X{});
  ExpectNear(Atan(inf), "1.570796326794896619231322");
  // With both arguments infinite the point counts as lying on the diagonal, here the one of the
  // second quadrant, 3 pi/4.
  ExpectNear(Atan2(inf, -inf), "2.356194490192344928846983");
  EXPECT_TRUE(IsNaN(SinCos(inf).Sine));
  // Not only infinity: a finite argument as large as 2^62 is expected to give NaN too.
  EXPECT_TRUE(IsNaN(SinCos(X{0x1p62}).Cosine));
}

// Near each multiple of pi/2 the reduction picks the quadrant: sine and cosine change places and
// signs there, which a wrong quadrant would show at once.
TEST(SineAndCosine, KeepTheirIdentityAcrossQuadrants) {
  // Nine quarter turns each way pass through every quadrant more than twice. The offsets of 0.7
  // stay within pi/4, about 0.785, so k remains the nearest multiple, while 1e-9 lands just beside
  // it.
  for (int k = -9; k <= 9; ++k) {
    for (double offset : {-0.7, -1e-9, 0.0, 1e-9, 0.7}) {
      // The sum is rounded as a double, so x is not an exact multiple of pi/2; that does no harm,
      // as the identities hold for any x.
      const X x = X{k * 1.5707963267948966 + offset};
      const ExtendedSineCosine sc = SinCos(x);
      EXPECT_LE(Abs(sc.Sine * sc.Sine + sc.Cosine * sc.Cosine - X{1}), X{0x1p-61}) << k;
      // The sum of squares stays 1 if sine and cosine are swapped or a sign is lost. The
      // double-angle formula catches that, because x/2 generally falls in another quadrant and is
      // reduced separately.
      const ExtendedSineCosine half = SinCos(x / X{2});
      EXPECT_LE(Abs(sc.Sine - X{2} * half.Sine * half.Cosine), X{0x1p-61}) << k;
    }
  }
}

}  // namespace
}  // namespace rlc
