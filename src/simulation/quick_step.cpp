#include "simulation/quick_step.h"

#include <immintrin.h>

#include <cmath>
#include <cstdint>

#include "common/bit_cast.h"
#include "simulation/constants.h"
#include "simulation/double_double.h"
#include "simulation/sine_cosine.h"

// Each line is guessed in double arithmetic, and the exact value of its expression is formed as
// g + r with error-free sums and products. Each rounding of the extended line moves it by at most
// 2^-64 of the value rounded; the bound is twice the sum of these plus the error of forming r.
// When g + r lies closer to g than half the gap to g's neighbours, by more than the bound, the
// extended result rounds to g as well. The guesses run in scalar arithmetic, as the step needs
// them; the proofs run four lines at a time.
//
// This file must be compiled without contraction (-ffp-contract=off, set in CMakeLists.txt): the
// proofs hold only where each product and sum is rounded as written. Only the functions marked
// QUICK_ARITHMETIC use AVX2 and FMA; the processor check and the setup run on any x86-64, so a
// processor without them never executes an instruction it lacks.
#define QUICK_ARITHMETIC __attribute__((target("avx2,fma")))

namespace rlc {
namespace {

using Lanes = double __attribute__((vector_size(32)));
using LaneBits = std::int64_t __attribute__((vector_size(32)));

constexpr std::int64_t kExponentBits = 0x7FF0'0000'0000'0000;
constexpr std::int64_t kMagnitudeBits = 0x7FFF'FFFF'FFFF'FFFF;
constexpr double kExtendedError = 0x1p-63;
constexpr double kResidualError = 0x1p-51;
// Between these the results of the lines carry exact error terms as two doubles, halving is exact,
// and nothing has overflowed. A partial product inside a line may still underflow; its error, at
// most 2^-1075, lies far inside the bound of a result of this size.
constexpr double kSmallest = 0x1p-900;
constexpr double kLargest = 0x1p1000;
// A lane that proves nothing and passes: its exact value is its guess.
constexpr double kIdle = 1.5;

QUICK_ARITHMETIC inline Lanes Broadcast(double value) {
  return Lanes{value, value, value, value};
}

QUICK_ARITHMETIC inline Lanes Abs(Lanes v) {
  return __builtin_bit_cast(Lanes, __builtin_bit_cast(LaneBits, v) & kMagnitudeBits);
}

QUICK_ARITHMETIC inline Lanes Fma(Lanes a, Lanes b, Lanes c) {
  return _mm256_fmadd_pd(a, b, c);
}

// Lanes set to all ones where the line is proven. A power of two has a nearer neighbour below; the
// exponent of |g| * (1 - 2^-53) gives that smaller half gap for it and the ordinary one otherwise.
// A tie is proven where r is exact and the extended line rounded nothing before it: g + r is then a
// midpoint, which 64 bits hold, and both arithmetics round it to even.
QUICK_ARITHMETIC inline LaneBits Proven(Lanes g, Lanes r, Lanes bound, LaneBits tiesExact) {
  const Lanes magnitude = Abs(g);
  const LaneBits scale = __builtin_bit_cast(LaneBits, magnitude * (1 - 0x1p-53)) & kExponentBits;
  const Lanes halfGap = __builtin_bit_cast(Lanes, scale) * 0x1p-53;
  const Lanes residual = Abs(r);
  return (magnitude >= kSmallest) & (magnitude <= kLargest) &
         ((residual + bound < halfGap) | (tiesExact & (residual == halfGap)));
}

QUICK_ARITHMETIC inline DoubleDouble TwoProduct(double a, double b) {
  const double product = a * b;
  return {product, std::fma(a, b, -product)};
}

QUICK_ARITHMETIC inline double ConstantProduct(DoubleDouble k, double y) {
  return std::fma(k.High, y, k.Low * y);
}

// A line of two subtractions whose proof is formed with its guess.
struct Difference {
  double Guess;
  double Residual;
  double Bound;
  bool TieExact;
};

// value + error has at most 64 significant bits, so an extended line holds it without rounding.
// Below kSmallest the scale 2^(63 - e) would leave the double range, so only an exact value counts.
QUICK_ARITHMETIC inline bool FitsExtended(double value, double error) {
  constexpr std::uint64_t kUnitsBits = std::uint64_t{2109} << 52;  // 2^(63 - e) from 2^e
  const auto exponent = BitCast<std::uint64_t>(value) & std::uint64_t{kExponentBits};
  const double units = error * BitCast<double>(kUnitsBits - exponent);
  return (error == 0) |
         ((std::fabs(value) >= kSmallest) & (units != 0) & (units == std::rint(units)));
}

// (u - p) - q, where the extended line rounds u - p on its own, and p and q are the exact values
// p.High + p.Low and q.High + q.Low that it rounds before it subtracts them.
QUICK_ARITHMETIC inline Difference DifferenceLine(double u, DoubleDouble p, DoubleDouble q) {
  const DoubleDouble d1 = TwoSum(u, -p.High);
  const DoubleDouble d2 = TwoSum(d1.High, -q.High);
  const DoubleDouble c1 = TwoSum(d1.Low, d2.Low);
  const double c = c1.High - (p.Low + q.Low);
  const DoubleDouble x = TwoSum(d2.High, c);
  const double r = x.Low + c1.Low;
  const double bound =
      (std::fabs(p.High) + std::fabs(d1.High) + std::fabs(q.High) + std::fabs(x.High)) *
          kExtendedError +
      (std::fabs(c) + std::fabs(p.Low) + std::fabs(q.Low) + std::fabs(r)) * kResidualError;
  const bool exact = (p.Low == 0) & (q.Low == 0) & (c1.Low == 0) & FitsExtended(d1.High, d1.Low);
  return {x.High, r, bound, exact};
}

// The products of the right-hand side's three constants by y: r = (k.High * y - g) + k.Low * y,
// exact where the constant is a double. A zero constant's product is a zero of the extended
// product's sign.
QUICK_ARITHMETIC inline LaneBits ConstantProducts(const QuickStepSetup& k, Lanes y, Lanes g) {
  const Lanes high{k.Drive.High, k.Stiffness.High, k.Damping.High, 1};
  const Lanes low{k.Drive.Low, k.Stiffness.Low, k.Damping.Low, 0};
  const Lanes r = Fma(high, y, -g) + low * y;
  const Lanes bound = Abs(g) * kExtendedError + Abs(r) * kResidualError;
  return Proven(g, r, bound, low == 0) | (high == 0);
}

bool Split(Extended value, DoubleDouble& split) {
  split.High = value.ToDouble();
  split.Low = (value - split.High).ToDouble();
  // The low part of a zero carries its sign, so k * y keeps the sign of the extended product.
  if (split.Low == 0) split.Low = std::copysign(0.0, split.High);
  return std::isfinite(split.High) && Extended{split.High} + split.Low == value;
}

}  // namespace

bool QuickArithmeticAvailable() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

bool PrepareQuickSteps(const QuotientsOfRun& quotients, const CircuitParams& params, double omega,
                       double h, QuickStepSetup& setup) {
  setup.U0 = params.U0;
  setup.R = params.R;
  setup.L = params.L;
  setup.Omega = omega;
  setup.H = h;
  return QuickArithmeticAvailable() && Split(quotients.Drive(), setup.Drive) &&
         Split(quotients.Stiffness(), setup.Stiffness) &&
         Split(quotients.Damping(), setup.Damping) && Split(kPi, setup.Pi);
}

QUICK_ARITHMETIC bool QuickTime(const QuickStepSetup& k, double t, double& next,
                                GeneratorPhase& phase) {
  const DoubleDouble time = TwoSum(t, k.H);
  // omega * t + pi, where the extended line rounds the product on its own
  const DoubleDouble product = TwoProduct(k.Omega, time.High);
  const DoubleDouble sum = TwoSum(product.High, k.Pi.High);
  const double c = (sum.Low + product.Low) + k.Pi.Low;
  const double g = sum.High + c;
  const double r = (sum.High - g) + c;
  const double bound =
      (std::fabs(product.High) + std::fabs(g)) * kExtendedError +
      (std::fabs(sum.Low) + std::fabs(product.Low) + std::fabs(k.Pi.Low) + std::fabs(r)) *
          kResidualError;
  const LaneBits proven =
      Proven(Lanes{time.High, g, kIdle, kIdle}, Lanes{time.Low, r, 0, 0},
             Lanes{std::fabs(time.High) * kExtendedError, bound, 0, 0}, LaneBits{-1, 0, 0, 0});
  if (_mm256_movemask_pd(__builtin_bit_cast(Lanes, proven)) != 0xF || !(std::fabs(g) < kTrigLimit))
    return false;
  next = time.High;
  phase = CorrectlyRoundedSinCos(g);
  return true;
}

QUICK_ARITHMETIC bool QuickStep(const QuickStepSetup& k, double i, double didt,
                                GeneratorPhase atStart, GeneratorPhase atEnd, StepLines& out) {
  // The guesses, in the order of the lines.
  const double u = k.U0 * atStart.Sine;
  const Difference uc = DifferenceLine(u, TwoProduct(k.R, i), TwoProduct(k.L, didt));
  const double drive1 = ConstantProduct(k.Drive, atStart.Cosine);
  const double stiff1 = ConstantProduct(k.Stiffness, i);
  const double damp1 = ConstantProduct(k.Damping, didt);
  const Difference a1 = DifferenceLine(drive1, {stiff1, 0}, {damp1, 0});
  const double vp = std::fma(k.H, a1.Guess, didt);
  const double sum1 = didt + vp;
  const double m1 = sum1 * 0.5;
  const double ip = std::fma(k.H, m1, i);
  const double drive2 = ConstantProduct(k.Drive, atEnd.Cosine);
  const double stiff2 = ConstantProduct(k.Stiffness, ip);
  const double damp2 = ConstantProduct(k.Damping, vp);
  const Difference a2 = DifferenceLine(drive2, {stiff2, 0}, {damp2, 0});
  const double sum2 = a1.Guess + a2.Guess;
  const double m2 = sum2 * 0.5;
  const double vn = std::fma(k.H, m2, didt);
  const double sum3 = didt + vn;
  const double m3 = sum3 * 0.5;
  const double in = std::fma(k.H, m3, i);

  LaneBits proven = ConstantProducts(k, Lanes{atStart.Cosine, i, didt, kIdle},
                                     Lanes{drive1, stiff1, damp1, kIdle});
  proven &=
      ConstantProducts(k, Lanes{atEnd.Cosine, ip, vp, kIdle}, Lanes{drive2, stiff2, damp2, kIdle});

  // x + h * y, the product rounded on its own in the extended line.
  {
    const Lanes x{didt, i, didt, i};
    const Lanes y{a1.Guess, m1, m2, m3};
    const Lanes g{vp, ip, vn, in};
    const Lanes h = Broadcast(k.H);
    const Lanes p = h * y;
    const Lanes pError = Fma(h, y, -p);
    const Lanes s = x + p;
    Lanes sError;
    TwoSumError(x, p, s, sError);
    const Lanes c = sError + pError;
    const Lanes r = (s - g) + c;
    const Lanes bound = (Abs(p) + Abs(g)) * kExtendedError + (Abs(c) + Abs(r)) * kResidualError;
    proven &= Proven(g, r, bound, LaneBits{});
  }

  // The sums of the three means, before halving; r is exact.
  {
    const Lanes x{didt, a1.Guess, didt, kIdle};
    const Lanes y{vp, a2.Guess, vn, 0};
    const Lanes g{sum1, sum2, sum3, kIdle};
    Lanes r;
    TwoSumError(x, y, g, r);
    proven &= Proven(g, r, Abs(g) * kExtendedError, ~LaneBits{});
  }

  // The differences, and U, whose residual is exact and whose zero factor gives the signed zero
  // of the extended product.
  {
    const double uError = std::fma(k.U0, atStart.Sine, -u);
    const Lanes g{uc.Guess, a1.Guess, a2.Guess, u};
    const Lanes r{uc.Residual, a1.Residual, a2.Residual, uError};
    const Lanes bound{uc.Bound, a1.Bound, a2.Bound, std::fabs(u) * kExtendedError};
    const LaneBits tiesExact{-std::int64_t{uc.TieExact}, -std::int64_t{a1.TieExact},
                             -std::int64_t{a2.TieExact}, -1};
    const LaneBits zeroFactor{0, 0, 0, -std::int64_t{k.U0 == 0}};
    proven &= Proven(g, r, bound, tiesExact) | zeroFactor;
  }

  out = {u, uc.Guess, in, vn};
  return _mm256_movemask_pd(__builtin_bit_cast(Lanes, proven)) == 0xF;
}

}  // namespace rlc

#undef QUICK_ARITHMETIC
