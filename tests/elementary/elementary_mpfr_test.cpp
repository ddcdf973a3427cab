// The elementary functions at many arguments against MPFR's correctly rounded values at 128 bits.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <functional>
#include <random>

#include "elementary/exponential.h"
#include "elementary/trigonometric.h"

namespace rlc {
namespace {

using X = Extended;

// Owns one 128-bit MPFR number for the length of a scope. Copying is deleted because two copies of
// the handle would both clear the same storage.
class Mpfr {
 public:
  Mpfr() { mpfr_init2(value_, 128); }
  ~Mpfr() { mpfr_clear(value_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// |got - expected| / max(|expected|, floor), in MPFR, so nothing is rounded on the way.
double RelativeError(X got, mpfr_ptr expected, double floor) {
  const ExtendedBits bits = got.Bits();
  Mpfr g;
  // The significand is taken as a 64-bit integer, so the exponent loses the bias 16383 and another
  // 63. For 1, the field 0x3fff gives 0 - 63, and 2^63 · 2^-63 is 1 again.
  const int exponent = (bits.SignExponent & 0x7fff) - 16383 - 63;
  mpfr_set_ui_2exp(g.get(), bits.Significand, exponent, MPFR_RNDN);
  if ((bits.SignExponent & 0x8000) != 0) mpfr_neg(g.get(), g.get(), MPFR_RNDN);
  Mpfr difference;
  mpfr_sub(difference.get(), g.get(), expected, MPFR_RNDN);
  mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
  const double scale = std::max(std::fabs(mpfr_get_d(expected, MPFR_RNDN)), floor);
  return mpfr_get_d(difference.get(), MPFR_RNDN) / scale;
}

// One row of the sweep: our function, the MPFR function that judges it, and the range from which
// its arguments are drawn.
struct Sweep {
  const char* Name;
  std::function<X(X)> Ours;
  std::function<int(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)> Reference;
  double Low, High;  // uniform arguments, or uniform exponents of 10 when Decades
  bool Decades;
  double Floor;  // below this magnitude the error counts as absolute
};

class ElementarySweep : public testing::TestWithParam<Sweep> {};

// A few units in the last of 64 bits: 2^-60.
TEST_P(ElementarySweep, StaysWithinAFewUnitsOfTheLastBit) {
  const Sweep& s = GetParam();
  // The fixed seed makes a failing argument come up again when the same build is run again.
  std::mt19937_64 random(20270102);
  std::uniform_real_distribution<double> uniform(s.Low, s.High);
  // Only the largest error is kept, with its argument, so a bad function gives one failure naming
  // its worst point instead of thousands.
  double worst = 0;
  double worstArgument = 0;
  for (int k = 0; k < 20000; ++k) {
    double x = uniform(random);
    // With Decades the drawn number is an exponent of 10, which spreads the arguments evenly over
    // the magnitudes; odd k are negative. A draw of 2 becomes 100 or -100.
    if (s.Decades) x = std::pow(10.0, x) * ((k & 1) != 0 ? -1 : 1);
    Mpfr argument;
    Mpfr expected;
    // A double's 53 bits fit in 128, so both sides get exactly the same argument.
    mpfr_set_d(argument.get(), x, MPFR_RNDN);
    s.Reference(expected.get(), argument.get(), MPFR_RNDN);
    const double error = RelativeError(s.Ours(X{x}), expected.get(), s.Floor);
    if (error > worst) {
      worst = error;
      worstArgument = x;
    }
  }
  EXPECT_LE(worst, 0x1p-60) << s.Name << " at " << worstArgument;
}

// Sine and cosine cross zero inside their ranges, hence their floor of 1e-6. The other rows pass 0
// and are held to a relative error throughout, even LogNearOne, whose results shrink to nothing
// around 1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ElementarySweep,
    testing::Values(
        Sweep{"Exp", Exp, mpfr_exp, -11000, 11000, false, 0},
        Sweep{"ExpSmall", Exp, mpfr_exp, -2, 2, false, 0},
        Sweep{"Log", [](X x) { return Log(Abs(x)); },
              [](mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t m) {
                // Decades alternates the sign, but a logarithm needs a positive argument, so this
                // side takes the magnitude just as ours does.
                Mpfr b;
                mpfr_abs(b.get(), a, m);
                return mpfr_log(r, b.get(), m);
              },
              -300, 300, true, 0},
        Sweep{"LogNearOne", Log, mpfr_log, 0.999, 1.001, false, 0},
        Sweep{"Sin", [](X x) { return SinCos(x).Sine; }, mpfr_sin, -1e6, 1e6, false, 1e-6},
        Sweep{"Cos", [](X x) { return SinCos(x).Cosine; }, mpfr_cos, -1e6, 1e6, false, 1e-6},
        Sweep{"SinSmall", [](X x) { return SinCos(x).Sine; }, mpfr_sin, -8, 8, false, 1e-6},
        Sweep{"Atan", Atan, mpfr_atan, -10, 10, true, 0}),
    [](const testing::TestParamInfo<Sweep>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace rlc
