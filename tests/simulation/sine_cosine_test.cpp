#include "simulation/sine_cosine.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/bit_cast.h"

namespace rlc {
namespace {

std::uint64_t Bits(double value) {
  return BitCast<std::uint64_t>(value);
}

struct Reference {
  double X;
  double Sine;
  double Cosine;
};

// sin x and cos x rounded to nearest, from MPFR. The comments give how many bits past the 53rd
// the exact value agrees with a midpoint between doubles, where that is the point of the case.
constexpr Reference kReferences[] = {
    // below 2^-27 sin x rounds to x and cos x to 1, up to 2^-27 itself
    {0x1p-1074, 0x1p-1074, 1},
    {-0x1p-1074, -0x1p-1074, 1},
    {0x1p-1022, 0x1p-1022, 1},
    {0x1.fffffffffffffp-28, 0x1.fffffffffffffp-28, 1},
    {0x1p-27, 0x1p-27, 1},
    // cos x leaves 1 at sqrt(2) 2^-27, where it lies 2^-54 units from the midpoint below 1
    {0x1.6a09e667f3bccp-27, 0x1.6a09e667f3bccp-27, 1},
    {0x1.6a09e667f3bcdp-27, 0x1.6a09e667f3bcdp-27, 0x1.fffffffffffffp-1},
    {0x1.6a09e667f3bcep-27, 0x1.6a09e667f3bcep-27, 0x1.fffffffffffffp-1},
    // hard to round: sin 53 bits, cos 52 bits, cos 52 bits, sin 53 bits, sin 51 bits
    {0x1.7137449123ef7p-26, 0x1.7137449123ef6p-26, 0x1.ffffffffffffep-1},
    {0x1.94c583ada5b53p-26, 0x1.94c583ada5b52p-26, 0x1.ffffffffffffdp-1},
    {0x1.3988e1409212fp-26, 0x1.3988e1409212fp-26, 0x1.ffffffffffffep-1},
    {-0x1.8db9cb7511e9ep-25, -0x1.8db9cb7511e9bp-25, 0x1.ffffffffffff6p-1},
    {0x1.30c7efbee12aep-24, 0x1.30c7efbee12a9p-24, 0x1.fffffffffffe9p-1},
    // the hardest of 59 million random arguments: cos 28 bits, sin 27, 26 and 25 bits, cos 25
    // bits, sin 24 bits
    {0x1.4591af8437bcp+0, 0x1.e946e9316458p-1, 0x1.2daceb3a341dfp-2},
    {-0x1.2a3699191fa64p+20, 0x1.c15fd5b73872cp-1, 0x1.eabdb40a9aaa9p-2},
    {0x1.3344914e7ec3p+16, 0x1.f5c9e889fc372p-1, 0x1.96fb22fa1cc46p-3},
    {0x1.ce6fe995f7867p+46, 0x1.26e2417e2ce49p-7, 0x1.fffab1471b8e7p-1},
    {-0x1.679b4b7ca8071p+19, 0x1.badd158a1a205p-3, -0x1.f3e2cf51a9768p-1},
    {-0x1.aa350c9f5ccb9p+405, -0x1.c926dbaef801fp-4, 0x1.fccd1555a3652p-1},
    // small and moderate arguments
    {0x1p-10, 0x1.fffffaaaaaaefp-11, 0x1.fffff00000155p-1},
    {0.5, 0x1.eaee8744b05fp-2, 0x1.c1528065b7d5p-1},
    {0.78, 0x1.68143d72d4ce4p-1, 0x1.6bfcdbf817bfap-1},
    {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},
    {1, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
    {-2, -0x1.d18f6ead1b446p-1, -0x1.aa22657537205p-2},
    {3, 0x1.210386db6d55bp-3, -0x1.fae04be85e5d2p-1},
    {10, -0x1.1689ef5f34f52p-1, -0x1.ad9ac890c6b1fp-1},
    {-10, 0x1.1689ef5f34f52p-1, -0x1.ad9ac890c6b1fp-1},
    // the doubles nearest pi/2, pi, 3 pi/2 and 2 pi, and the next one up from pi/2
    {0x1.921fb54442d18p+0, 1, 0x1.1a62633145c07p-54},
    {0x1.921fb54442d19p+0, 1, -0x1.72cece675d1fdp-53},
    {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -1},
    {0x1.2d97c7f3321d2p+2, -1, -0x1.a79394c9e8a0ap-53},
    {0x1.921fb54442d18p+2, -0x1.1a62633145c07p-52, 1},
    // the doubles nearest a multiple of pi/2 below 2^63, and of all
    {0x1.6c6cbc45dc8dep+5, 1, -0x1.6d61b58c99c43p-61},
    {0x1.6ac5b262ca1ffp+849, 1, -0x1.14ae72e6ba22fp-61},
    // a run's phases omega t + pi, with periods 5, 0.37 and 0.001 and times up to 200
    {0x1.9286a6db1cff5p+1, -0x1.9bc62f04ccf2ap-9, -0x1.ffff5a6a681ffp-1},
    {0x1.197c987c952c4p+2, -0x1.e6f0e134454ffp-1, -0x1.3c6ef372fe952p-2},
    {0x1.2d97c7f3321d2p+4, -0x1.a79394c9e8a0ap-51, 1},
    {0x1.46b3542e08a76p+5, 0x1.9bc62f04cca9cp-9, -0x1.ffff5a6a681ffp-1},
    {0x1.aed29ea2c119cp+7, 0x1.f4821ecaa0a86p-1, -0x1.af789cf49d373p-3},
    {0x1.a8eea7bb011f3p+11, 0x1.02068973d543cp-2, 0x1.ef7ab15caead5p-1},
    {0x1.88e53afb51c9p+12, -0x1.500c4f6abddcbp-41, -1},
    {0x1.70217f15899b8p+17, -0x1.95036a06af76fp-37, 1},
    {0x1.32cc033f9ae3p+20, 0x1.aff54e674fb62p-36, -1},
    {1.3e6, 0x1.cb08502f7ee84p-2, -0x1.c9acc506f1ecp-1},
    // large arguments
    {0x1p+62, -0x1.67e57355f0147p-1, -0x1.6c2b1f820c708p-1},
    {1e18, -0x1.fc66798d05d2ep-1, 0x1.e4da072c0759ap-4},
    {0x1.fffffffffffffp+62, 0x1.fa7299b17573dp-1, -0x1.2ccaf641d4262p-3},
    {0x1p+63, 0x1.fff6dfd42dc54p-1, 0x1.82aa375b3c33ep-7},
    {1e22, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1},
    {1e300, -0x1.a2c16b010e385p-1, -0x1.2699022adc4c1p-1},
    {0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1},
    {-0x1.fffffffffffffp+1023, -0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1},
};

std::string Hex(double value) {
  std::ostringstream text;
  text << std::hexfloat << value;
  return text.str();
}

::testing::AssertionResult SameBits(const char* what, double x, double actual, double expected) {
  if (Bits(actual) == Bits(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << "(" << Hex(x) << ") gave " << Hex(actual) << ", expected " << Hex(expected);
}

TEST(CorrectlyRoundedSinCos, MatchesReferencesBitForBit) {
  for (const Reference& reference : kReferences) {
    const SineCosine result = CorrectlyRoundedSinCos(reference.X);
    EXPECT_TRUE(SameBits("sin", reference.X, result.Sine, reference.Sine));
    EXPECT_TRUE(SameBits("cos", reference.X, result.Cosine, reference.Cosine));
  }
}

TEST(CorrectlyRoundedSinCos, KeepsTheSignOfZero) {
  for (const double zero : {0.0, -0.0}) {
    const SineCosine result = CorrectlyRoundedSinCos(zero);
    EXPECT_TRUE(SameBits("sin", zero, result.Sine, zero));
    EXPECT_TRUE(SameBits("cos", zero, result.Cosine, 1));
  }
}

TEST(CorrectlyRoundedSinCos, GivesNaNWhereThereIsNoValue) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (const double x : {kInfinity, -kInfinity, std::numeric_limits<double>::quiet_NaN()}) {
    const SineCosine result = CorrectlyRoundedSinCos(x);
    EXPECT_TRUE(std::isnan(result.Sine)) << x;
    EXPECT_TRUE(std::isnan(result.Cosine)) << x;
  }
}

// Arguments from the ranges a run's phases take, and beyond them up to 2^64 and over every exponent
// of the double range, of both signs.
class RandomArguments {
 public:
  double Next() {
    switch (kind_++ % 6) {
      case 0:  // small, down to where the sine rounds to the argument
        return Scaled(-27, -1);
      case 1:
        return std::uniform_real_distribution<double>(-10, 10)(generator_);
      case 2:  // a run's phases, up to 6283 rad/s times 201 s
        return std::uniform_real_distribution<double>(-1.3e6, 1.3e6)(generator_);
      case 3:
        return Scaled(20, 62);
      case 4:  // both sides of 2^63, where a run's phase stops taking values
        return Scaled(62, 63);
      default:
        return Scaled(-1074, 1023);
    }
  }

 private:
  // A random mantissa times 2^e, e uniform in [low, high], with a random sign.
  double Scaled(int low, int high) {
    const int exponent = std::uniform_int_distribution<int>(low, high)(generator_);
    const double mantissa = std::uniform_real_distribution<double>(1, 2)(generator_);
    return (generator_() & 1 ? -1 : 1) * std::ldexp(mantissa, exponent);
  }

  std::mt19937_64 generator_{20240611};
  unsigned kind_ = 0;
};

constexpr int kRandomCount = 300000;

TEST(CorrectlyRoundedSinCos, IsOddInSineAndEvenInCosineBitForBit) {
  RandomArguments arguments;
  for (int i = 0; i < kRandomCount; ++i) {
    const double x = arguments.Next();
    const SineCosine plus = CorrectlyRoundedSinCos(x);
    const SineCosine minus = CorrectlyRoundedSinCos(-x);
    ASSERT_TRUE(SameBits("-sin", -x, -minus.Sine, plus.Sine));
    ASSERT_TRUE(SameBits("cos", -x, minus.Cosine, plus.Cosine));
  }
}

// With both values correctly rounded, each within 2^-53 of its exact value relatively,
// |sin^2 + cos^2 - 1| is at most 2^-52 + 2^-106; long double adds less than 2^-62 to it.
TEST(CorrectlyRoundedSinCos, StaysOnTheUnitCircle) {
  RandomArguments arguments;
  for (int i = 0; i < kRandomCount; ++i) {
    const double x = arguments.Next();
    const SineCosine result = CorrectlyRoundedSinCos(x);
    const long double sine = result.Sine;
    const long double cosine = result.Cosine;
    ASSERT_LE(std::fabs(sine * sine + cosine * cosine - 1), 0x1.01p-52L) << Hex(x);
  }
}

// Below 2^-27, x - sin x < |x|^3/6 is under half the gap below |x|, and 1 - cos x < 2^-55 under
// half the gap below 1.
TEST(CorrectlyRoundedSinCos, RoundsSineToItselfAndCosineToOneBelowTwoToTheMinus27) {
  std::mt19937_64 generator(5);
  for (int i = 0; i < kRandomCount; ++i) {
    const int exponent = std::uniform_int_distribution<int>(-1074, -28)(generator);
    const double mantissa = std::uniform_real_distribution<double>(1, 2)(generator);
    const double x = (generator() & 1 ? -1 : 1) * std::ldexp(mantissa, exponent);
    const SineCosine result = CorrectlyRoundedSinCos(x);
    ASSERT_TRUE(SameBits("sin", x, result.Sine, x));
    ASSERT_TRUE(SameBits("cos", x, result.Cosine, 1));
  }
}

// MPFR's sine and cosine of the exact argument, rounded to nearest, ties to even, at a double's 53
// bits unless told otherwise, in the exponent range of doubles with their subnormals.
class MpfrSineCosine {
 public:
  explicit MpfrSineCosine(mpfr_prec_t precision = 53)
      : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax()) {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_init2(x_, 53);
    mpfr_init2(sine_, precision);
    mpfr_init2(cosine_, precision);
  }
  ~MpfrSineCosine() {
    mpfr_clears(x_, sine_, cosine_, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_emin(savedMin_);
    mpfr_set_emax(savedMax_);
  }
  MpfrSineCosine(const MpfrSineCosine&) = delete;
  MpfrSineCosine& operator=(const MpfrSineCosine&) = delete;

  SineCosine operator()(double x) {
    Evaluate(x);
    return {mpfr_get_d(sine_, MPFR_RNDN), mpfr_get_d(cosine_, MPFR_RNDN)};
  }

  // Sets the results to sin x and cos x at this oracle's precision.
  void Evaluate(double x) {
    mpfr_set_d(x_, x, MPFR_RNDN);
    mpfr_subnormalize(sine_, mpfr_sin(sine_, x_, MPFR_RNDN), MPFR_RNDN);
    mpfr_subnormalize(cosine_, mpfr_cos(cosine_, x_, MPFR_RNDN), MPFR_RNDN);
  }
  mpfr_srcptr Sine() const { return sine_; }
  mpfr_srcptr Cosine() const { return cosine_; }

 private:
  mpfr_exp_t savedMin_;
  mpfr_exp_t savedMax_;
  mpfr_t x_;
  mpfr_t sine_;
  mpfr_t cosine_;
};

// Compares every argument with MPFR and reports the first few that differ.
void ExpectMpfrValues(const std::vector<double>& arguments) {
  MpfrSineCosine mpfr;
  int failures = 0;
  for (const double x : arguments) {
    const SineCosine expected = mpfr(x);
    const SineCosine result = CorrectlyRoundedSinCos(x);
    for (const ::testing::AssertionResult& same :
         {SameBits("sin", x, result.Sine, expected.Sine),
          SameBits("cos", x, result.Cosine, expected.Cosine)}) {
      if (!same && ++failures <= 10) ADD_FAILURE() << same.message();
    }
  }
  EXPECT_EQ(failures, 0) << "of " << arguments.size() << " arguments";
}

std::vector<double> WithNeighbours(const std::vector<double>& centres, int each) {
  std::vector<double> arguments;
  for (const double centre : centres) {
    double below = centre;
    double above = centre;
    arguments.push_back(centre);
    for (int k = 0; k < each; ++k) {
      below = std::nextafter(below, -std::numeric_limits<double>::infinity());
      above = std::nextafter(above, std::numeric_limits<double>::infinity());
      arguments.push_back(below);
      arguments.push_back(above);
    }
  }
  return arguments;
}

std::vector<double> WithNegatives(std::vector<double> arguments) {
  const std::size_t count = arguments.size();
  for (std::size_t k = 0; k < count; ++k) arguments.push_back(-arguments[k]);
  return arguments;
}

std::vector<double> RandomSample() {
  RandomArguments random;
  std::vector<double> arguments(600'000);
  for (double& x : arguments) x = random.Next();
  return arguments;
}

// Zeros, subnormals, the smallest normal numbers, and the edges where the sine stops rounding to
// the argument and the cosine to 1.
std::vector<double> TinyArguments() {
  std::vector<double> arguments = {0.0, -0.0};
  const std::vector<double> tiny = WithNegatives(WithNeighbours(
      {0x1p-1074, 0x1p-1073, 0x1.8p-1070, 0x0.8p-1022, 0x0.fffffffffffffp-1022, 0x1p-1022,
       0x1p-1000, 0x1p-100, 0x1p-30, 0x1p-27, 0x1.6a09e667f3bcdp-27, 0x1p-26},
      4));
  arguments.insert(arguments.end(), tiny.begin(), tiny.end());
  return arguments;
}

// The powers of two, the largest doubles and the neighbours of 2^63.
std::vector<double> EdgeArguments() {
  std::vector<double> centres = {std::numeric_limits<double>::max(), 0x1p63};
  for (int e = -1074; e <= 1023; ++e) centres.push_back(std::ldexp(1.0, e));
  return WithNegatives(WithNeighbours(centres, 2));
}

// The doubles nearest k pi/2 and their neighbours. Below 2^53 they lie within half a unit of the
// multiple, so the reduction leaves a small remainder whose leading bits cancel; beyond, the table
// of 2/pi is read far out.
std::vector<double> NearMultiplesOfHalfPi() {
  mpfr_t halfPi;
  mpfr_t multiple;
  mpfr_inits2(1200, halfPi, multiple, static_cast<mpfr_ptr>(nullptr));
  mpfr_const_pi(halfPi, MPFR_RNDN);
  mpfr_div_2ui(halfPi, halfPi, 1, MPFR_RNDN);
  std::vector<double> centres;
  const auto add = [&](double k) {
    mpfr_mul_d(multiple, halfPi, k, MPFR_RNDN);
    centres.push_back(mpfr_get_d(multiple, MPFR_RNDN));
  };
  for (int k = 1; k <= 10'000; ++k) add(k);
  std::mt19937_64 generator(41);
  for (int n = 0; n < 10'000; ++n) {
    const int bits = std::uniform_int_distribution<int>(15, 52)(generator);
    add(static_cast<double>(generator() >> (64 - bits)));
  }
  for (int e = 53; e <= 1020; ++e) add(std::ldexp(static_cast<double>(generator() >> 11), e - 53));
  mpfr_clears(halfPi, multiple, static_cast<mpfr_ptr>(nullptr));
  return WithNegatives(WithNeighbours(centres, 2));
}

// Arguments whose sine or cosine lies close to a midpoint between doubles. For small x, x - sin x
// is about x^3/6 and 1 - cos x about x^2/2: the nearest doubles to the x where these are a whole
// number of units plus a half are within about 2^-30 units of a midpoint.
std::vector<double> NearMidpoints() {
  std::vector<double> arguments;
  for (int e = -26; e <= -18; ++e) {
    const long double unit = std::ldexp(1.0L, e - 52);
    for (int k = 0; k < 400; ++k) {
      const double x = static_cast<double>(std::cbrt(6 * (k + 0.5L) * unit));
      if (x >= std::ldexp(1.0, e) && x < std::ldexp(1.0, e + 1)) arguments.push_back(x);
    }
  }
  for (int k = 0; k < 4000; ++k)
    arguments.push_back(static_cast<double>(std::sqrt(2 * (k + 0.5L) * 0x1p-53L)));
  return WithNegatives(arguments);
}

struct ArgumentSet {
  const char* name;
  std::vector<double> (*arguments)();
  friend void PrintTo(const ArgumentSet& set, std::ostream* out) { *out << set.name; }
};

class AgainstMpfr : public ::testing::TestWithParam<ArgumentSet> {};

TEST_P(AgainstMpfr, GivesTheCorrectlyRoundedValues) {
  ExpectMpfrValues(GetParam().arguments());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, AgainstMpfr,
    ::testing::Values(ArgumentSet{"random", RandomSample}, ArgumentSet{"tiny", TinyArguments},
                      ArgumentSet{"edges", EdgeArguments},
                      ArgumentSet{"near_multiples_of_half_pi", NearMultiplesOfHalfPi},
                      ArgumentSet{"near_midpoints", NearMidpoints}),
    [](const auto& info) { return std::string(info.param.name); });

// How far the exact value, known to 128 bits, lies from the midpoint nearest to it, in units of
// the last place of the double that rounds it.
double UnitsFromMidpoint(mpfr_srcptr exact, double rounded) {
  mpfr_t difference;
  mpfr_init2(difference, 128);
  mpfr_sub_d(difference, exact, rounded, MPFR_RNDN);
  int exponent = 0;
  std::frexp(rounded, &exponent);
  mpfr_mul_2si(difference, difference, 53 - exponent, MPFR_RNDN);
  const double units = std::fabs(mpfr_get_d(difference, MPFR_RNDN));
  mpfr_clear(difference);
  return std::fabs(0.5 - units);
}

// A run's phases whose sine or cosine lies within 2^-14 units of a midpoint, found with MPFR at
// 128 bits: closer than the fast path's bound reaches, so the 256-bit path decides them.
TEST(CorrectlyRoundedSinCos, GivesTheCorrectlyRoundedValuesNearMidpointsOfARunsPhases) {
  std::mt19937_64 generator(1700);
  std::uniform_real_distribution<double> phase(-1.3e6, 1.3e6);
  MpfrSineCosine wide(128);
  std::vector<double> hard;
  for (int n = 0; n < 200'000; ++n) {
    const double x = phase(generator);
    wide.Evaluate(x);
    const double sine = mpfr_get_d(wide.Sine(), MPFR_RNDN);
    const double cosine = mpfr_get_d(wide.Cosine(), MPFR_RNDN);
    if (UnitsFromMidpoint(wide.Sine(), sine) < 0x1p-14 ||
        UnitsFromMidpoint(wide.Cosine(), cosine) < 0x1p-14)
      hard.push_back(x);
  }
  EXPECT_GE(hard.size(), 10u);
  ExpectMpfrValues(hard);
}

}  // namespace
}  // namespace rlc
