#include "numbers/decimal_exponent.h"

#include <gtest/gtest.h>
#include <mpfr.h>

namespace rlc {
namespace {

// floor(n · log(base) / log(other)) from MPFR at 256 bits: within the range every product lies
// farther than 2^-200 from an integer, so the floor is exact.
class Mpfr {
 public:
  Mpfr() {
    mpfr_inits2(256, log2Of10_, log10Of2_, product_, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ui(log2Of10_, 10, MPFR_RNDN);
    mpfr_log2(log2Of10_, log2Of10_, MPFR_RNDN);
    mpfr_set_ui(log10Of2_, 2, MPFR_RNDN);
    mpfr_log10(log10Of2_, log10Of2_, MPFR_RNDN);
  }
  ~Mpfr() { mpfr_clears(log2Of10_, log10Of2_, product_, static_cast<mpfr_ptr>(nullptr)); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;

  long FloorTimes(mpfr_srcptr factor, int n) {
    mpfr_mul_si(product_, factor, n, MPFR_RNDN);
    mpfr_floor(product_, product_);
    return mpfr_get_si(product_, MPFR_RNDN);
  }
  long FloorLog10OfPowerOfTwo(int n) { return FloorTimes(log10Of2_, n); }
  long FloorLog2OfPowerOfTen(int n) { return FloorTimes(log2Of10_, n); }

 private:
  mpfr_t log2Of10_;
  mpfr_t log10Of2_;
  mpfr_t product_;
};

constexpr int kRange = 17000;

// Every exponent of the range, its ends included.
TEST(DecimalExponent, IsExactOverTheRange) {
  struct Estimate {
    const char* Name;
    int (*Ours)(int);
    long (Mpfr::*Exact)(int);
  };
  Mpfr mpfr;
  for (const Estimate& estimate :
       {Estimate{"FloorLog10OfPowerOfTwo", FloorLog10OfPowerOfTwo, &Mpfr::FloorLog10OfPowerOfTwo},
        Estimate{"FloorLog2OfPowerOfTen", FloorLog2OfPowerOfTen, &Mpfr::FloorLog2OfPowerOfTen}}) {
    int failures = 0;
    for (int n = -kRange; n <= kRange && failures < 5; ++n) {
      const long expected = (mpfr.*estimate.Exact)(n);
      const int ours = estimate.Ours(n);
      EXPECT_EQ(ours, expected) << estimate.Name << "(" << n << ")";
      failures += ours != expected;
    }
  }
}

// Worked out by hand: 2^10 = 1024, 2^-10 = 0.000977, 10^3 = 2^9.97, 10^-3 = 2^-9.97; a negative
// product rounds down, not towards zero.
TEST(DecimalExponent, RoundsDownOnBothSidesOfZero) {
  EXPECT_EQ(FloorLog10OfPowerOfTwo(0), 0);
  EXPECT_EQ(FloorLog10OfPowerOfTwo(10), 3);
  EXPECT_EQ(FloorLog10OfPowerOfTwo(-10), -4);
  EXPECT_EQ(FloorLog10OfPowerOfTwo(-1), -1);
  EXPECT_EQ(FloorLog2OfPowerOfTen(0), 0);
  EXPECT_EQ(FloorLog2OfPowerOfTen(3), 9);
  EXPECT_EQ(FloorLog2OfPowerOfTen(-3), -10);
  EXPECT_EQ(FloorLog2OfPowerOfTen(-1), -4);
}

}  // namespace
}  // namespace rlc
