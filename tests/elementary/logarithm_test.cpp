// Held to MPFR at 256 bits: each result's distance from the exact value, in units of its own last
// place.

#include "elementary/logarithm.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "extended/extended_parts.h"

namespace rlc {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

Extended Make(std::uint16_t signExponent, std::uint64_t significand) {
  return Extended::FromBits({significand, signExponent});
}

// The next extended value towards +infinity or -infinity, for positive normal values.
Extended Up(Extended x) {
  ExtendedBits bits = x.Bits();
  if (++bits.Significand == 0) {
    bits.Significand = kIntegerBit;
    ++bits.SignExponent;
  }
  return Extended::FromBits(bits);
}

Extended Down(Extended x) {
  ExtendedBits bits = x.Bits();
  if (bits.Significand-- == kIntegerBit) {
    bits.Significand = ~std::uint64_t{0};
    --bits.SignExponent;
  }
  return Extended::FromBits(bits);
}

class Exact {
 public:
  Exact() { mpfr_inits2(256, value_, scratch_, static_cast<mpfr_ptr>(nullptr)); }
  ~Exact() { mpfr_clears(value_, scratch_, static_cast<mpfr_ptr>(nullptr)); }
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;

  static void Set(mpfr_ptr out, Extended x) {
    const ExtendedParts parts = Decompose(x);
    mpfr_set_uj_2exp(out, parts.Significand, parts.Exponent, MPFR_RNDN);
    if (parts.Negative) mpfr_neg(out, out, MPFR_RNDN);
  }

  Exact& Log(Extended x) {
    Set(value_, x);
    mpfr_log(value_, value_, MPFR_RNDN);
    return *this;
  }
  Exact& Log10(Extended x) {
    Set(value_, x);
    mpfr_log10(value_, value_, MPFR_RNDN);
    return *this;
  }
  Exact& Pow10(int exponent) {
    mpfr_set_si(value_, exponent, MPFR_RNDN);
    mpfr_exp10(value_, value_, MPFR_RNDN);
    return *this;
  }

  // |ours - exact| in units of the last place of ours.
  double UnitsFrom(Extended ours) {
    Set(scratch_, ours);
    mpfr_sub(scratch_, scratch_, value_, MPFR_RNDN);
    mpfr_abs(scratch_, scratch_, MPFR_RNDN);
    mpfr_mul_2si(scratch_, scratch_, -Decompose(ours).Exponent, MPFR_RNDN);
    return mpfr_get_d(scratch_, MPFR_RNDN);
  }

  // The exact value rounded to the nearest double.
  double ToDouble() const { return mpfr_get_d(value_, MPFR_RNDN); }

 private:
  mpfr_t value_;
  mpfr_t scratch_;
};

std::string Describe(Extended x) {
  const ExtendedBits bits = x.Bits();
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", static_cast<unsigned>(bits.SignExponent),
                static_cast<unsigned long long>(bits.Significand));
  return text;
}

// The arguments: the ends of the positive range, both sides of the reduction's boundaries (1,
// sqrt(1/2) and powers of two), the neighbours of powers of ten, values close to 1 where a
// logarithm is small, and random values of any exponent.
std::vector<Extended> Arguments() {
  std::vector<Extended> xs = {Make(0x0000, 1),
                              Make(0x0000, kIntegerBit - 1),
                              Make(0x0001, kIntegerBit),
                              Make(0x7ffe, ~std::uint64_t{0}),
                              Make(0x3ffe, 0xB504'F333'F9DE'6484),
                              Make(0x3ffe, 0xB504'F333'F9DE'6483),
                              Make(0x3ffe, 0xB504'F333'F9DE'6485),
                              Extended{2},
                              Extended{0.5},
                              Extended{3},
                              Extended{10}};
  Extended power{10};
  for (int n = 1; n <= 30; ++n, power = power * 10.0) {
    xs.push_back(Down(power));
    xs.push_back(Up(power));
  }
  for (const Extended one : {Extended{1}, Extended{2}, Extended{0.5}})
    for (int k = 1; k <= 4; ++k) {
      Extended up = one;
      Extended down = one;
      for (int step = 0; step < k * k; ++step) {
        up = Up(up);
        down = Down(down);
      }
      xs.push_back(up);
      xs.push_back(down);
    }
  std::mt19937_64 random(20270102);
  for (int k = 0; k < 20000; ++k) {
    const auto field =
        static_cast<std::uint16_t>(k % 4 == 0 ? 0x3fff - (random() % 3) : 1 + random() % 0x7ffe);
    xs.push_back(Make(field, random() | kIntegerBit));
  }
  return xs;
}

// Log within 3 units, Log10 within 4: a handful of roundings of half a unit each, where the
// result is the series alone (near 1), and one rounding of the sum elsewhere.
TEST(Logarithms, AreWithinAFewUnitsInTheLastPlace) {
  struct Function {
    const char* Name;
    Extended (*Ours)(Extended);
    Exact& (Exact::*Exactly)(Extended);
    double Units;
  };
  Exact exact;
  const std::vector<Extended> arguments = Arguments();
  for (const Function& function :
       {Function{"Log", Log, &Exact::Log, 3.0}, Function{"Log10", Log10, &Exact::Log10, 4.0}}) {
    double worst = 0;
    for (const Extended x : arguments) {
      const double units = (exact.*function.Exactly)(x).UnitsFrom(function.Ours(x));
      EXPECT_LE(units, function.Units) << function.Name << " " << Describe(x);
      worst = std::max(worst, units);
    }
    RecordProperty(std::string("worst_units_") + function.Name, std::to_string(worst));
  }
}

// The doubles nearest 10^n lie a little beside it, below or above (1e-6 below, 1e-4 above, 1e23
// below); rounded to a double, their logarithm is n, as the exact one rounds.
TEST(Log10, OfTheDoublesNearestPowersOfTenRoundsAsTheExactOne) {
  Exact exact;
  for (int n = -323; n <= 308; ++n) {
    const Extended x{exact.Pow10(n).ToDouble()};
    EXPECT_EQ(Log10(x).ToDouble(), exact.Log10(x).ToDouble()) << n;
  }
}

TEST(Pow10, IsExactUpTo27AndCorrectlyRoundedDownTo27) {
  Exact exact;
  for (int n = -27; n <= 27; ++n)
    EXPECT_LE(exact.Pow10(n).UnitsFrom(Pow10(n)), n >= 0 ? 0 : 0.5) << n;
  // 10^28 = 5^28 · 2^28 needs 65 bits.
  EXPECT_GT(exact.Pow10(28).UnitsFrom(Pow10(28)), 0) << "10^28 is not exact";
}

// One rounding for each squaring and product beyond 10^16, and a square doubles the error of its
// root: 10^4096 within 128 units, any power within 256.
TEST(Pow10, IsWithinAFewHundredUnitsOverTheNormalRange) {
  Exact exact;
  double worst = 0;
  for (int n = -4931; n <= 4932; ++n) {
    const double units = exact.Pow10(n).UnitsFrom(Pow10(n));
    EXPECT_LE(units, 256) << n;
    worst = std::max(worst, units);
  }
  RecordProperty("worst_units", std::to_string(worst));
}

}  // namespace
}  // namespace rlc
